/*
 * Reads three money totals from one object through a local number reader, which is wider than the
 * shared realOr.
 */
#include "model/entity/income_expenses_statistics.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

namespace {

double number(const Json &object, std::string_view key)
{
    const Json &value = member(object, key);
    // member() turns a missing key into null, so both cases end here.
    if (value.is_null())
        return 0;
    // Accepts whole and real numbers, so 100 and 100.0 both give 100.0; realOr would refuse the
    // first.
    if (!value.is_number())
        throw JsonReadError(std::string(key) + ": expected a number, got " + value.type_name());
    return value.get<double>();
}

} // namespace

IncomeExpensesStatistics IncomeExpensesStatistics::fromJson(const Json &json)
{
    requireObject(json, "IncomeExpensesStatistics");
    IncomeExpensesStatistics totals;
    totals.settle = number(json, "settle");
    totals.repaymentAmount = number(json, "repaymentAmount");
    totals.applyAmount = number(json, "applyAmount");
    return totals;
}
