/*
 * Picks the fee label of a bill line; the sub-type is read only when the cost type is "1".
 */
#include "ui/pages/mine/view_data/cost_type.h"

QString convertBillSubTypeLabel(const QString &billType, const QString &subBillType)
{
    if (billType == u"1") {
        if (subBillType == u"1")
            return QStringLiteral("立案费");
        if (subBillType == u"2")
            return QStringLiteral("公告费");
        if (subBillType == u"3")
            return QStringLiteral("保全费");
        if (subBillType == u"4")
            return QStringLiteral("执行立案费");
        return QString();
    }
    if (billType == u"2")
        return QStringLiteral("基础费用");
    if (billType == u"3")
        return QStringLiteral("风险提成");
    // Any cost type other than "1", "2" or "3", the empty text included, ends here.
    return QStringLiteral("激励金");
}
