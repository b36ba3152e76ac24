/*
 * Reads an image code and writes it back under the same keys. All three texts are required: null
 * or a missing key fails the read, while an empty text passes.
 */
#include "model/entity/image_code_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

ImageCodeInfo ImageCodeInfo::fromJson(const Json &json)
{
    requireObject(json, "ImageCodeInfo");
    ImageCodeInfo info;
    info.codeImage = requiredText(json, "codeImage");
    info.imgCode = requiredText(json, "imgCode");
    info.id = requiredText(json, "id");
    return info;
}

Json ImageCodeInfo::toJson() const
{
    Json json = Json::object();
    json["codeImage"] = JsonFields::toJson(codeImage);
    json["imgCode"] = JsonFields::toJson(imgCode);
    json["id"] = JsonFields::toJson(id);
    return json;
}
