/*
 * Reads the total and the per-state counts for the repayment filter, and looks up a single state's
 * count. The counts may arrive as an object or as a text holding one.
 */
#include "model/entity/case_repayment_search_condition.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

qint64 CaseRepaymentSearchCondition::count(CaseRepaymentStatus status) const
{
    for (const auto &[state, number] : statusNumbers) {
        if (state == status)
            return number;
    }
    return 0;
}

CaseRepaymentSearchCondition CaseRepaymentSearchCondition::fromJson(const Json &json)
{
    requireObject(json, "CaseRepaymentSearchCondition");
    CaseRepaymentSearchCondition condition;
    condition.totalElements = JsonTransformUtil::parseInt(member(json, "totalElements"));
    const Json &raw = member(json, "processNumber");
    // An object is walked in place; only a text is decoded into a new map.
    const Json decoded = raw.is_string() ? JsonTransformUtil::transformMap(raw) : Json();
    // Binds to whichever value holds the counts without copying it; decoded has to outlive the
    // loop below.
    const Json &counts = raw.is_string() ? decoded : raw;
    // With no object to walk, the result keeps totalElements and an empty list, so count gives 0
    // for every state.
    if (!counts.is_object())
        return condition;
    for (const auto &[key, value] : counts.items()) {
        const auto status = getCaseRepaymentStatus(QString::fromStdString(key));
        // Keys are status codes: of "0" and "9" only the first has a row, so "9" is dropped.
        if (!status)
            continue;
        const qint64 number = JsonTransformUtil::parseInt(value);
        bool replaced = false;
        for (auto &entry : condition.statusNumbers) {
            if (entry.first == *status) {
                entry.second = number;
                replaced = true;
            }
        }
        // A state already listed was overwritten in place above; count returns the first match and
        // relies on there being one entry per state.
        if (!replaced)
            condition.statusNumbers.append({ *status, number });
    }
    return condition;
}
