/*
 * Reads the detail of a mediation case and the steps of its history. Both readers check the object
 * first, turn stage and review codes into enum values, and read attached files and the repayment
 * record through their own fromJson. An exception from a nested reader is not caught here, so one
 * bad file entry fails the whole detail or step.
 */
#include "model/entity/mediate_info_detail.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

bool MediateInfoDetail::isExecution() const
{
    // An absent mode compares unequal to "1", so the answer is then false.
    return disposalMode == u"1";
}

MediateInfoDetail MediateInfoDetail::fromJson(const Json &json)
{
    requireObject(json, "MediateInfoDetail");
    MediateInfoDetail detail;
    // Local shorthand that hides JsonFields::text: it fetches the key from this object and names
    // it if the type is wrong.
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    detail.mediateId = text("mediateId");
    // Passes the whole object, not a member, because the case fields lie beside the mediation
    // fields. Keys such as "caseId" are still read again below for this record's own fields.
    detail.caseInfoDetail = CaseInfoDetail::fromJson(json);
    detail.caseId = text("caseId");
    detail.caseNo = text("caseNo");
    detail.creditorName = text("creditorName");
    detail.debtorName = text("debtorName");
    detail.note = text("note");
    detail.mediateDate = text("mediateDate");
    detail.mediateStage = getMediateStatus(text("mediateStage"));
    detail.sueAmount = JsonTransformUtil::parseDouble(member(json, "sueAmount"));
    detail.contractFileId = text("contractFileId");
    detail.disposalMode = text("disposalMode");
    detail.reviewStatus = getCaseReviewStatus(text("reviewStatus"));
    detail.reviewTime = text("reviewTime");
    checkText(json, "mediatorName");
    detail.reviewExplain = text("reviewExplain");
    detail.createTime = text("createTime");
    // Null or a missing key gives false; the text "true" fails the read.
    detail.isLitigation = flagValue(member(json, "isLitigation"), "isLitigation");
    detail.isComplete = flagValue(member(json, "isComplete"), "isComplete");
    detail.fileIds = readList<FileUploadInfo>(member(json, "fileIds"));
    // Missing or null leaves no repayment record, and an object is read as one; an array fails
    // with the key in the message.
    detail.repaymentInfo = nested<RepaymentInfo>(member(json, "repaymentInfoEntity"), "repaymentInfoEntity");
    return detail;
}

CaseMediateDealTimeLine CaseMediateDealTimeLine::fromJson(const Json &json)
{
    requireObject(json, "CaseMediateDealTimeLine");
    CaseMediateDealTimeLine step;
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    // These identifiers are not kept in the step, but a number in one of them still fails it.
    for (const char *key : { "id", "caseId", "caseNo" })
        checkText(json, key);
    step.note = text("note");
    step.mediationStatus = getMediateStatus(text("mediationStatus"));
    step.createTime = text("createTime");
    step.reviewDate = text("reviewDate");
    step.approved = getCaseReviewStatus(text("approved"));
    step.mediatorName = text("mediatorName");
    step.mediationDate = text("mediationDate");
    step.repaymentInfo = nested<RepaymentInfo>(member(json, "repaymentInfoEntity"), "repaymentInfoEntity");
    step.fileIds = readList<FileUploadInfo>(member(json, "fileIds"));
    return step;
}
