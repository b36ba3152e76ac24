/*
 * Reads the signed-in user from a service reply or from the stored form, and writes the stored
 * form. Both directions use the same thirteen keys, so a saved user can be read back. Only
 * pushFlag differs between the two sources, and its reader accepts both.
 */
#include "model/entity/user_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

UserInfo UserInfo::fromJson(const Json &json)
{
    requireObject(json, "UserInfo");
    UserInfo user;
    user.id = requiredText(json, "id");
    user.role = text(json, "role");
    user.accessToken = text(json, "accessToken");
    user.employeeName = text(json, "employeeName");
    user.headImgUrl = text(json, "headImgUrl");
    // The fallback repeats the default in the struct; change the two together.
    user.orderReceivingStatus = textOr(json, "orderReceivingStatus", QStringLiteral("1"));
    user.description = text(json, "description");
    user.mobile = text(json, "mobile");
    user.isRealNameAuthentication = textOr(json, "isRealNameAuthentication", QStringLiteral("0"));
    // The service says "1" when pushes were switched off; any other value means
    // on. Our own stored form writes a truth value, which reads as itself so
    // that a saved user keeps its switch.
    const Json &push = member(json, "pushFlag");
    // The boolean test has to come first: a stored false is no string, so the rule below would
    // switch pushes on again. Stored false gives false and the text "1" gives false, while the
    // text "0", the number 1 and null give true.
    if (push.is_boolean())
        user.pushFlag = push.get<bool>();
    else
        user.pushFlag = !(push.is_string() && push.get_ref<const std::string &>() == "1");
    user.practiceYear = text(json, "practiceYear");
    user.serviceAreas = text(json, "serviceAreas");
    user.serviceAreasName = text(json, "serviceAreasName");
    return user;
}

// The result contains the access token, so it must stay out of the log just as the field does.
Json UserInfo::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonFields::toJson(id);
    json["accessToken"] = JsonFields::toJson(accessToken);
    json["employeeName"] = JsonFields::toJson(employeeName);
    json["headImgUrl"] = JsonFields::toJson(headImgUrl);
    json["mobile"] = JsonFields::toJson(mobile);
    json["description"] = JsonFields::toJson(description);
    json["orderReceivingStatus"] = JsonFields::toJson(orderReceivingStatus);
    json["role"] = JsonFields::toJson(role);
    json["isRealNameAuthentication"] = JsonFields::toJson(isRealNameAuthentication);
    // Written as a boolean on purpose: the service's text form has the opposite sense, with "1"
    // for off.
    json["pushFlag"] = pushFlag;
    json["practiceYear"] = JsonFields::toJson(practiceYear);
    json["serviceAreas"] = JsonFields::toJson(serviceAreas);
    json["serviceAreasName"] = JsonFields::toJson(serviceAreasName);
    return json;
}
