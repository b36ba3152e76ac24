#pragma once

#include "util/json_transform_util.h"

#include <QMetaType>
#include <QString>

#include <optional>

// One entry of an evidence catalogue: a piece of evidence or a document
// template with its file. The case-file assembly view flips `need` and sets
// `assetPkgId`.
struct CaseDocTemplateDetail
{
    std::optional<QString> id;
    std::optional<QString> projectEvidenceId;
    std::optional<QString> catalogId;
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<QString> titleName; // title of a template document
    std::optional<QString> projectId;
    std::optional<QString> assetPkgId;
    std::optional<QString> caseId;
    bool isTemplate = false; // can be previewed, replaced and downloaded
    std::optional<QString> fileId;
    std::optional<QString> fileSuffix;
    bool need = false; // chosen for the case file

    // A template: the title, else the name, else ""; otherwise the name.
    std::optional<QString> docName() const;
    // docName + "." + suffix (an absent part counts as "").
    QString fileName() const;

    static CaseDocTemplateDetail fromJson(const Json &json);
};

// Travels as a route argument (the case-level template page).
Q_DECLARE_METATYPE(CaseDocTemplateDetail)
