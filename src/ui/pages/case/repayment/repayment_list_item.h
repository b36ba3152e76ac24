#pragma once

#include "model/entity/case_repayment_info.h"

#include <QColor>
#include <QStringList>

class QPainter;
class QRect;

// One repayment agreement's card content: the debtor, the creditor, where
// the agreement comes from, the agreed amount and day, and the state badge
// at the top right. Painted over the white card of what shows it.
class RepaymentListItem final
{
public:
    // The card's height: the lines 14 in from the top and the bottom.
    static constexpr int kHeight = 142;

    // The badge's colour for a state (grey for abolished or none).
    static QColor statusColor(std::optional<CaseRepaymentStatus> status);
    // "调解", "诉讼", "执行", "提前还款"; empty for none.
    static QString sourceText(std::optional<RepaymentSourceType> source);
    // The lines in reading order: the debtor, then the details.
    static QStringList lines(const CaseRepaymentInfo &info);
    // What the card reads as: the debtor, the state, then the details.
    static QString text(const CaseRepaymentInfo &info);
    // The card painted into card's rectangle.
    static void paint(QPainter &painter, const QRect &card, const CaseRepaymentInfo &info);
};
