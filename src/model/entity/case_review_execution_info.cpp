/*
 * Reads the enforcement part of a step report from a JSON object. Some keys are copied into
 * fields, while others only go through a text check whose result is not kept, so the record holds
 * less than the reply.
 */
#include "model/entity/case_review_execution_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CaseReviewExecutionInfo CaseReviewExecutionInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseReviewExecutionInfo");
    CaseReviewExecutionInfo info;
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    // These keys have no field in the record. To keep one of them, add the field and read its key
    // with text() instead.
    for (const char *key : { "id", "caseId", "caseNo", "lawyerCoId", "lawyerCoName", "lawyerId", "lawyerName",
             "lawyerIdCard", "lawyerPhone", "courtName", "courtAddress", "judgeName" })
        checkText(json, key);
    info.caseExecutionNo = text("caseExecutionNo");
    checkText(json, "applyDate");
    checkText(json, "refuseExecuteDate");
    info.refuseExecuteReason = text("refuseExecuteReason");
    info.settlementDate = text("settlementDate");
    info.executionFilingFee = JsonTransformUtil::parseDouble(member(json, "executionFilingFee"));
    info.executionRepaymentDate = text("executionRepaymentDate");
    info.executionEndDate = text("executionEndDate");
    for (const char *key : { "createTime", "modifyUserId", "modifyUserName", "modifyTime" })
        checkText(json, key);
    info.fileIds = readList<FileUploadInfo>(member(json, "fileIds"));
    return info;
}
