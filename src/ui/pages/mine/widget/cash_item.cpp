/*
 * Shows bills grouped under foldable headers in a single flat list. GroupRows maps flat rows to a
 * group and a child, and RowDelegate calls back here for heights, painting and buttons. The bills
 * stay with the owner: m_groups() is called anew at each use and returns a reference to the live
 * list, so indexes are checked against it before most reads. Presses end in tapRow, which reports
 * to the owner's callbacks. The round check box and the binding of the empty, error and retry
 * states complete the page.
 */
#include "ui/pages/mine/widget/cash_item.h"

#include "ui/access/press_action.h"
#include "ui/pages/mine/view_data/cost_type.h"
#include "ui/pages/mine/widget/group_rows.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "ui/widgets/svg_icon.h"
#include "util/text_util.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace cash_item {

// Heights are shared by height() and the painting code, so a change moves both. A court header
// takes 52 + 20 = 72 below the group gap, any other header 52.
constexpr int kHeaderHeight = 52;
constexpr int kProjectLine = 20;
constexpr int kBillHeight = 100;
const QColor kGround = QColor::fromRgba(0xFFF5F5F5);
const QColor kLineGround = QColor::fromRgba(0xFFF7F8FA);

const QPixmap &arrow(bool open)
{
    // Built at the first call and then reused for every header, so no SVG is rendered during
    // repaints. Being local statics, they also wait until the application object exists, which
    // QPixmap requires.
    static const QPixmap down
        = svgIcon(QStringLiteral(":/assets/images/icon_arrow_down.svg"), QSize(14, 14), AppStyle::secondaryText, 2);
    static const QPixmap right
        = svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::secondaryText, 2);
    return open ? down : right;
}

// Used for the painted sum and the row's text, so both read alike.
QString amountText(double yuan)
{
    return StringUtils::formatAmount(yuan) + QStringLiteral("元");
}

} // namespace cash_item

