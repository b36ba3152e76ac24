#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// One file that the file service holds; identified by its id alone.
struct FileUploadInfo
{
    std::optional<QString> id;
    std::optional<QString> fileName;
    std::optional<QString> fileSuffix; // without the dot, as the service reports it
    std::optional<QString> fileUrl; // passed on unchanged, never loaded
    std::optional<qint64> fileSize; // always set by fromJson (0 when absent)
    std::optional<QString> createTime;

    // "id", else "fileId" when "id" is missing or null.
    static FileUploadInfo fromJson(const Json &json);
};
