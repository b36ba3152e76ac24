/*
 * Turns a repayment record into text and paints it as a card. lines() is the shared source: text()
 * adds the state to it, and paint() draws it row by row to the left of the badge. A missing name
 * becomes an empty string after its label, so the number and order of the lines stay the same.
 */
#include "ui/pages/case/repayment/repayment_list_item.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/rounded_card.h"
#include "util/text_util.h"

#include <QPainter>

namespace repayment_list_item {

constexpr QSize kBadge(48, 20);

} // namespace repayment_list_item

QStringList RepaymentListItem::lines(const CaseRepaymentInfo &info)
{
    return { QStringLiteral("债务人：") + info.debtorName.value_or(QString()),
        QStringLiteral("债权方：") + info.creditorName.value_or(QString()),
        QStringLiteral("账单来源：") + sourceText(info.sourceType),
        QStringLiteral("约定还款金额：") + StringUtils::plainNumber(info.agreedRepaymentAmount) + QStringLiteral("元"),
        QStringLiteral("约定还款时间：") + StringUtils::getYMDDay(info.agreedRepaymentDate) };
}

QString RepaymentListItem::text(const CaseRepaymentInfo &info)
{
    QStringList all = lines(info);
    // Index 1 puts the state between the debtor and the creditor.
    all.insert(1, getCaseRepaymentStatusDesc(info.repaymentStatus));
    return all.join(QLatin1Char(' '));
}

void RepaymentListItem::paint(QPainter &painter, const QRect &card, const CaseRepaymentInfo &info)
{
    using repayment_list_item::kBadge;
    // The badge in the top right corner, the lines 16 in and 14 down, 6 apart.
    const QRect badge(card.right() - kBadge.width() + 1, card.top(), kBadge.width(), kBadge.height());
    const qreal radii[4] = { 0, 5, 0, 5 };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedCornersPath(QRectF(badge), radii), statusColor(info.repaymentStatus));
    CardDelegate::drawLine(painter, badge, getCaseRepaymentStatusDesc(info.repaymentStatus), Qt::white, 10, false,
        Qt::AlignCenter);
    const QStringList all = lines(info);
    // The text stops 8 short of the badge. For a card 360 wide at x 0, right() is 359, the badge
    // starts at 359 - 48 + 1 = 312, and the lines get 312 - 8 - 16 = 288.
    QRect line(card.left() + 16, card.top() + 14, badge.left() - 8 - card.left() - 16, 18);
    for (qsizetype i = 0; i < all.size(); ++i) {
        CardDelegate::drawLine(painter, line, all.at(i), i == 0 ? QColor(Qt::black) : AppStyle::secondaryText, 13);
        // Each step is 18 + 6 = 24, so the five lines start 14, 38, 62, 86 and 110 below the
        // card's top and the last ends at 128.
        line.translate(0, line.height() + 6);
    }
}

QColor RepaymentListItem::statusColor(std::optional<CaseRepaymentStatus> status)
{
    if (!status)
        return AppStyle::argb(0xFFBBBBBB);
    // Without a default label the compiler can warn when a new state has no case here; abolished
    // breaks out to the grey below.
    switch (*status) {
    case CaseRepaymentStatus::unRepay:
        return AppStyle::argb(0xFFFA8C16);
    case CaseRepaymentStatus::inRepayment:
        return AppStyle::argb(0xFF1890FF);
    case CaseRepaymentStatus::repaid:
        return AppStyle::primary;
    case CaseRepaymentStatus::timedOut:
        return AppStyle::argb(0xFFFF4D4F);
    case CaseRepaymentStatus::abolished:
        break;
    }
    return AppStyle::argb(0xFFBBBBBB);
}

QString RepaymentListItem::sourceText(std::optional<RepaymentSourceType> source)
{
    if (!source)
        return {};
    switch (*source) {
    case RepaymentSourceType::mediation:
        return QStringLiteral("调解");
    case RepaymentSourceType::litigation:
        return QStringLiteral("诉讼");
    case RepaymentSourceType::execution:
        return QStringLiteral("执行");
    case RepaymentSourceType::prepayment:
        return QStringLiteral("提前还款");
    }
    // Reached only by a value outside the enumerators above.
    return {};
}
