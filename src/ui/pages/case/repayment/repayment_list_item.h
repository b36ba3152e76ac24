#pragma once

#include "model/entity/case_repayment_info.h"
#include <QWidget>

class QPainter;

// One repayment agreement's card content: the debtor, the creditor, where
// the agreement comes from, the agreed amount and day, and the state badge
// at the top right. Transparent: what holds it paints the white card.
class RepaymentListItem final : public QWidget
{
    Q_OBJECT
public:
    explicit RepaymentListItem(const CaseRepaymentInfo &info, QWidget *parent = nullptr);

    // The badge's colour for a state (grey for abolished or none).
    static QColor statusColor(std::optional<CaseRepaymentStatus> status);
    // "调解", "诉讼", "执行", "提前还款"; empty for none.
    static QString sourceText(std::optional<RepaymentSourceType> source);
    // The lines in reading order: the debtor, then the details.
    static QStringList lines(const CaseRepaymentInfo &info);
    // The same card painted into card's rectangle (a grid's cards are no widgets).
    static void paint(QPainter &painter, const QRect &card, const CaseRepaymentInfo &info);
};
