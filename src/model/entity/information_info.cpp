/*
 * Reads a news item and writes it back under the same keys. Only the id is required; the other
 * fields fall back to an empty text, zero or false, but a wrong type still fails the read.
 */
#include "model/entity/information_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

InformationInfo InformationInfo::fromJson(const Json &json)
{
    requireObject(json, "InformationInfo");
    InformationInfo info;
    info.id = requiredText(json, "id");
    info.type = textOr(json, "type");
    info.title = textOr(json, "title");
    info.content = textOr(json, "content");
    // A count must be written as a whole number, so 3.0 fails. integer() is not given the key, so
    // its message begins with "integer" instead.
    info.readeNum = integer(member(json, "readeNum")).value_or(0);
    info.likes = integer(member(json, "likes")).value_or(0);
    info.imgUrl = textOr(json, "imgUrl");
    info.isLike = flagOr(json, "isLike");
    info.isRead = flagOr(json, "isRead");
    info.createTime = textOr(json, "createTime");
    return info;
}

// Defaults are written as ordinary values: an item read without "type" goes out with an empty
// text, not null.
Json InformationInfo::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonFields::toJson(id);
    json["type"] = JsonFields::toJson(type);
    json["title"] = JsonFields::toJson(title);
    json["content"] = JsonFields::toJson(content);
    json["readeNum"] = readeNum;
    json["likes"] = likes;
    json["imgUrl"] = JsonFields::toJson(imgUrl);
    json["isLike"] = isLike;
    json["isRead"] = isRead;
    json["createTime"] = JsonFields::toJson(createTime);
    return json;
}
