#pragma once

#include <QString>

// A lawyer's income splits into court fees and agent fees.
enum class BillType { court, agent };

// The code a request carries: "1" for court fees, "2" for anything else.
QString billTypeCode(BillType type);
