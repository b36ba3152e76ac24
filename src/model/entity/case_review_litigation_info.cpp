/*
 * Converts the litigation part of a step report between JSON and the record. Reading fills every
 * field of the record, while writing puts out a subset under the same key names, so a record that
 * is written and read back can differ from the one it came from. A new field needs a line in the
 * reader, and one in the writer if it is to be sent.
 */
#include "model/entity/case_review_litigation_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CaseReviewLitigationInfo CaseReviewLitigationInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseReviewLitigationInfo");
    CaseReviewLitigationInfo info;
    // Each helper uses one key for the lookup and for the name given to the converter, so the two
    // cannot drift apart. real() passes no name because parseDouble is given the value alone.
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    const auto flag = [&json](std::string_view key) { return flagValue(member(json, key), key); };
    const auto real = [&json](std::string_view key) { return JsonTransformUtil::parseDouble(member(json, key)); };
    info.id = text("id");
    info.caseId = text("caseId");
    info.caseNo = text("caseNo");
    info.lawyerCoId = text("lawyerCoId");
    info.lawyerCoName = text("lawyerCoName");
    info.lawyerId = text("lawyerId");
    info.lawyerName = text("lawyerName");
    info.lawyerIdCard = text("lawyerIdCard");
    info.lawyerPhone = text("lawyerPhone");
    info.courtName = text("courtName");
    info.courtAddress = text("courtAddress");
    // Dates are kept as text, here and in the fields below. Code that has to compare them or
    // calculate with them must parse them itself.
    info.caseApplyDate = text("caseApplyDate");
    info.dismissSuitReason = text("dismissSuitReason");
    info.dismissSuitDate = text("dismissSuitDate");
    info.casePreNo = text("casePreNo");
    info.preMediateDate = text("preMediateDate");
    info.caseLitigationNo = text("caseLitigationNo");
    info.caseReceivingDate = text("caseReceivingDate");
    info.nolleProsequiReason = text("nolleProsequiReason");
    info.nolleProsequiDate = text("nolleProsequiDate");
    info.lawsuitRejectedReason = text("lawsuitRejectedReason");
    info.lawsuitRejectedDate = text("lawsuitRejectedDate");
    info.trialSessionsDate = text("trialSessionsDate");
    info.trialSessionsResult = text("trialSessionsResult");
    info.defendantPresent = flag("defendantPresent");
    // This outcome has its own reader because it travels as a text code, "1" for won; toJson
    // writes it back as text too. The flags around it are written as JSON booleans.
    info.judgmentResult = isTextOne(member(json, "judgmentResult"));
    info.isAnnounced = flag("isAnnounced");
    info.isAppeal = flag("isAppeal");
    // Amounts are binary doubles, so decimal fractions are not exact: 0.1 + 0.2 does not compare
    // equal to 0.3. Round before comparing sums.
    info.judgmentAmount = real("judgmentAmount");
    info.courtFilingFee = real("courtFilingFee");
    info.announceFee = real("announceFee");
    info.announceTime = text("announceTime");
    info.announceRemark = text("announceRemark");
    info.judgmentAnnounceFee = real("judgmentAnnounceFee");
    info.judgmentAnnounceTime = text("judgmentAnnounceTime");
    info.judgmentAnnounceRemark = text("judgmentAnnounceRemark");
    info.judgmentDate = text("judgmentDate");
    info.judgmentEffectiveDate = text("judgmentEffectiveDate");
    info.isRepayment = flag("isRepayment");
    info.createTime = text("createTime");
    info.modifyUserId = text("modifyUserId");
    info.modifyUserName = text("modifyUserName");
    info.modifyTime = text("modifyTime");
    info.loseTheLawsuitReason = text("loseTheLawsuitReason");
    info.litigationAnnexList = text("litigationAnnexList");
    info.mediationDate = text("mediationDate");
    info.mediationAmount = real("mediationAmount");
    info.fileIds = readList<FileUploadInfo>(member(json, "fileIds"));
    return info;
}

// The using declaration in the body is needed because this member hides the namespace function of
// the same name. Without it, toJson(id) would find the member, which takes no argument, and would
// not compile.
Json CaseReviewLitigationInfo::toJson() const
{
    using JsonFields::toJson;
    // Each key below is written on every call, and an empty optional goes out as null instead of
    // being left out. Flags and amounts have no empty state: one that was never set is sent as
    // false or 0.0.
    Json json = Json::object();
    json["id"] = toJson(id);
    json["caseId"] = toJson(caseId);
    json["caseNo"] = toJson(caseNo);
    json["lawyerCoId"] = toJson(lawyerCoId);
    json["lawyerCoName"] = toJson(lawyerCoName);
    json["lawyerId"] = toJson(lawyerId);
    json["lawyerName"] = toJson(lawyerName);
    json["lawyerIdCard"] = toJson(lawyerIdCard);
    json["lawyerPhone"] = toJson(lawyerPhone);
    json["courtName"] = toJson(courtName);
    json["courtAddress"] = toJson(courtAddress);
    json["caseApplyDate"] = toJson(caseApplyDate);
    json["dismissSuitReason"] = toJson(dismissSuitReason);
    json["dismissSuitDate"] = toJson(dismissSuitDate);
    json["casePreNo"] = toJson(casePreNo);
    json["preMediateDate"] = toJson(preMediateDate);
    json["caseLitigationNo"] = toJson(caseLitigationNo);
    json["caseReceivingDate"] = toJson(caseReceivingDate);
    json["nolleProsequiReason"] = toJson(nolleProsequiReason);
    json["nolleProsequiDate"] = toJson(nolleProsequiDate);
    json["lawsuitRejectedReason"] = toJson(lawsuitRejectedReason);
    json["lawsuitRejectedDate"] = toJson(lawsuitRejectedDate);
    json["trialSessionsDate"] = toJson(trialSessionsDate);
    json["trialSessionsResult"] = toJson(trialSessionsResult);
    json["defendantPresent"] = defendantPresent;
    // The field has two states for what may be three situations: a record that never got a result
    // also sends "2", the same as a lost case.
    json["judgmentResult"] = judgmentResult ? "1" : "2";
    json["isAnnounced"] = isAnnounced;
    json["announceFee"] = announceFee;
    json["announceTime"] = toJson(announceTime);
    json["announceRemark"] = toJson(announceRemark);
    json["judgmentAnnounceFee"] = judgmentAnnounceFee;
    json["judgmentAnnounceTime"] = toJson(judgmentAnnounceTime);
    json["judgmentAnnounceRemark"] = toJson(judgmentAnnounceRemark);
    json["isAppeal"] = isAppeal;
    json["judgmentAmount"] = judgmentAmount;
    json["judgmentDate"] = toJson(judgmentDate);
    json["judgmentEffectiveDate"] = toJson(judgmentEffectiveDate);
    json["isRepayment"] = isRepayment;
    json["createTime"] = toJson(createTime);
    json["modifyUserId"] = toJson(modifyUserId);
    json["modifyUserName"] = toJson(modifyUserName);
    json["modifyTime"] = toJson(modifyTime);
    json["loseTheLawsuitReason"] = toJson(loseTheLawsuitReason);
    // This is a plain text field of its own and is not built from fileIds.
    json["litigationAnnexList"] = toJson(litigationAnnexList);
    return json;
}
