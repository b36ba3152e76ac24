/*
 * Reads one file record; the texts may be absent, but a text key holding another type fails the
 * read.
 */
#include "model/entity/file_upload_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

FileUploadInfo FileUploadInfo::fromJson(const Json &json)
{
    requireObject(json, "FileUploadInfo");
    FileUploadInfo file;
    file.id = text(json, "id");
    // Tests for absence only: an empty "id" is kept, and "fileId" is then not even type-checked.
    if (!file.id)
        file.id = text(json, "fileId");
    file.fileName = text(json, "fileName");
    file.fileSuffix = text(json, "fileSuffix");
    file.fileUrl = text(json, "fileUrl");
    file.fileSize = JsonTransformUtil::parseInt(member(json, "fileSize"));
    file.createTime = text(json, "createTime");
    return file;
}
