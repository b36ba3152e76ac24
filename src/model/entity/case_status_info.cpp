/*
 * Reads an organisation's case counters from one JSON object into a flat record. Every key goes
 * through the same helper, so a single value of the wrong type ends the whole read with an
 * exception that names the key. The numbers in the names are part of the literal keys, and nothing
 * is added up or cross-checked here.
 */
#include "model/entity/case_status_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

namespace {

qint64 counter(const Json &json, std::string_view key)
{
    const Json &value = member(json, key);
    // Null has to be handled before the type check, which would reject it. The caller therefore
    // cannot tell a null counter from a real 0, while a text "12" or a fraction 12.0 throws.
    if (value.is_null())
        return 0;
    if (!value.is_number_integer())
        throw JsonReadError(std::string(key) + ": expected an integer, got " + value.type_name());
    return JsonTransformUtil::parseInt(value);
}

} // namespace

CaseStatusInfo CaseStatusInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseStatusInfo");
    CaseStatusInfo info;
    info.beforeDisposal = counter(json, "beforeDisposal");
    info.disposal = counter(json, "disposal");
    info.afterDisposal = counter(json, "afterDisposal");
    info.caseSendStatus = counter(json, "caseSendStatus");
    info.litigation411 = counter(json, "litigation411");
    info.litigation412 = counter(json, "litigation412");
    info.litigation420 = counter(json, "litigation420");
    info.litigation421 = counter(json, "litigation421");
    info.litigation431 = counter(json, "litigation431");
    info.litigation440 = counter(json, "litigation440");
    info.execution520 = counter(json, "execution520");
    info.mediation = counter(json, "mediation");
    info.litigation491 = counter(json, "litigation491");
    info.litigation494 = counter(json, "litigation494");
    info.litigation496 = counter(json, "litigation496");
    info.litigation492 = counter(json, "litigation492");
    info.litigation493 = counter(json, "litigation493");
    info.litigation495 = counter(json, "litigation495");
    info.execution593 = counter(json, "execution593");
    info.execution592 = counter(json, "execution592");
    info.caseSendStatus290 = counter(json, "caseSendStatus290");
    info.execution591 = counter(json, "execution591");
    // Not shown anywhere, but still part of the reply's shape.
    for (const char *key : { "mediation391", "dataStatus110", "dataStatus120", "caseSendStatus210" })
        counter(json, key);
    info.execution500 = counter(json, "execution500");
    return info;
}
