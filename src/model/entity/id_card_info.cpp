/*
 * Keeps five of the card's texts and type-checks four more that it drops, so a number under
 * "nation" fails the read although that value is not kept.
 */
#include "model/entity/id_card_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

IDCardInfo IDCardInfo::fromJson(const Json &json)
{
    requireObject(json, "IDCardInfo");
    IDCardInfo info;
    info.birthday = text(json, "birthday");
    info.address = text(json, "address");
    checkText(json, "nation");
    info.sex = text(json, "sex");
    checkText(json, "name");
    info.id = text(json, "id");
    info.expiryDate = text(json, "expiryDate");
    checkText(json, "issAuthority");
    checkText(json, "issDate");
    return info;
}
