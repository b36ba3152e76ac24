/*
 * Reads a repayment agreement and writes the shorter request form. Amounts are held as JsonNumber,
 * which remembers whether a number was whole or a fraction so that it can go out in the same form.
 * Several keys of the reply are only checked, and others are kept for display but left out of the
 * request.
 */
#include "model/entity/repayment_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

namespace {

QString textOrEmpty(const Json &object, std::string_view key)
{
    return textValue(member(object, key), key).value_or(QString());
}

// A JSON number taken as sent; null gives 0.0; anything else fails.
JsonNumber numberAsSent(const Json &object, std::string_view key)
{
    const Json &value = member(object, key);
    JsonNumber result;
    if (value.is_null())
        return result;
    // The float test comes first because is_number() is true for floats as well; the other way
    // round 12.5 would go through parseInt. Here 12.5 and 12.0 are held as double, and 12 as
    // qint64.
    if (value.is_number_float())
        result.value = value.get<double>();
    else if (value.is_number())
        result.value = JsonTransformUtil::parseInt(value);
    else
        throw JsonReadError(std::string(key) + ": unexpected " + value.type_name());
    return result;
}

} // namespace

// A whole number beyond 2^53 may be rounded here; toJson() writes it exactly.
double JsonNumber::toDouble() const
{
    return isWhole() ? double(std::get<qint64>(value)) : std::get<double>(value);
}

Json JsonNumber::toJson() const
{
    return isWhole() ? Json(std::get<qint64>(value)) : Json(std::get<double>(value));
}

RepaymentInfo RepaymentInfo::fromJson(const Json &json)
{
    requireObject(json, "RepaymentInfo");
    for (const char *key : { "id", "caseId", "caseNo", "projectId", "projectName" })
        checkText(json, key);
    RepaymentInfo info;
    info.settleCertificateUrl = textOrEmpty(json, "settleCertificateUrl");
    info.repaymentAmount = numberAsSent(json, "repaymentAmount");
    // The struct's default "0" lasts only in a record built in code; reading replaces it, with an
    // empty text when there is no value.
    info.repaymentStatus = textOrEmpty(json, "repaymentStatus");
    checkText(json, "repaymentStage");
    info.disposalAmount = numberAsSent(json, "disposalAmount");
    info.debtorName = textOrEmpty(json, "debtorName");
    info.instalmentCount = JsonTransformUtil::parseInt(member(json, "instalmentCount"));
    info.instalmentDate = JsonTransformUtil::parseInt(member(json, "instalmentDate"));
    // Read as a double whatever its form, so 1200 is written back as 1200.0; a record built in
    // code starts from a whole 0.
    info.agreedRepaymentAmount.value = JsonTransformUtil::parseDouble(member(json, "agreedRepaymentAmount"));
    info.repaymentMode = isTextTwo(member(json, "repaymentMode"));
    info.creditorName = textOrEmpty(json, "creditorName");
    info.agreedRepaymentDate = textValue(member(json, "agreedRepaymentDate"), "agreedRepaymentDate");
    return info;
}

Json RepaymentInfo::toJson() const
{
    Json json = Json::object();
    json["instalmentCount"] = instalmentCount;
    json["instalmentDate"] = instalmentDate;
    json["agreedRepaymentAmount"] = agreedRepaymentAmount.toJson();
    json["agreedRepaymentDate"] = JsonFields::toJson(agreedRepaymentDate);
    json["settleCertificateUrl"] = JsonFields::toJson(settleCertificateUrl);
    json["creditorName"] = JsonFields::toJson(creditorName);
    json["repaymentMode"] = repaymentMode ? "2" : "1";
    return json;
}
