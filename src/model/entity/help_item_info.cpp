/*
 * Reads a help entry and writes it back under the same three keys. Only the title must be present;
 * an entry without an id is written back with "0".
 */
#include "model/entity/help_item_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

HelpItemInfo HelpItemInfo::fromJson(const Json &json)
{
    requireObject(json, "HelpItemInfo");
    HelpItemInfo item;
    item.id = textOr(json, "id", QStringLiteral("0"));
    item.title = requiredText(json, "title");
    item.content = textOr(json, "content");
    return item;
}

Json HelpItemInfo::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonFields::toJson(id);
    json["title"] = JsonFields::toJson(title);
    json["content"] = JsonFields::toJson(content);
    return json;
}
