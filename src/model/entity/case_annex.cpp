/*
 * Turns an uploaded file into the annex entry of a status report. fromFile copies the upload's
 * data and tags it with a type and a subtype; toJson then writes the entry, translating both enums
 * into the service's text codes through the two switch functions. The translation runs one way
 * only: in each enum two pairs of members share a code, so a code alone cannot be turned back into
 * a member.
 */
#include "model/entity/case_annex.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

// The codes must come from the switch and not from the enum's position. The two agree up to
// withdrawalOfNonRepayment (16), but mediated stands at 17 and sends "1", and mediationFailed
// stands at 18 and sends "2". An empty type gives no code, which is not the same as other, whose
// code is "0".
std::optional<QString> getCaseAnnexTypeCode(std::optional<CaseAnnexType> type)
{
    if (!type)
        return std::nullopt;
    switch (*type) {
    case CaseAnnexType::other:
        return QStringLiteral("0");
    case CaseAnnexType::disagreeToRegisterCase:
    case CaseAnnexType::mediated:
        return QStringLiteral("1");
    case CaseAnnexType::registerCase:
    case CaseAnnexType::mediationFailed:
        return QStringLiteral("2");
    case CaseAnnexType::lawsuitRejected:
        return QStringLiteral("3");
    case CaseAnnexType::noticeOfCourtOpening:
        return QStringLiteral("4");
    case CaseAnnexType::inCourt:
        return QStringLiteral("5");
    case CaseAnnexType::judgmentWin:
        return QStringLiteral("6");
    case CaseAnnexType::judgmentFailed:
        return QStringLiteral("7");
    case CaseAnnexType::judgmentTakesEffect:
        return QStringLiteral("8");
    case CaseAnnexType::compromise:
        return QStringLiteral("9");
    case CaseAnnexType::executionOfJudgment:
        return QStringLiteral("10");
    case CaseAnnexType::notExecuteCase:
        return QStringLiteral("11");
    case CaseAnnexType::executeCase:
        return QStringLiteral("12");
    case CaseAnnexType::executionRepayment:
        return QStringLiteral("13");
    case CaseAnnexType::executionEnd:
        return QStringLiteral("14");
    case CaseAnnexType::withdrawalOfRepayment:
        return QStringLiteral("15");
    case CaseAnnexType::withdrawalOfNonRepayment:
        return QStringLiteral("16");
    }
    // Reached only by a value that is not an enumerator, such as one made by a cast. With no
    // default label, compilers can warn when a new member has no case.
    return std::nullopt;
}

// Apart from other, a subtype code is the type's code followed by a two-digit number within that
// type: "1202" is document 02 of type "12", and "903" is document 03 of type "9". A new subtype
// has to keep that prefix in step with getCaseAnnexTypeCode.
std::optional<QString> getCaseAnnexSubtypeCode(std::optional<CaseAnnexSubtype> subtype)
{
    if (!subtype)
        return std::nullopt;
    switch (*subtype) {
    case CaseAnnexSubtype::other:
        return QStringLiteral("0");
    case CaseAnnexSubtype::disagreeToRegisterCase:
    case CaseAnnexSubtype::mediated:
        return QStringLiteral("101");
    case CaseAnnexSubtype::acceptanceNotice:
    case CaseAnnexSubtype::mediationFailed:
        return QStringLiteral("201");
    case CaseAnnexSubtype::paymentNotice:
        return QStringLiteral("202");
    case CaseAnnexSubtype::receipt:
        return QStringLiteral("203");
    case CaseAnnexSubtype::lawsuitRejected:
        return QStringLiteral("301");
    case CaseAnnexSubtype::noticeOfCourtOpening:
        return QStringLiteral("401");
    case CaseAnnexSubtype::announcementFee:
        return QStringLiteral("402");
    case CaseAnnexSubtype::inCourt:
        return QStringLiteral("501");
    case CaseAnnexSubtype::judgmentWin:
        return QStringLiteral("601");
    case CaseAnnexSubtype::judgmentAnnouncementFee:
        return QStringLiteral("602");
    case CaseAnnexSubtype::judgmentFailed:
        return QStringLiteral("701");
    case CaseAnnexSubtype::judgmentTakesEffect:
        return QStringLiteral("801");
    case CaseAnnexSubtype::compromiseMediationDoc:
        return QStringLiteral("901");
    case CaseAnnexSubtype::compromiseJudgementDoc:
        return QStringLiteral("902");
    case CaseAnnexSubtype::compromiseRepaymentAgreement:
        return QStringLiteral("903");
    case CaseAnnexSubtype::executionOfJudgment:
        return QStringLiteral("1001");
    case CaseAnnexSubtype::notExecuteCase:
        return QStringLiteral("1101");
    case CaseAnnexSubtype::executeCaseNoticeDoc:
        return QStringLiteral("1201");
    case CaseAnnexSubtype::executeCasePaymentNoticeDoc:
        return QStringLiteral("1202");
    case CaseAnnexSubtype::executionRepayment:
        return QStringLiteral("1301");
    case CaseAnnexSubtype::executionEnd:
        return QStringLiteral("1401");
    case CaseAnnexSubtype::withdrawalOfRepayment:
        return QStringLiteral("1501");
    case CaseAnnexSubtype::withdrawalOfNonRepayment:
        return QStringLiteral("1601");
    }
    return std::nullopt;
}

// The type and subtype are not compared with each other, so the caller must pass a matching pair:
// executeCase with executeCaseNoticeDoc gives "12" and "1201". The case id, the annex id and the
// modifying user stay empty.
CaseAnnex CaseAnnex::fromFile(const FileUploadInfo &file, CaseAnnexType type, CaseAnnexSubtype subtype)
{
    CaseAnnex annex;
    annex.fileId = file.id;
    annex.fileName = file.fileName;
    annex.fileSize = file.fileSize;
    annex.fileSuffix = file.fileSuffix;
    annex.fileUrl = file.fileUrl;
    annex.modifyTime = file.createTime;
    annex.type = type;
    annex.subtype = subtype;
    return annex;
}

// The using declaration in the body hides the member function of the same name; without it the
// calls below would find the member, which takes no argument, and would not compile.
Json CaseAnnex::toJson() const
{
    using JsonFields::toJson;
    Json json = Json::object();
    json["caseId"] = toJson(caseId);
    json["createTime"] = toJson(createTime);
    json["fileId"] = toJson(fileId);
    json["fileName"] = toJson(fileName);
    // A default-constructed Json is null, so an absent size is sent as null while a size of 0 is
    // sent as the number 0.
    json["fileSize"] = fileSize ? Json(*fileSize) : Json();
    json["fileSuffix"] = toJson(fileSuffix);
    json["fileUrl"] = toJson(fileUrl);
    json["id"] = toJson(id);
    json["modifyTime"] = toJson(modifyTime);
    json["modifyUserId"] = toJson(modifyUserId);
    json["modifyUserName"] = toJson(modifyUserName);
    json["subtype"] = toJson(getCaseAnnexSubtypeCode(subtype));
    json["type"] = toJson(getCaseAnnexTypeCode(type));
    return json;
}
