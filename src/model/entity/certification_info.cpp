/*
 * Builds a CertificationInfo from one JSON object; the id and the three image URLs are only passed
 * to checkText and leave nothing in the result.
 */
#include "model/entity/certification_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

CertificationInfo CertificationInfo::fromJson(const Json &json)
{
    requireObject(json, "CertificationInfo");
    CertificationInfo info;
    checkText(json, "id");
    info.status = textOr(json, "status");
    info.lawyerCoName = textOr(json, "lawyerCoName");
    info.certificateId = textOr(json, "certificateId");
    info.type = textOr(json, "type");
    info.authorName = textOr(json, "authorName");
    info.authorTime = textOr(json, "authorTime");
    checkText(json, "cardImageFrontUrl");
    checkText(json, "cardImageAfterUrl");
    checkText(json, "certificationImageUrl");
    // The one optional field of the result, hence text here and not textOr.
    info.refuseReason = text(json, "refuseReason");
    return info;
}
