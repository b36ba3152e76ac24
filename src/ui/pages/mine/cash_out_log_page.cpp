/*
 * Shows the withdrawals as a list of painted cards under one or two header cards. Two models are
 * joined into one: a small item model for the headers and the page's own model for the
 * withdrawals, so each callback that gets a row first has to find out which part it belongs to.
 * update() runs on each model change and sets the header rows, their texts and the paging to fit
 * what is shown. A press goes to openDetail(), which hands a withdrawal's bills to the detail page
 * or, for the summary, none. Heights are computed apart from the painting, and the two must agree.
 */
#include "ui/pages/mine/cash_out_log_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/cash_out_log_detail_page.h"
#include "ui/pages/mine/view_data/bill_status.h"
#include "ui/pages/mine/view_model/cash_out_log_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QConcatenateTablesProxyModel>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace cash_out_log_page {

// The height callback adds 12 for the gap above the first card: of 124 in all, 12 above and 12
// below leave a card of 100.
constexpr int kTotalHeight = 112;
// Less the gap of 12 below and the insets of 12 above and below the contents, 96 remain for the
// title row, the rule and two lines.
constexpr int kSummaryHeight = 132;
constexpr int kLineHeight = 26;

// Takes the pointer by value, so the coroutine keeps its own copy after the calling lambda has
// returned, and does nothing once the model is gone.
QCoro::Task<void> refresh(QPointer<CashOutLogModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

QCoro::Task<void> loadMore(QPointer<CashOutLogModel> model)
{
    if (model)
        static_cast<void>(co_await model->loadMore());
}

// A card: white (the total in the accent colour), corners rounded by 8,
// inset 16 at the sides, 12 under it (and above the first); its contents 16
// and 12 in (the total's 20 and 16).
constexpr int kSide = 16;
constexpr int kGap = 12;
constexpr int kTopRow = 30;
constexpr int kArrow = 14;

// Only the first card gets a gap above; the others rely on the gap below the card before them, so
// cards stand 12 apart and not 24.
QRect cardBox(const QRect &row, bool first)
{
    return row.adjusted(kSide, first ? kGap : 0, -kSide, -kGap);
}

void fillCard(QPainter &painter, const QRect &box, const QColor &colour)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(box), 8, 8);
    painter.fillPath(path, colour);
}

// Made on the first paint and kept. A pixmap needs the application object, which a constant at
// namespace level would come before.
const QPixmap &arrow()
{
    static const QPixmap pixmap
        = svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(kArrow, kArrow), AppStyle::hint, 2);
    return pixmap;
}

// The top row of a card: the title, its badge after it (at the right, with
// the title taking the rest), the arrow at the end.
void paintTopRow(QPainter &painter, const QRect &row, const QString &title, const QString &badge, const QColor &colour,
    bool badgeAfterTitle)
{
    // QRect::right() is the last pixel inside, hence the + 1: in a row from 0 and 300 wide it is
    // 299, and the arrow covers 286 to 299. The + 1 on the centre does the same for the height: in
    // a row 30 high the arrow has 8 above and 8 below.
    const QRect arrowRect(row.right() - kArrow + 1, row.center().y() + 1 - kArrow / 2, kArrow, kArrow);
    painter.drawPixmap(arrowRect, arrow());
    const QFontMetrics badgeFont(AppStyle::font(12));
    // Leaves 6 on each side of the badge's text and 2 above and below.
    const QSize badgeSize(badgeFont.horizontalAdvance(badge) + 12, badgeFont.height() + 4);
    const QFontMetrics titleFont(AppStyle::font(15, true));
    int badgeLeft = arrowRect.left() - 6 - badgeSize.width();
    // The badge follows the title but never passes its place beside the arrow. With the arrow at
    // 286 and a badge 60 wide that place is 220: a title of 100 puts the badge at 106, one of 250
    // leaves it at 220 and is cut to 214.
    if (badgeAfterTitle)
        badgeLeft = std::min(badgeLeft, row.left() + titleFont.horizontalAdvance(title) + 6);
    const QRect badgeRect(QPoint(badgeLeft, row.center().y() + 1 - badgeSize.height() / 2), badgeSize);
    // Not below zero, in case the badge and arrow take up the whole of a narrow row.
    const int titleWidth = std::max(0, badgeRect.left() - 6 - row.left());
    painter.setFont(AppStyle::font(15, true));
    painter.setPen(Qt::black);
    painter.drawText(QRect(row.left(), row.top(), titleWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleFont.elidedText(title, Qt::ElideRight, titleWidth));
    // A copy is made fainter for the fill, so the badge's text can still use the full colour.
    QColor tint = colour;
    tint.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(badgeRect), 3, 3);
    painter.setFont(AppStyle::font(12));
    painter.setPen(colour);
    painter.drawText(badgeRect, Qt::AlignCenter, badge);
}

