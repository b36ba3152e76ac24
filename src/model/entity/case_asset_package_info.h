#pragma once

#include "model/entity/case_doc_sample.h"
#include "model/entity/case_info.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// A batch of cases of one creditor, offered to a law firm as a whole.
struct CaseAssetPackageInfo
{
    std::optional<QString> id;
    std::optional<QString> pkgName;
    qint64 pkgMaxSize = 0;
    qint64 pkgSize = 0;
    std::optional<QString> creditorName;
    std::optional<QString> jurisdictions;
    std::optional<QString> contractFileId;
    double averageDisposalAmount = 0.0;
    std::optional<QString> projectEvidenceId;
    std::optional<QString> caseCommission;
    std::optional<QString> incentiveAmountStr;
    QList<CaseInfo> caseInfoList;
    std::optional<CaseDocSample> projectEvidenceSampleFile;

    static CaseAssetPackageInfo fromJson(const Json &json);
    // All but "caseInfoList", which the reader of a big page reads in steps.
    static CaseAssetPackageInfo fromJsonWithoutCases(const Json &json);
};
