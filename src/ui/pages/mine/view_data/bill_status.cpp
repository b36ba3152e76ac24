/*
 * Turns status codes of withdrawals and payable groups into labels and a colour. The withdrawal
 * label and colour both go through cashStatus, so they agree on each code, while the payable label
 * tests the codes itself.
 */
#include "ui/pages/mine/view_data/bill_status.h"

namespace bill_status {

enum class CashStatus { failed, paid, waiting };

// Codes are compared exactly: " 2" or "02" take the default row.
CashStatus cashStatus(const QString &status)
{
    if (status == u"2" || status == u"6" || status == u"7")
        return CashStatus::failed;
    if (status == u"8" || status == u"9")
        return CashStatus::paid;
    // Takes every code not listed above, the empty text included.
    return CashStatus::waiting;
}

} // namespace bill_status

QString convertBillCashStatusLabel(const QString &status)
{
    switch (bill_status::cashStatus(status)) {
    case bill_status::CashStatus::failed:
        return QStringLiteral("提现失败");
    case bill_status::CashStatus::paid:
        return QStringLiteral("提现成功");
    case bill_status::CashStatus::waiting:
        break;
    }
    return QStringLiteral("等待付款");
}

QColor convertBillCashStatusColor(const QString &status)
{
    switch (bill_status::cashStatus(status)) {
    case bill_status::CashStatus::failed:
        return QColor::fromRgba(0xFFFF4D4F);
    case bill_status::CashStatus::paid:
        return QColor::fromRgba(0xFF52C41A);
    case bill_status::CashStatus::waiting:
        break;
    }
    return QColor::fromRgba(0xFFFA8C16);
}

QString convertPayableStatusLabel(const QString &status)
{
    if (status == u"0" || status == u"1")
        return QStringLiteral("等待支付");
    if (status == u"2" || status == u"6" || status == u"7")
        return QStringLiteral("支付失败");
    // The default differs from cashStatus: "3" reads "已付款" here, but the withdrawal label for "3"
    // is "等待付款".
    return QStringLiteral("已付款");
}
