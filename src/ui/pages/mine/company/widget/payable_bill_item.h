#pragma once

#include "model/entity/withdrawal_bill_info.h"
#include "ui/widgets/row_delegate.h"

#include <QRect>
#include <QString>

class QPainter;

// The payable bill card, painted as a list row: title block (tick when
// checkable, "法院费用账单"/"代理费账单", payer, status tag, an arrow for a court
// bill with lines), the application and the receiving blocks.
class PayableBillItem
{
public:
    static constexpr int kHeight = 250;

    // A court bill with at least one line opens its detail.
    static bool opensDetail(const WithdrawalBillInfo &bill, bool isAgent);
    static QRect tickRect(const QRect &row);
    static void paint(QPainter &painter, const QRect &row, const WithdrawalBillInfo &bill, bool isAgent, bool checkable);
    // What the card reads as; its tick, where it has one, is the model's check.
    static QString text(const WithdrawalBillInfo &bill, bool isAgent);
    // The tick and the detail arrow, with no press yet: the page's.
    static QList<RowDelegate::Button> buttons(
        const QRect &row, const WithdrawalBillInfo &bill, bool isAgent, bool checkable);
    // The lines of the two lower blocks, label and value.
    static QList<std::pair<QString, QString>> lines(const WithdrawalBillInfo &bill);
};
