#pragma once

#include "model/entity/case_repayment_info.h"
#include "ui/widgets/ripple_widget.h"

#include <functional>

// One repayment agreement as a white card: the debtor, the creditor, where
// the agreement comes from, the agreed amount and day, and the state badge
// at the top right. A tap anywhere runs onTap (none: the card takes no taps).
class RepaymentListItem final : public RippleWidget
{
    Q_OBJECT
public:
    explicit RepaymentListItem(
        const CaseRepaymentInfo &info, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    // The badge's colour for a state (grey for abolished or none).
    static QColor statusColor(std::optional<CaseRepaymentStatus> status);
    // "调解", "诉讼", "执行", "提前还款"; empty for none.
    static QString sourceText(std::optional<RepaymentSourceType> source);
};
