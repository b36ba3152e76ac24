/*
 * Turns a kind of case work into its Chinese label; a value outside the enum gives an empty
 * string.
 */
#include "ui/pages/case/case_handle_type.h"

QString caseHandleTypeLabel(CaseHandleType type)
{
    switch (type) {
    case CaseHandleType::litigation:
        return QStringLiteral("诉讼");
    case CaseHandleType::execution:
        return QStringLiteral("执行");
    case CaseHandleType::mediate:
        return QStringLiteral("调解");
    case CaseHandleType::repayment:
        return QStringLiteral("还款");
    }
    return {};
}
