#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>

// The sample case file of an evidence project.
struct CaseDocSample
{
    std::optional<QString> sampleFileId; // previewed by this id
    std::optional<QString> sampleFileName;
    std::optional<QString> sampleFileSuffix; // the preview's file type

    static CaseDocSample fromJson(const Json &json);
};
