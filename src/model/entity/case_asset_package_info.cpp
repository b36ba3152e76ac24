/*
 * Reads a case package either whole or without its case list. The whole reading is the partial one
 * plus "caseInfoList", so both treat the package's own fields alike. Several keys are tested as
 * text and then dropped.
 */
#include "model/entity/case_asset_package_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

// The partial reading has to come first, because it holds the test that the value is an object at
// all; only then is the list looked up.
CaseAssetPackageInfo CaseAssetPackageInfo::fromJson(const Json &json)
{
    CaseAssetPackageInfo info = fromJsonWithoutCases(json);
    info.caseInfoList = readList<CaseInfo>(member(json, "caseInfoList"));
    return info;
}

CaseAssetPackageInfo CaseAssetPackageInfo::fromJsonWithoutCases(const Json &json)
{
    requireObject(json, "CaseAssetPackageInfo");
    CaseAssetPackageInfo info;
    // This local name hides JsonFields::text, so within this function text takes the key alone.
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    const auto check = [&json](std::string_view key) { checkText(json, key); };
    info.id = text("id");
    for (const char *key : { "projectId", "batchId", "batchNo", "batchName" })
        check(key);
    info.pkgName = text("pkgName");
    // Both sizes are plain integers, so the struct cannot tell an absent size from 0.
    info.pkgMaxSize = JsonTransformUtil::parseInt(member(json, "pkgMaxSize"));
    info.pkgSize = JsonTransformUtil::parseInt(member(json, "pkgSize"));
    info.creditorName = text("creditorName");
    for (const char *key :
        { "businessType", "lawyerCoId", "lawyerCoName", "lawyerId", "lawyerName", "areaId", "areaName" })
        check(key);
    info.jurisdictions = text("jurisdictions");
    info.contractFileId = text("contractFileId");
    for (const char *key : { "receiveTime", "status", "createTime" })
        check(key);
    info.averageDisposalAmount = JsonTransformUtil::parseDouble(member(json, "averageDisposalAmount"));
    info.projectEvidenceId = text("projectEvidenceId");
    check("debtorDomicileArea");
    info.caseCommission = text("caseCommission");
    info.incentiveAmountStr = text("incentiveAmountStr");
    info.projectEvidenceSampleFile
        = nested<CaseDocSample>(member(json, "projectEvidenceSampleFile"), "projectEvidenceSampleFile");
    return info;
}