CashOutItem::CashOutItem(RefreshListView *view, Groups groups, bool checkable, BillType billType, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_groups(std::move(groups))
    , m_checkable(checkable)
    , m_billType(billType)
{
    // These functions are given by position: group count, bills per group, open state, text, tick.
    // They look the groups up on each call instead of holding a copy, so they see the owner's
    // current data.
    GroupRows::Source source {
        [this] { return int(m_groups().size()); },
        [this](int group) { return int(m_groups().at(group).billList.size()); },
        [this](int group) { return m_groups().at(group).isExpanded; },
        [this](GroupRows::Row row) { return textOf(row); },
        [this](GroupRows::Row row) { return tickOf(row); },
    };
    m_rows = new GroupRows(std::move(source), this);
    m_list = RowDelegate::newList(m_rows);
    RowDelegate::Options rows;
    rows.height = [this](const QModelIndex &index, int) { return height(index); };
    rows.paint = [this](QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) {
        paint(painter, rect, index, pressed);
    };
    rows.buttons = [this](const QModelIndex &index, const QRect &rect) {
        const GroupRows::Row target = GroupRows::at(index);
        const QList<WithdrawalBillInfo> &groups = m_groups();
        // An index may stem from rows laid out before the groups changed; such a row simply gets
        // no button.
        if (target.group < 0 || target.group >= groups.size())
            return QList<RowDelegate::Button>();
        const WithdrawalBillInfo &group = groups.at(target.group);
        const int row = index.row();
        RowDelegate::Button button;
        if (target.isHeader()) {
            // The arrow of the header, which folds the group wherever it is clicked.
            button.name = group.isExpanded ? QStringLiteral("收起") : QStringLiteral("展开");
            // Starts below the gap, which belongs to the row but not to the visible tile. The area
            // spans 8 to 38 from the left, around the arrow painted at 16 to 30.
            button.rect = QRect(rect.left() + 8, rect.top() + kGroupGap, 30, cash_item::kHeaderHeight);
        } else if (m_checkable && target.child < group.billList.size()) {
            // The same insets as in paintBill. The area is 32 wide from 8 inside the card, while
            // the tick is 20 wide from 14, which leaves 6 on either side to hit.
            const QRect card = rect.adjusted(16, 4, -16, -4);
            button.name = QStringLiteral("选择");
            button.checked = group.billList.at(target.child).isChecked;
            button.rect = QRect(card.left() + 8, card.top(), 32, card.height());
        } else {
            return QList<RowDelegate::Button>();
        }
        // The button may outlive this object, so the press tests the guarded pointer before using
        // it.
        button.press = [self = LivePage<CashOutItem>(this), row] {
            if (self)
                self->tapRow(row);
        };
        return QList<RowDelegate::Button> { button };
    };
    rows.onPress = [this](const QModelIndex &index) { tapRow(index.row()); };
    // paint() draws the frame of the marked row itself.
    rows.ownKeysMark = true;
    m_delegate = new RowDelegate(m_list, rows);
    m_view->setView(m_list);
    m_rows->reset();
}

void CashOutItem::rebuild()
{
    // To be called after the owner has changed the groups; reading live data alone does not adjust
    // the number of rows.
    m_rows->follow();
}

int CashOutItem::rowCount() const
{
    return m_rows->rowCount();
}

int CashOutItem::markedRow() const
{
    const QModelIndex current = m_list->currentIndex();
    // A current row is not necessarily a marked one, so -1 is also answered while the list has a
    // current index that the delegate does not mark.
    return m_delegate->marks(current) ? current.row() : -1;
}

int CashOutItem::rowOf(int group, int bill) const
{
    return m_rows->rowOf(group, bill);
}

// The one path for mouse, button and key presses that arrive as a row number. A header asks for
// the opposite of its open state; a bill asks for the opposite of its tick, and does nothing in a
// list that is not checkable or has no callback. Rows out of range are ignored.
void CashOutItem::tapRow(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const GroupRows::Row target = m_rows->at(row);
    QList<WithdrawalBillInfo> &groups = m_groups();
    if (target.group < 0 || target.group >= groups.size())
        return;
    if (target.isHeader()) {
        const bool expanded = !groups.at(target.group).isExpanded;
        // With a callback the owner decides and stores the new state, and nothing is changed here.
        // Without one, the flag is written straight into the owner's list and the rows are
        // adjusted at once.
        if (m_onGroupExpanded) {
            m_onGroupExpanded(expanded, target.group);
        } else {
            groups[target.group].isExpanded = expanded;
            m_rows->follow();
        }
        return;
    }
    if (!m_checkable || !m_onBillChecked)
        return;
    const bool selected = !groups.at(target.group).billList.at(target.child).isChecked;
    m_onBillChecked(selected, target.group, target.child);
    // The tick itself is set by the callback, not here, so the row is refreshed only afterwards.
    // Its number is looked up again because the callback may have changed which groups are open.
    m_rows->rowChanged(rowOf(target.group, target.child));
}

QString CashOutItem::rowText(int row) const
{
    if (row < 0 || row >= m_rows->rowCount())
        return {};
    return textOf(m_rows->at(row));
}

// Gives the row in words, including what the drawing shows by an arrow: an open group of payer A
// reads "A，已展开". Court bills add the project name, matching the extra header line. A row that no
// longer has data gives an empty text.
QString CashOutItem::textOf(GroupRows::Row target) const
{
    const QList<WithdrawalBillInfo> &groups = m_groups();
    if (target.group < 0 || target.group >= groups.size())
        return {};
    const WithdrawalBillInfo &group = groups.at(target.group);
    if (target.isHeader()) {
        QString text = group.payerCoName.trimmed();
        if (m_billType == BillType::court)
            text += QLatin1Char(' ') + group.projectName;
        return text + (group.isExpanded ? QStringLiteral("，已展开") : QStringLiteral("，已收起"));
    }
    if (target.child >= group.billList.size())
        return {};
    const ExpenditureBill &bill = group.billList.at(target.child);
    return QStringLiteral("被告姓名：") + bill.debtorName + QStringLiteral(" 案件状态：") + bill.costName
        + QStringLiteral(" 费用类型：") + convertBillSubTypeLabel(bill.billType, bill.subBillType) + QLatin1Char(' ')
        + cash_item::amountText(bill.payableAmount);
}

// No value means that the row has no tick at all; false means an unticked bill. Headers and lists
// without checking therefore give no value.
std::optional<bool> CashOutItem::tickOf(GroupRows::Row target) const
{
    const QList<WithdrawalBillInfo> &groups = m_groups();
    if (!m_checkable || target.isHeader() || target.group < 0 || target.group >= groups.size()
        || target.child >= groups.at(target.group).billList.size())
        return std::nullopt;
    return groups.at(target.group).billList.at(target.child).isChecked;
}

int CashOutItem::height(const QModelIndex &index) const
{
    if (!GroupRows::at(index).isHeader())
        return cash_item::kBillHeight;
    // The gap above a group is part of its header row, as the list has no separate spacer rows.
    return CashOutItem::kGroupGap + cash_item::kHeaderHeight
        + (m_billType == BillType::court ? cash_item::kProjectLine : 0);
}

void CashOutItem::paint(QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) const
{
    const GroupRows::Row target = GroupRows::at(index);
    const QList<WithdrawalBillInfo> &groups = m_groups();
    if (target.group < 0 || target.group >= groups.size())
        return;
    const WithdrawalBillInfo &group = groups.at(target.group);
    painter.setRenderHint(QPainter::Antialiasing);
    if (target.isHeader())
        paintHeader(painter, rect, group, pressed);
    else if (target.child < group.billList.size())
        paintBill(painter, rect, group.billList.at(target.child));
    // Drawn last so the row's own background cannot cover the frame.
    if (m_delegate->marks(index)) {
        // Where the keys are: around the header's tile, or the bill's card.
        const QRectF around = target.isHeader() ? QRectF(rect.adjusted(2, kGroupGap + 2, -2, -2))
                                                : QRectF(rect).adjusted(14, 2, -14, -2);
        painter.setPen(QPen(AppStyle::primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(around.adjusted(1, 1, -1, -1), 6, 6);
    }
}

void CashOutItem::paintHeader(QPainter &painter, const QRect &rect, const WithdrawalBillInfo &group, bool pressed) const
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), kGroupGap), cash_item::kGround);
    // Only the tile below the gap takes the pressed colour; the gap keeps the page's ground.
    const QRect tile = rect.adjusted(0, kGroupGap, 0, 0);
    painter.fillRect(tile, pressed ? AppStyle::selectedGround : QColor(Qt::white));
    const QPixmap &icon = cash_item::arrow(group.isExpanded);
    // (52 - 14) / 2 puts the arrow 19 below the tile's top. The header height is used, not the
    // tile's, so the arrow stays level with the title when a project line follows.
    const int iconTop = tile.top() + (cash_item::kHeaderHeight - 14) / 2;
    painter.drawPixmap(QRect(tile.left() + 16, iconTop, 14, 14), icon);
    const int textLeft = tile.left() + 40;
    painter.setPen(Qt::black);
    painter.setFont(AppStyle::font(15, true));
    const QRect title(textLeft, tile.top(), tile.width() - textLeft - 16, cash_item::kHeaderHeight);
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(group.payerCoName.trimmed(), Qt::ElideRight, title.width()));
    if (m_billType == BillType::court) {
        painter.setPen(AppStyle::secondaryText);
        painter.setFont(AppStyle::font(12));
        // Begins 12 above the end of the title area: 40 to 60 within a court tile 72 high, close
        // under the vertically centred title.
        const QRect project(
            textLeft, tile.top() + cash_item::kHeaderHeight - 12, title.width(), cash_item::kProjectLine);
        painter.drawText(project, Qt::AlignTop | Qt::AlignLeft,
            painter.fontMetrics().elidedText(group.projectName, Qt::ElideRight, project.width()));
    }
}