// A label row: the label in grey, the value in black right after it.
void paintLine(QPainter &painter, const QRect &row, const QString &label, const QString &value)
{
    painter.setFont(AppStyle::font(13));
    const QFontMetrics metrics(painter.font());
    const int labelWidth = metrics.horizontalAdvance(label);
    painter.setPen(AppStyle::secondaryText);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, label);
    // The value gets what the label leaves of the row and is shortened with an ellipsis if that is
    // too little.
    const QRect rest = row.adjusted(labelWidth, 0, 0, 0);
    painter.setPen(Qt::black);
    painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(value, Qt::ElideRight, rest.width()));
}

} // namespace cash_out_log_page

CashOutLogPage::CashOutLogPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CashOutLogModel(this))
    , m_list(new RefreshListView)
{
    setObjectName(QStringLiteral("CashOutLogPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list->listView()->setAccessibleName(QStringLiteral("提现记录"));
    m_list->setObjectName(QStringLiteral("cashOutLog"));
    m_list->setController(m_model->refreshController());
    // The list shows the header cards (the total, the other fees' summary),
    // then the withdrawals' model: a concatenation of the two, the cards
    // there while the content shows. Cards are painted; a tap on the summary
    // or a withdrawal opens its bills.
    m_model->setItemText([](const WithdrawalBillInfo &withdrawal) { return cardText(withdrawal); });
    // The order in which the sources are added is the order on screen, and openDetail() counts on
    // the headers coming first.
    m_headers = new QStandardItemModel(this);
    m_rows = new QConcatenateTablesProxyModel(this);
    m_rows->addSourceModel(m_headers);
    m_rows->addSourceModel(m_model);
    QListView *rows = RowDelegate::newList(m_rows);
    RowDelegate::Options options;
    // The index belongs to the joined model, so it is mapped back before the source tells a header
    // from a withdrawal.
    options.height = [this](const QModelIndex &index, int) {
        const QModelIndex source = m_rows->mapToSource(index);
        if (source.model() != m_headers)
            return cardHeight(CashOutLogModel::itemAt(source));
        return source.row() == 0 ? cash_out_log_page::kTotalHeight + 12 : cash_out_log_page::kSummaryHeight;
    };
    options.paint = [this](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
        paintRow(painter, rect, index);
    };
    options.onPress = [this](const QModelIndex &index) { openDetail(index.row()); };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    column->addWidget(m_list);
    QPointer<CashOutLogModel> model(m_model);
    // The summary alone counts as content, so the text for an empty list appears only when there
    // are neither withdrawals nor other fees. This has to be set before the first update(), which
    // asks m_states what is shown.
    m_states = bindBillListStates(
        m_list, m_model, [model] { return model && (!model->list().isEmpty() || model->otherInfo().has_value()); },
        QStringLiteral("暂无已提现账单"), [model] { startDetached(cash_out_log_page::refresh(model)); });
    connect(m_model, &BaseModel::changed, this, &CashOutLogPage::update);
    update();
    startDetached(m_model->initData());
}

// The total comes always, the summary only when the model has the other fees. openDetail() uses
// the same count to turn a row into a place in the list.
int CashOutLogPage::headerRows() const
{
    return m_model->otherInfo() ? 2 : 1;
}

void CashOutLogPage::update()
{
    using namespace cash_out_log_page;
    QPointer<CashOutLogModel> model(m_model);
    // The header cards hang on the content being shown, so a loading, empty or failed state has
    // none above it.
    const bool rows = m_states->shown() == ViewStateSwitch::Shown::content;
    // Pulling either way only while withdrawals show.
    const bool paging = rows && !m_model->list().isEmpty();
    m_list->setOnRefresh(paging ? RefreshListView::Action([model] { return refresh(model); }) : nullptr);
    m_list->setOnLoadMore(paging ? RefreshListView::Action([model] { return loadMore(model); }) : nullptr);
    m_list->setFooterHidden(!paging);
    // The header cards while the content shows, with the total and summary as they are.
    const int headers = rows ? headerRows() : 0;
    // Rows are removed from the end or added until the count fits, not rebuilt. When the other
    // fees vanish, going from 2 to 1 removes the summary and leaves the total in place.
    if (m_headers->rowCount() > headers)
        m_headers->removeRows(headers, m_headers->rowCount() - headers);
    while (m_headers->rowCount() < headers)
        m_headers->appendRow(new QStandardItem);
    if (headers > 0) {
        setHeaderText(0, QStringLiteral("累计提现金额 ") + StringUtils::formatAmount(m_model->totalAmount()));
        if (headers > 1)
            setHeaderText(1, QStringLiteral("其他结算费用 提现成功 累计账单：") + summaryAmount());
    }
}

// Returns early on an unchanged text, so the header rows signal a change to the view only when
// there is one. The amounts are part of the text, so a new amount does reach the view.
void CashOutLogPage::setHeaderText(int row, const QString &text)
{
    QStandardItem *item = m_headers->item(row);
    if (item->data(Qt::DisplayRole).toString() == text)
        return;
    item->setData(text, Qt::DisplayRole);
    item->setData(text, Qt::AccessibleTextRole);
}

// Used for the header's text and for its painting, so both show the same figure.
QString CashOutLogPage::summaryAmount() const
{
    const std::optional<WithdrawBillOtherInfo> &other = m_model->otherInfo();
    return other ? StringUtils::plainNumber(other->amount) + QStringLiteral("元") : QString();
}

void CashOutLogPage::paintRow(QPainter &painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace cash_out_log_page;
    const QModelIndex source = m_rows->mapToSource(index);
    // The helpers change font, pen and brush, and the restore at the end keeps that from reaching
    // the next row.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (source.model() != m_headers) {
        paintCard(painter, cardBox(rect, false), CashOutLogModel::itemAt(source));
    } else if (source.row() == 0) {
        const QRect box = cardBox(rect, true);
        fillCard(painter, box, AppStyle::primary);
        // Caption and amount share this rectangle, one aligned to its top and the other to its
        // bottom.
        const QRect inner = box.adjusted(20, 16, -20, -16);
        painter.setPen(Qt::white);
        painter.setFont(AppStyle::font(14));
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("累计提现金额"));
        painter.setFont(AppStyle::font(26, true));
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, StringUtils::formatAmount(m_model->totalAmount()));
    } else if (const std::optional<WithdrawBillOtherInfo> &other = m_model->otherInfo()) {
        const QRect box = cardBox(rect, false);
        fillCard(painter, box, Qt::white);
        const QRect inner = box.adjusted(16, 12, -16, -12);
        // This title row is as high as its font needs plus 4, unlike the fixed kTopRow on the
        // withdrawal cards.
        const int top = QFontMetrics(AppStyle::font(15, true)).height() + 4;
        paintTopRow(painter, QRect(inner.left(), inner.top(), inner.width(), top), QStringLiteral("其他结算费用"),
            QStringLiteral("提现成功"), AppStyle::primary, true);
        painter.fillRect(QRect(inner.left(), inner.top() + top + 6, inner.width(), 1), AppStyle::rule);
        // Starts below the title row, with 6 before the rule, 1 for the rule and 6 after it.
        QRect line(inner.left(), inner.top() + top + 6 + 1 + 6, inner.width(), kLineHeight);
        paintLine(painter, line, QStringLiteral("累计账单："), summaryAmount());
        line.translate(0, kLineHeight + 6);
        paintLine(painter, line, QStringLiteral("更新时间："), other->time.value_or(QString()));
    }
    painter.restore();
}

