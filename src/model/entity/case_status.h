#pragma once

#include <QString>

#include <optional>

// The list tabs of the case lists.
enum class CaseStatus { pending, doing, completed };

// "0", "1", "2"; the empty text for none.
QString getCaseStatusCode(std::optional<CaseStatus> status);