void CashOutItem::paintBill(QPainter &painter, const QRect &rect, const ExpenditureBill &bill) const
{
    painter.fillRect(rect, Qt::white);
    const QRectF card = QRectF(rect).adjusted(16, 4, -16, -4);
    QPainterPath path;
    path.addRoundedRect(card, 6, 6);
    painter.fillPath(path, cash_item::kLineGround);
    qreal left = card.left() + 14;
    if (m_checkable) {
        RoundCheckBox::paintTick(painter, QRectF(left, card.center().y() - 10, 20, 20), bill.isChecked);
        // Moves the texts from 14 to 48 inside the card: 20 for the tick and 14 of space.
        left += 34;
    }
    const QString amount = cash_item::amountText(bill.payableAmount);
    painter.setFont(AppStyle::font(15, true));
    // Measured while the bold 15 font is set, since the width depends on it. The sum is never
    // shortened; the values on the left give way instead.
    const int amountWidth = painter.fontMetrics().horizontalAdvance(amount);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(card.right() - 14 - amountWidth, card.top(), amountWidth, card.height()),
        Qt::AlignVCenter | Qt::AlignRight, amount);
    const QString labels[3]
        = { QStringLiteral("被告姓名："), QStringLiteral("案件状态："), QStringLiteral("费用类型：") };
    const QString values[3]
        = { bill.debtorName, bill.costName, convertBillSubTypeLabel(bill.billType, bill.subBillType) };
    painter.setFont(AppStyle::font(13));
    // All three labels have five full-width characters, so the first one's width serves for the
    // whole column.
    const int labelWidth = painter.fontMetrics().horizontalAdvance(labels[0]);
    const qreal lineHeight = 24;
    // In a row of 100 the card is 92 high; three lines of 24 take 72, leaving 10 above and below.
    const qreal top = card.top() + (card.height() - 3 * lineHeight) / 2;
    // What remains between label and sum, less a gap of 12. With a row 400 wide, a tick, a label
    // of 65 and a sum of 80, this is 384 - 14 - 80 - 12 - (64 + 65) = 149. A very wide sum can
    // make it negative, hence the limit to 0 where it is used.
    const qreal valueWidth = card.right() - 14 - amountWidth - 12 - (left + labelWidth);
    for (int i = 0; i < 3; ++i) {
        const QRectF line(left, top + i * lineHeight, labelWidth, lineHeight);
        painter.setPen(AppStyle::secondaryText);
        painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft, labels[i]);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left + labelWidth, line.top(), std::max<qreal>(0, valueWidth), lineHeight),
            Qt::AlignVCenter | Qt::AlignLeft,
            painter.fontMetrics().elidedText(values[i], Qt::ElideRight, int(std::max<qreal>(0, valueWidth))));
    }
}

