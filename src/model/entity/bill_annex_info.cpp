/*
 * Maps a bill annex between JSON and its struct, using the same seven keys in both directions.
 */
#include "model/entity/bill_annex_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

BillAnnexInfo BillAnnexInfo::fromJson(const Json &json)
{
    requireObject(json, "BillAnnexInfo");
    BillAnnexInfo annex;
    annex.id = requiredText(json, "id");
    annex.billId = requiredText(json, "billId");
    annex.fileId = requiredText(json, "fileId");
    annex.fileName = requiredText(json, "fileName");
    annex.fileSuffix = requiredText(json, "fileSuffix");
    annex.fileUrl = requiredText(json, "fileUrl");
    // The test is for presence, not for zero: a "fileSize" of 0 is kept, while no integer ends the
    // read with JsonReadError.
    const auto size = integer(member(json, "fileSize"));
    if (!size)
        throw JsonReadError("fileSize: missing");
    annex.fileSize = *size;
    return annex;
}

Json BillAnnexInfo::toJson() const
{
    Json json = Json::object();
    // The qualifier is needed because a plain toJson here would find the member function, which
    // takes no argument.
    json["id"] = JsonFields::toJson(id);
    json["billId"] = JsonFields::toJson(billId);
    json["fileId"] = JsonFields::toJson(fileId);
    json["fileName"] = JsonFields::toJson(fileName);
    json["fileSuffix"] = JsonFields::toJson(fileSuffix);
    json["fileUrl"] = JsonFields::toJson(fileUrl);
    json["fileSize"] = fileSize;
    return json;
}
