/*
 * Reads the version check's answer, keeping the path, the update flag and the notes.
 */
#include "model/entity/app_remote_version_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

AppRemoteVersionInfo AppRemoteVersionInfo::fromJson(const Json &json)
{
    requireObject(json, "AppRemoteVersionInfo");
    AppRemoteVersionInfo info;
    info.path = text(json, "path");
    info.hasUpdate = flagOr(json, "hasUpdate");
    // The result is dropped: the struct has no field for the size.
    realOr(json, "fileSize");
    info.content = textOr(json, "content");
    checkText(json, "version");
    return info;
}
