#pragma once

#include <QColor>
#include <QString>

// Status of a withdrawal as the lawyer sees it: "提现失败", "提现成功" or "等待付款".
QString convertBillCashStatusLabel(const QString &status);
// Its colour; the payable groups of an organisation take it too.
QColor convertBillCashStatusColor(const QString &status);
// Status of a payable group as the paying organisation sees it.
QString convertPayableStatusLabel(const QString &status);