// Paints what cardOf() returns from top to bottom. A change to a step here needs the same change
// in cardHeight(), or the contents no longer fit the row.
void CashOutLogPage::paintCard(QPainter &painter, const QRect &box, const WithdrawalBillInfo &withdrawal)
{
    using namespace cash_out_log_page;
    const Card card = cardOf(withdrawal);
    fillCard(painter, box, Qt::white);
    const QRect inner = box.adjusted(16, 12, -16, -12);
    paintTopRow(painter, QRect(inner.left(), inner.top(), inner.width(), kTopRow), card.title, card.status,
        card.statusColor, false);
    QRect line(inner.left(), inner.top() + kTopRow + 8, inner.width(), kLineHeight);
    for (const CardLine &one : card.lines) {
        paintLine(painter, line, one.label, one.value);
        line.translate(0, kLineHeight);
    }
    if (card.reason.isEmpty())
        return;
    // The loop has already moved on to the next free line, so only the extra gap of 6 is added.
    // With the line's height that makes the 32 which cardHeight() reserves for a reason.
    line.translate(0, 6);
    static const QPixmap alert
        = svgIcon(QStringLiteral(":/assets/images/icon_alert.svg"), QSize(kArrow, kArrow), std::nullopt, 2);
    painter.drawPixmap(QRect(line.left(), line.center().y() + 1 - kArrow / 2, kArrow, kArrow), alert);
    const QRect reason = line.adjusted(kArrow + 6, 0, 0, 0);
    painter.setFont(AppStyle::font(13));
    painter.setPen(QColor::fromRgba(0xFFFF4D4F));
    painter.drawText(reason, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(card.reason, Qt::ElideRight, reason.width()));
}

