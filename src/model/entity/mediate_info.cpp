/*
 * Reads mediation rows, singly or as a page. Status codes go through lookup functions that yield
 * enum values, and one row that fails its read fails the whole page.
 */
#include "model/entity/mediate_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

MediateInfo MediateInfo::fromJson(const Json &json)
{
    requireObject(json, "MediateInfo");
    MediateInfo info;
    // Hides JsonFields::text inside this function and binds the row, so each call needs only the
    // key, which is also named in a failure.
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    info.caseId = requiredText(json, "caseId");
    info.creditorName = text("creditorName");
    info.debtorName = text("debtorName");
    info.jurisdictions = text("jurisdictions");
    info.disposalAmount = JsonTransformUtil::parseDouble(member(json, "disposalAmount"));
    info.adjustmentFee = JsonTransformUtil::parseDouble(member(json, "adjustmentFee"));
    info.incentiveAmount = JsonTransformUtil::parseDoubleOrNull(member(json, "incentiveAmount"));
    info.reviewStatus = getCaseReviewStatus(text("reviewStatus"));
    info.mediateId = requiredText(json, "mediateId");
    // The result is dropped on purpose; the call still fails the row when the value is neither
    // text nor null.
    text("caseOfAction");
    // A missing or unknown code gives pending, so the field cannot tell those cases from a real
    // "300".
    info.mediationStatus = getMediateStatus(text("mediationStatus"));
    info.contractFileId = text("contractFileId");
    return info;
}

MediateInfoResponse MediateInfoResponse::fromJson(const Json &json)
{
    requireObject(json, "MediateInfoResponse");
    MediateInfoResponse page;
    page.content = readList<MediateInfo>(member(json, "content"));
    JsonTransformUtil::parseInt(member(json, "totalElements"));
    return page;
}
