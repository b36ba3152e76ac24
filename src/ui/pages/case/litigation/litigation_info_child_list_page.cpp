/*
 * Shows a case's sub-cases as a grid of painted cards and opens the one chosen. The sub-cases are
 * turned into ready strings once, when the page is built; the view lays them out in cells sized
 * from its viewport, and the delegate paints a card inside its cell. Click, key and assistive
 * press end in the same callback, which takes the row, reads the case id from the model and pushes
 * the detail page. Painting, hit testing and reported rectangles share one rule for where the card
 * lies in its cell.
 */
#include "ui/pages/case/litigation/litigation_info_child_list_page.h"

#include "ui/access/item_button_accessible.h"
#include "ui/access/item_view_keys.h"
#include "ui/router/navigator.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace litigation_info_child_list {

constexpr int kPadding = 12;
constexpr int kLineGap = 2;
constexpr QSize kBadgeSize(66, 20);
constexpr int kBadgeGap = 10;
const QColor kLineColor = AppStyle::argb(0xFF999999);
const QColor kCardColor = AppStyle::argb(0xFFF7F8FA);
const QColor kBlue = AppStyle::argb(0xFF1890FF);

// Draws with the font the painter has and leaves its pen at the text colour, so paint() sets the
// font before and the pen for the lines after. The text is not shortened to the box.
void paintBadge(QPainter &painter, const QRect &box, const QString &text, const QColor &color, const QColor &fill)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(box), 9, 9);
    painter.fillPath(path, fill);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
}

// The grid: cells of one size in a wrapping flow; the cell width follows
// the width, so the columns are the width ÷ 360. A card's node is pressed
// as a click on it opens it (ItemViewAccessible).
class SubCaseListView final : public QListView, private ItemButtons
{
public:
    explicit SubCaseListView(std::function<void(int)> open)
        : m_open(std::move(open))
        , m_keys(ItemViewKeys::of(this))
    {
        setObjectName(QStringLiteral("subCaseGrid"));
        // Named as the pane's tab, so a reader knows the list it is in.
        setAccessibleName(QStringLiteral("子案件列表"));
        setViewMode(QListView::ListMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        // One size hint then serves for the whole list, which holds because sizeHint() ignores the
        // index.
        setUniformItemSizes(true);
        setMovement(QListView::Static);
        // The current index still moves with the arrow keys without a selection, and the focus
        // ring in paint() goes by it.
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Without tracking, moves arrive only while a button is held, and the hand cursor would
        // not follow the pointer over the cards.
        setMouseTracking(true);
        // The white card behind shows through.
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }

    void setModel(QAbstractItemModel *model) override
    {
        // The base class takes the model first: itemButton() turns away indexes that are not of
        // model(), so the new model has to be in place before the accessibility side asks.
        QListView::setModel(model);
        ItemViewAccessible::install(this, this, this);
    }

    int columns() const { return adaptiveColumnCount(viewport()->width(), LitigationInfoChildListPage::kCardWidth); }
    QPersistentModelIndex pressed() const { return m_pressed; }
    // As on the card grids: the ring shows once a key moved or pressed the
    // current card, until the mouse presses.
    bool ringShown() const { return m_keys->ringShown(); }

protected:
    // The viewport's width changes with the view's and with the scroll bar.
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            // A cell starts with its own left gap, so one gap is taken off the width to leave the
            // same at the right edge. A viewport of 1100 with 3 columns gives (1100 - 20) / 3 =
            // 360 per cell, 340 of it card, and the last card ends at 1080. Rounding down keeps
            // the columns within the width. The division needs columns() to be at least 1.
            const int cell = std::max(1, (viewport()->width() - LitigationInfoChildListPage::kGap) / columns());
            setGridSize(QSize(cell, LitigationInfoChildListPage::kCardHeight + LitigationInfoChildListPage::kGap));
        }
        return QListView::viewportEvent(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = cardAt(event->position().toPoint());
        // A press of another button drops the remembered card, so the release that follows opens
        // nothing.
        if (event->button() != Qt::LeftButton)
            m_pressed = QPersistentModelIndex();
        update(m_pressed);
        QListView::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Taken and cleared in one step, so no pressed card is left behind when m_open runs.
        const QPersistentModelIndex pressed = std::exchange(m_pressed, QPersistentModelIndex());
        update(pressed);
        QListView::mouseReleaseEvent(event);
        // Press and release must meet on the same card: pressed on row 2 and let go on row 3 or in
        // a gap opens nothing. The validity test is needed because a press and a release both in
        // gaps give two invalid indexes, which compare equal and would open row -1.
        if (event->button() == Qt::LeftButton && pressed.isValid() && cardAt(event->position().toPoint()) == pressed)
            m_open(pressed.row());
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // The second click of a double click opens nothing.
        QListView::mouseDoubleClickEvent(event);
        // Cleared after the base call, since QAbstractItemView can pass a double click on to
        // mousePressEvent(), which would set the card again. The release still to come then finds
        // no pressed card.
        m_pressed = QPersistentModelIndex();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        QListView::mouseMoveEvent(event);
        viewport()->setCursor(cardAt(event->position().toPoint()).isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const QModelIndex current = currentIndex();
        const int key = event->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        // Told of the key before it is acted on, so the ring's state also follows the keys that
        // open a card and return early below.
        m_keys->keyPressed(event);
        if (current.isValid() && event->modifiers() == Qt::NoModifier && enter) {
            m_open(current.row());
            return;
        }
        QListView::keyPressEvent(event);
    }

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        // Told where the keys tell it: after the list as the focus comes in.
        QAbstractItemView::currentChanged(current, previous);
        m_keys->tellMove();
    }

private:
    // The card at a point of the viewport: the cell's gaps are no card.
    QModelIndex cardAt(QPoint at) const
    {
        const QModelIndex index = indexAt(at);
        return index.isValid() && SubCaseDelegate::cardIn(visualRect(index)).contains(at) ? index : QModelIndex();
    }