// Gathers the texts of a card in one place for both paintCard() and cardText(). Bill type "1" is
// titled as court fees and anything else as agent fees, and only the latter have the invoice line.
// The payment time appears only when it is filled in.
CashOutLogPage::Card CashOutLogPage::cardOf(const WithdrawalBillInfo &withdrawal)
{
    Card card;
    card.title = (withdrawal.billType == u"1" ? QStringLiteral("法院费用") : QStringLiteral("代理费用"))
        + QStringLiteral(":") + StringUtils::formatAmount(withdrawal.applyAmount) + QStringLiteral("元");
    card.status = convertBillCashStatusLabel(withdrawal.status);
    card.statusColor = convertBillCashStatusColor(withdrawal.status);
    if (withdrawal.billType != u"1")
        card.lines << CardLine { QStringLiteral("invoice"), QStringLiteral("发票邮寄状态："),
            withdrawal.invoiceStatus == u"1" ? QStringLiteral("平台已收票") : QStringLiteral("平台未收票") };
    card.lines << CardLine { QStringLiteral("applyTime"), QStringLiteral("提现时间："), withdrawal.applyTime };
    if (!withdrawal.repaymentTime.isEmpty())
        card.lines << CardLine { QStringLiteral("repaymentTime"), QStringLiteral("付款时间："), withdrawal.repaymentTime };
    card.reason = withdrawal.cancelRepaymentReason;
    return card;
}

// Joins title, status, lines and any reason with spaces, in the order in which they are painted.
QString CashOutLogPage::cardText(const WithdrawalBillInfo &withdrawal)
{
    const Card card = cardOf(withdrawal);
    QStringList spoken { card.title, card.status };
    for (const CardLine &line : card.lines)
        spoken << line.label + line.value;
    if (!card.reason.isEmpty())
        spoken << card.reason;
    return spoken.join(QLatin1Char(' '));
}

// Counts lines by the same conditions as cardOf(), so the two must change together. Type "1" with
// no payment time or reason has one line: 24 + 30 + 8 + 26 + 12 = 100. Another type with both has
// three: 24 + 30 + 8 + 78 + 32 + 12 = 184. The 24 is the inset above and below, the last 12 the
// gap under the card.
int CashOutLogPage::cardHeight(const WithdrawalBillInfo &withdrawal)
{
    using namespace cash_out_log_page;
    int lines = 1;
    if (withdrawal.billType != u"1")
        ++lines;
    if (!withdrawal.repaymentTime.isEmpty())
        ++lines;
    const int reason = withdrawal.cancelRepaymentReason.isEmpty() ? 0 : kLineHeight + 6;
    return 24 + 30 + 8 + lines * kLineHeight + reason + 12;
}

// Takes a row of the joined list. With two headers, row 1 is the summary and row 3 the second
// withdrawal, at index 1; with one header, row 1 is the first withdrawal.
void CashOutLogPage::openDetail(int row)
{
    const int headers = headerRows();
    // The total does not open anything, and a row past the end is ignored, which keeps the at()
    // below in range.
    if (row == 0 || row >= headers + m_model->list().size())
        return;
    QList<ExpenditureBill> bills;
    // For the summary the list stays empty, which makes the detail page load its bills itself. A
    // withdrawal's bills are copied, so the detail page does not depend on this model's list.
    if (row >= headers)
        bills = m_model->list().at(row - headers).billList;
    MinePanels::show(
        this, new CashOutLogDetailPage(std::move(bills)), QStringLiteral("提现记录"), DialogHelper::defaultWidthFlex);
}

#include "moc_cash_out_log_page.cpp"
