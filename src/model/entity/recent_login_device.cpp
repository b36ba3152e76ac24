/*
 * Converts a login device between JSON and the struct. Both directions use the same six keys, so a
 * written record can be read back. isCurrentDevice is in neither, so a record just read has it
 * false.
 */
#include "model/entity/recent_login_device.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

RecentLoginDevice RecentLoginDevice::fromJson(const Json &json)
{
    requireObject(json, "RecentLoginDevice");
    RecentLoginDevice device;
    device.id = textOr(json, "id");
    device.model = textOr(json, "model");
    device.devicePlatform = textOr(json, "devicePlatform");
    device.brand = textOr(json, "brand");
    device.deviceId = textOr(json, "deviceId");
    device.loginTime = textOr(json, "loginTime");
    return device;
}

Json RecentLoginDevice::toJson() const
{
    Json json = Json::object();
    // The qualified name is needed: inside this member a plain toJson would find the member
    // function, which takes no argument.
    json["id"] = JsonFields::toJson(id);
    json["model"] = JsonFields::toJson(model);
    json["devicePlatform"] = JsonFields::toJson(devicePlatform);
    json["brand"] = JsonFields::toJson(brand);
    json["deviceId"] = JsonFields::toJson(deviceId);
    json["loginTime"] = JsonFields::toJson(loginTime);
    return json;
}
