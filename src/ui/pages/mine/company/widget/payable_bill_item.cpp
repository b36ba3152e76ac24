/*
 * Paints one bill as a card and reports the same card as spoken text and as pressable areas.
 * lines() feeds both paint() and text(), and opensDetail() decides for both paint() and buttons()
 * whether there is an arrow. Nothing is stored between calls, so the rectangles in buttons() and
 * tickRect() repeat the geometry of paint() and have to be changed along with it.
 */
#include "ui/pages/mine/company/widget/payable_bill_item.h"

#include "ui/pages/mine/view_data/bill_status.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"
#include "util/text_util.h"

#include <QPainter>
#include <QPainterPath>

namespace payable_bill_item {

constexpr int kSide = 16;
constexpr int kTitleHeight = 64;
constexpr int kLine = 22;
constexpr int kBlockPad = 10;

QString title(bool isAgent)
{
    return isAgent ? QStringLiteral("代理费账单") : QStringLiteral("法院费用账单");
}

const QPixmap &arrow()
{
    // Rendered on the first call and kept for later paints. A QPixmap needs the GUI application to
    // exist, which a namespace-level constant could not count on.
    static const QPixmap icon
        = svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::hint, 2);
    return icon;
}

} // namespace payable_bill_item

bool PayableBillItem::opensDetail(const WithdrawalBillInfo &bill, bool isAgent)
{
    return !isAgent && !bill.billList.isEmpty();
}

QRect PayableBillItem::tickRect(const QRect &row)
{
    // Wider than the painted box to make it easier to hit: the area spans 44 pixels from the
    // card's left edge, while the box covers pixels 14 to 34 of them.
    return QRect(row.left() + payable_bill_item::kSide, row.top() + 10, 44, payable_bill_item::kTitleHeight);
}

QList<std::pair<QString, QString>> PayableBillItem::lines(const WithdrawalBillInfo &bill)
{
    // The order matters: paint() puts the first three pairs in the upper block and the last three
    // in the lower one, reading exactly six.
    return { { QStringLiteral("申请人："), bill.applierName },
        { QStringLiteral("申请金额："), StringUtils::formatAmount(bill.applyAmount) + QStringLiteral("元") },
        { QStringLiteral("申请时间："), bill.applyTime }, { QStringLiteral("收款账户："), bill.bankCardNo },
        { QStringLiteral("收款银行："), bill.bankName }, { QStringLiteral("收款人："), bill.applierName } };
}

QString PayableBillItem::text(const WithdrawalBillInfo &bill, bool isAgent)
{
    QString spoken = payable_bill_item::title(isAgent) + QLatin1Char(' ') + bill.payerCoName + QLatin1Char(' ')
        + convertPayableStatusLabel(bill.status);
    for (const auto &[label, value] : lines(bill))
        spoken += QLatin1Char(' ') + label + value;
    return spoken;
}

QList<RowDelegate::Button> PayableBillItem::buttons(
    const QRect &row, const WithdrawalBillInfo &bill, bool isAgent, bool checkable)
{
    using namespace payable_bill_item;
    QList<RowDelegate::Button> found;
    if (checkable)
        found.append({ QStringLiteral("选择"), tickRect(row), true, bill.isChecked, {} });
    if (opensDetail(bill, isAgent)) {
        // The arrow, with room around it; the whole card opens the detail.
        const int right = row.right() - kSide - 14;
        // For a row from x = 0 to 399, right is 369 and the area runs from 345 to 378, around the
        // arrow painted from 355 to 368.
        found.append({ QStringLiteral("查看详情"), QRect(right - 24, row.top() + 10, 34, kTitleHeight), true, {}, {} });
    }
    return found;
}

void PayableBillItem::paint(QPainter &painter, const QRect &row, const WithdrawalBillInfo &bill, bool isAgent, bool checkable)
{
    using namespace payable_bill_item;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = row.adjusted(kSide, 10, -kSide, 0);
    QPainterPath ground;
    ground.addRoundedRect(QRectF(card), 6, 6);
    painter.fillPath(ground, Qt::white);

    // left and right close in on the title block as the tick, the arrow and the tag take their
    // room; the texts get what remains between them.
    int left = card.left() + 14;
    if (checkable) {
        RoundCheckBox::paintTick(painter, QRectF(left, card.top() + (kTitleHeight - 20) / 2.0, 20, 20), bill.isChecked);
        left += 30;
    }
    int right = card.right() - 14;
    if (opensDetail(bill, isAgent)) {
        painter.drawPixmap(QRect(right - 14, card.top() + (kTitleHeight - 14) / 2, 14, 14), arrow());
        right -= 22;
    }
    const QString status = convertPayableStatusLabel(bill.status);
    const QColor colour = convertBillCashStatusColor(bill.status);
    painter.setFont(AppStyle::font(12));
    // The font has to be set before this, as the width is measured with the painter's current
    // font; the extra 12 leaves 6 on each side.
    const int tagWidth = painter.fontMetrics().horizontalAdvance(status) + 12;
    const QRect tag(right - tagWidth, card.top() + (kTitleHeight - 22) / 2, tagWidth, 22);
    QColor tint = colour;
    tint.setAlphaF(0.12);
    QPainterPath tagPath;
    tagPath.addRoundedRect(QRectF(tag), 3, 3);
    painter.fillPath(tagPath, tint);
    painter.setPen(colour);
    painter.drawText(tag, Qt::AlignCenter, status);

    painter.setPen(Qt::black);
    painter.setFont(AppStyle::font(15, true));
    // Can turn negative in a very narrow row, hence the clamp to 0 where the payer name is elided.
    const int textWidth = tag.left() - 8 - left;
    painter.drawText(QRect(left, card.top() + 10, textWidth, 22), Qt::AlignVCenter | Qt::AlignLeft, title(isAgent));
    painter.setPen(AppStyle::secondaryText);
    painter.setFont(AppStyle::font(12));
    painter.drawText(QRect(left, card.top() + 34, textWidth, 20), Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(bill.payerCoName, Qt::ElideRight, std::max(0, textWidth)));

    const QList<std::pair<QString, QString>> texts = lines(bill);
    int top = card.top() + kTitleHeight;
    painter.setFont(AppStyle::font(13));
    // Each block takes 1 + 10 + 3 * 22 + 10 = 87 pixels. With the gap of 10 above the card and the
    // title's 64, the content ends at 248, inside kHeight of 250; another line would not fit.
    for (int block = 0; block < 2; ++block) {
        painter.fillRect(QRect(card.left(), top, card.width(), 1), AppStyle::rule);
        top += 1 + kBlockPad;
        for (int i = 0; i < 3; ++i) {
            const auto &[label, value] = texts.at(block * 3 + i);
            painter.setPen(AppStyle::secondaryText);
            painter.drawText(QRect(card.left() + 14, top, card.width() - 28, kLine), Qt::AlignVCenter | Qt::AlignLeft,
                label + value);
            top += kLine;
        }
        top += kBlockPad;
    }
}
