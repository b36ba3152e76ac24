#include "ui/pages/home/home_view_data.h"

QString getTodoTypeDesc(std::optional<TodoType> type)
{
    if (!type)
        return {};
    switch (*type) {
    case TodoType::update:
        return QStringLiteral("更新超时");
    case TodoType::pay:
        return QStringLiteral("法院缴费");
    case TodoType::openCourt:
        return QStringLiteral("案件开庭");
    case TodoType::judgment:
        return QStringLiteral("判决生效");
    case TodoType::repayment:
        return QStringLiteral("被告还款");
    }
    // Reached for a value that has no case above; with no default label, a compiler can warn about
    // a missing one.
    return {};
}

QColor getTodoTypeColor(std::optional<TodoType> type)
{
    if (!type)
        return {};
    switch (*type) {
    case TodoType::update:
        // The literals read as alpha, red, green, blue; the leading FF makes the colour opaque.
        return QColor::fromRgba(0xFFED7065);
    case TodoType::pay:
        return QColor::fromRgba(0xFFB67BDE);
    case TodoType::openCourt:
        return QColor::fromRgba(0xFF5494F8);
    case TodoType::judgment:
        return QColor::fromRgba(0xFF7DD477);
    case TodoType::repayment:
        return QColor::fromRgba(0xFFF3AF53);
    }
    return {};
}