RoundCheckBox::RoundCheckBox(const QString &name, QWidget *parent)
    : QAbstractButton(parent)
{
    // A reader reads the text as its name and the tick as its state, told
    // as it changes; the name stays.
    setText(name);
    setCheckable(true);
    PressAction::markCheck(this);
    setCursor(Qt::PointingHandCursor);
}

// Shared by the real button and the bill rows, so both ticks look the same. The painter belongs to
// the caller, so its pen, brush and hints are saved first and put back at the end.
void RoundCheckBox::paintTick(QPainter &painter, const QRectF &box, bool checked)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = box.adjusted(1, 1, -1, -1);
    if (checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppStyle::primary);
        painter.drawEllipse(circle);
        QPen pen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal w = circle.width();
        // The corners are fractions of the circle's width, so the tick scales with the box. In a
        // box of 20 the circle is 18 wide and the points lie near (4.9, 9.4), (7.9, 12.2) and
        // (13.3, 6.5). One width serves both directions, which assumes a square box.
        const QPointF points[3] = { circle.topLeft() + QPointF(w * 0.27, w * 0.52),
            circle.topLeft() + QPointF(w * 0.44, w * 0.68), circle.topLeft() + QPointF(w * 0.74, w * 0.36) };
        painter.drawPolyline(points, 3);
    } else {
        painter.setPen(QPen(QColor::fromRgba(0xFFCCCCCC), 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
    }
    painter.restore();
}

void RoundCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The largest centred square: a button of 40 by 20 draws a 20 wide circle starting at x = 10.
    const qreal side = std::min(width(), height());
    paintTick(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), isChecked());
}

// Connects a model's load states to the list view: the switch chooses the state widget and the
// view displays it. The view is also the parent of the returned switch, so it is deleted with the
// view and the captured pointer stays valid for it.
ViewStateSwitch *bindBillListStates(RefreshListView *view, const BaseModel *model, std::function<bool()> hasRows,
    const QString &emptyText, std::function<void()> retry)
{
    ViewStateOptions options;
    options.retry = std::move(retry);
    options.hasContent = std::move(hasRows);
    // The text is captured by value because the widget is made later, when the caller's string may
    // be gone.
    options.empty = [emptyText] { return new ViewStateEmptyWidget(emptyText); };
    return new ViewStateSwitch(
        model, [view](QWidget *state) { view->setStateView(state); }, std::move(options), view);
}

#include "moc_cash_item.cpp"
