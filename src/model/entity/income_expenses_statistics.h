#pragma once

#include "util/json_transform_util.h"

// Totals of money, in yuan.
struct IncomeExpensesStatistics
{
    double settle = 0; // cashed out so far
    double repaymentAmount = 0; // may be cashed out
    double applyAmount = 0; // under review

    // Each value must be a JSON number (whole or real); null or missing is 0.
    static IncomeExpensesStatistics fromJson(const Json &json);
};
