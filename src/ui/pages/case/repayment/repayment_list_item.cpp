#include "ui/pages/case/repayment/repayment_list_item.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/rounded_card.h"
#include "util/text_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace repayment_list_item {

// The widget card stands in the calendar's paged list of a day's bills: no style
// sheets here, whose rules Qt keeps per widget.
QLabel *line(const QString &text, const QColor &color, qreal size = 13)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    AppStyle::setTextLook(label, color, size);
    return label;
}

constexpr QSize kBadge(48, 20);

} // namespace repayment_list_item

RepaymentListItem::RepaymentListItem(const CaseRepaymentInfo &info, QWidget *parent)
    : QWidget(parent)
{
    using repayment_list_item::line;
    auto *row = new QHBoxLayout(this);
    // The badge sits in the card's top right corner; the texts keep 14 above.
    row->setContentsMargins(16, 0, 0, 14);
    row->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 14, 0, 0);
    texts->setSpacing(6);
    const QStringList all = lines(info);
    const QString debtor = all.first();
    texts->addWidget(line(debtor, Qt::black));
    const QStringList details = all.mid(1);
    for (const QString &detail : details)
        texts->addWidget(line(detail, AppStyle::secondaryText));
    row->addLayout(texts, 1);

    auto *badge = new RoundedCard(statusColor(info.repaymentStatus));
    badge->setObjectName(QStringLiteral("repaymentStatus"));
    badge->setCornerRadii(0, 5, 0, 5);
    badge->setFixedSize(repayment_list_item::kBadge);
    auto *badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *badgeText = line(getCaseRepaymentStatusDesc(info.repaymentStatus), Qt::white, 10);
    badgeText->setAlignment(Qt::AlignCenter);
    badgeLayout->addWidget(badgeText);
    row->addWidget(badge, 0, Qt::AlignTop | Qt::AlignRight);
    setAccessibleName(QStringList { debtor, getCaseRepaymentStatusDesc(info.repaymentStatus) }.join(QLatin1Char(' '))
        + u' ' + details.join(QLatin1Char(' ')));
}

QStringList RepaymentListItem::lines(const CaseRepaymentInfo &info)
{
    return { QStringLiteral("债务人：") + info.debtorName.value_or(QString()),
        QStringLiteral("债权方：") + info.creditorName.value_or(QString()),
        QStringLiteral("账单来源：") + sourceText(info.sourceType),
        QStringLiteral("约定还款金额：") + StringUtils::plainNumber(info.agreedRepaymentAmount) + QStringLiteral("元"),
        QStringLiteral("约定还款时间：") + StringUtils::getYMDDay(info.agreedRepaymentDate) };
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
    QRect line(card.left() + 16, card.top() + 14, badge.left() - 8 - card.left() - 16, 18);
    for (qsizetype i = 0; i < all.size(); ++i) {
        CardDelegate::drawLine(painter, line, all.at(i), i == 0 ? QColor(Qt::black) : AppStyle::secondaryText, 13);
        line.translate(0, line.height() + 6);
    }
}

QColor RepaymentListItem::statusColor(std::optional<CaseRepaymentStatus> status)
{
    if (!status)
        return AppStyle::argb(0xFFBBBBBB);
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
    return {};
}

#include "moc_repayment_list_item.cpp"