    std::optional<ItemButtons::State> itemButton(const QModelIndex &index, int button) const override
    {
        // A card has the one button kItem. An index of another model has no place in this view, so
        // it is refused like an invalid one.
        if (button != kItem || !index.isValid() || index.model() != model())
            return std::nullopt;
        return ItemButtons::State { QString(), SubCaseDelegate::cardIn(visualRect(index)) };
    }
    bool isKeyOn(const QModelIndex &, int button) const override { return button == kItem; }
    void pressItemButton(const QModelIndex &index, int button) override
    {
        // Opens as a click does but without the press and release pair, so m_pressed is left
        // alone.
        if (button == kItem && index.isValid())
            m_open(index.row());
    }

    std::function<void(int)> m_open;
    // The card the left button went down on, invalid otherwise. Being persistent, it turns invalid
    // by itself if its row goes away.
    QPersistentModelIndex m_pressed;
    ItemViewKeys *m_keys;
};

} // namespace litigation_info_child_list

// The strings are made here and not touched again, so data() merely looks them up while painting.
// A missing name or address leaves its label with nothing after it, which keeps the four lines in
// their places.
SubCaseModel::SubCaseModel(const QList<CaseInfo> &subCases, QObject *parent)
    : QAbstractListModel(parent)
{
    const QChar colon(0xFF1A);
    m_cards.reserve(subCases.size());
    for (const CaseInfo &subCase : subCases) {
        Card card;
        card.lines = { QStringLiteral("债权人") + colon + subCase.partyACoName.value_or(QString()),
            QStringLiteral("债务人") + colon + subCase.debtorName.value_or(QString()),
            QStringLiteral("管辖地址") + colon + subCase.debtorDomicileArea.value_or(QString()),
            QStringLiteral("起诉金额") + colon + StringUtils::plainNumber(subCase.sueAmount) + QStringLiteral("元") };
        // The status has to come first: paint() gives the first badge the blue look and the second
        // the warning look by position.
        card.badges = { getLitigationStatusDescription(subCase.litigationStatus) };
        if (subCase.isRepayment)
            card.badges << QStringLiteral("待还款");
        card.caseId = subCase.caseId.value_or(QString());
        m_cards.append(card);
    }
}

int SubCaseModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so an item has no children of its own.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant SubCaseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const Card &card = m_cards.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return card.lines.join(QStringLiteral("，"));
    case Qt::AccessibleDescriptionRole:
        return card.badges.join(QStringLiteral("，"));
    case Qt::ToolTipRole:
        // Holds the lines whole, where paint() shortens those too wide for the card.
        return card.lines.join(u'\n');
    case LinesRole:
        return card.lines;
    case BadgesRole:
        return card.badges;
    case CaseIdRole:
        return card.caseId;
    default:
        return {};
    }
}

SubCaseDelegate::SubCaseDelegate(QListView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

QRect SubCaseDelegate::cardIn(const QRect &cell)
{
    // The gap is cut from the left and the bottom of the cell. A cell at (360, 0) of 360 by 118
    // gives a card at (380, 0) of 340 by 98.
    const int gap = LitigationInfoChildListPage::kGap;
    return QRect(cell.left() + gap, cell.top(), cell.width() - gap, LitigationInfoChildListPage::kCardHeight);
}

QSize SubCaseDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // An item as large as the grid cell makes visualRect() and option.rect the whole cell, which
    // is what cardIn() expects.
    return m_view->gridSize();
}

void SubCaseDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace litigation_info_child_list;
    const QRect rect = cardIn(option.rect);
    const QStringList lines = index.data(SubCaseModel::LinesRole).toStringList();
    const QStringList badges = index.data(SubCaseModel::BadgesRole).toStringList();
    // The cast holds only for a delegate made with a SubCaseListView, as the page's constructor
    // does; another QListView would be undefined behaviour.
    const auto *view = static_cast<const SubCaseListView *>(m_view);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect), 5, 5);
    painter->fillPath(card, view->pressed() == index ? kCardColor.darker(104) : kCardColor);
    if ((option.state & QStyle::State_HasFocus) && m_view->hasFocus() && view->ringShown()) {
        painter->setPen(QPen(AppStyle::primary, 1));
        painter->drawPath(card);
    }

    const QRect inner = rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The + 1 is there because QRect::right() is the last pixel inside. A card at (20, 0) of 340
    // by 98 has its inside from 32 to 347, so the badge runs from 282 to 347.
    QRect badge(QPoint(inner.right() - kBadgeSize.width() + 1, inner.top()), kBadgeSize);
    painter->setFont(AppStyle::font(11));
    if (!badges.isEmpty())
        paintBadge(*painter, badge, badges.first(), kBlue, QColor(kBlue.red(), kBlue.green(), kBlue.blue(), 26));
    if (badges.size() > 1) {
        badge.translate(0, kBadgeSize.height() + kBadgeGap);
        paintBadge(*painter, badge, badges.at(1), returnTextColor(StatusButtonType::warning),
            returnBgColor(StatusButtonType::warning));
    }

    const QFont lineFont = AppStyle::font(12);
    painter->setFont(lineFont);
    painter->setPen(kLineColor);
    const QFontMetrics metrics(lineFont);
    // Keeps the lines clear of the badges: an inside of 316 leaves 316 - 66 - 10 = 240 for text.
    // On a very narrow card it stops at 0 instead of going negative.
    const int textWidth = std::max(0, inner.width() - kBadgeSize.width() - kBadgeGap);
    int top = inner.top();
    // The four lines have to fit the 74 inside the padding: at a height of 16 they take 4 × 16 + 3
    // × 2 = 70. A larger font needs a higher card.
    for (const QString &line : lines) {
        const QRect box(inner.left(), top, textWidth, metrics.height());
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(line, Qt::ElideRight, textWidth));
        top += metrics.height() + kLineGap;
    }
    painter->restore();
}

LitigationInfoChildListPage::LitigationInfoChildListPage(const QList<CaseInfo> &subCases, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LitigationInfoChildListPage"));
    auto *column = new QVBoxLayout(this);
    // Above the grid; below, the last line's gap.
    column->setContentsMargins(0, kGap, 0, 0);
    m_model = new SubCaseModel(subCases, this);
    m_view = new litigation_info_child_list::SubCaseListView([this](int item) {
        const QString caseId = m_model->index(item).data(SubCaseModel::CaseIdRole).toString();
        // Looked up at each opening, so the page can be built before it stands under a navigator.
        // With none found, opening a card does nothing.
        if (Navigator *navigator = Navigator::of(this))
            startDetached(navigator->pushNamed(QStringLiteral("litigationCaseDetailReadOnly"), caseId));
    });
    // setItemDelegate() takes no ownership; the delegate is freed with the view because the view
    // is its parent.
    m_view->setItemDelegate(new SubCaseDelegate(m_view));
    m_view->setModel(m_model);
    column->addWidget(m_view);
}

int LitigationInfoChildListPage::itemCount() const
{
    return m_model->rowCount();
}

int LitigationInfoChildListPage::columnCount() const
{
    return static_cast<const litigation_info_child_list::SubCaseListView *>(m_view)->columns();
}

QRect LitigationInfoChildListPage::cardRect(int item) const
{
    const QRect cell = m_view->visualRect(m_model->index(item));
    // An item out of range has an empty cell, and cardIn() would turn that into a rectangle 98
    // high with a negative width, so it is kept out.
    return cell.isValid() ? SubCaseDelegate::cardIn(cell) : QRect();
}

QStringList LitigationInfoChildListPage::lines(int item) const
{
    return m_model->index(item).data(SubCaseModel::LinesRole).toStringList();
}

#include "moc_litigation_info_child_list_page.cpp"
