/*
 * Maps a list tab to its one-digit text code, for example doing to "1", for use in queries.
 */
#include "model/entity/case_status.h"

QString getCaseStatusCode(std::optional<CaseStatus> status)
{
    if (!status)
        return {};
    switch (*status) {
    case CaseStatus::pending:
        return QStringLiteral("0");
    case CaseStatus::doing:
        return QStringLiteral("1");
    case CaseStatus::completed:
        return QStringLiteral("2");
    }
    return {};
}
