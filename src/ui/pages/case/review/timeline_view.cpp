/*
 * Shows a case's steps as a list whose entries unfold to a detail widget. The model keeps no
 * entries but asks its source for them and for the open state, so a change in the source needs a
 * reload(). Mouse, keys and accessibility presses end in toggle(), which opens or closes the
 * detail as a persistent editor and flips the open state. The delegate paints the entries and
 * works out where header and detail lie, and hit testing and editor placement use the same
 * geometry. Entries already open get their detail as layout or scrolling brings them into view.
 */
#include "ui/pages/case/review/timeline_view.h"

#include "ui/access/item_view_keys.h"
#include "ui/access/reader_states.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/svg_icon.h"

#include <QAccessible>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace timeline_view {

// Has to match the 16 by 16 at which timelineChevron() draws the icon, since paint() centres the
// icon and places the action text by it.
constexpr int kChevron = 16;
constexpr int kBadgeMinWidth = 54;
constexpr int kBadgeHeight = 18;
constexpr qreal kBadgeFont = 10;

// Its time, action and review, those it has; whether it is open is its
// node's state.
QString accessibleText(const TimelineEntry &entry)
{
    QStringList parts { entry.time, entry.action };
    if (entry.review)
        parts << caseReviewStatusLabel(*entry.review);
    // An empty part would leave a bare separator: without a time, the text starts with the action
    // instead of with a comma.
    parts.removeAll(QString());
    return parts.join(u'，');
}

} // namespace timeline_view

QPixmap timelineChevron(bool down, qreal dpr)
{
    // Drawn once per pixel ratio: a timeline paints one per entry.
    static QHash<QString, QPixmap> drawn;
    const QString name = down ? QStringLiteral("icon_arrow_down") : QStringLiteral("icon_arrow_right");
    const QString key = name + u'@' + QString::number(dpr);
    auto found = drawn.constFind(key);
    if (found == drawn.cend())
        found = drawn.insert(key,
            svgIcon(QStringLiteral(":/assets/images/") + name + QStringLiteral(".svg"), QSize(16, 16),
                AppStyle::secondaryText, dpr));
    return *found;
}

TimelineModel::TimelineModel(Source source, QObject *parent)
    : QAbstractListModel(parent)
    , m_source(std::move(source))
{
}

int TimelineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_source.count();
}

QVariant TimelineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == ExpandedRole)
        return m_source.isExpanded(index.row());
    const TimelineEntry entry = m_source.entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case ActionRole:
        return entry.action;
    case Qt::AccessibleTextRole:
        return timeline_view::accessibleText(entry);
    case TimeRole:
        return entry.time;
    case ReviewRole:
        // An invalid variant, not a number, stands for no review; paint() leaves the badge out by
        // it.
        return entry.review ? QVariant(int(*entry.review)) : QVariant();
    default:
        return {};
    }
}

// Only the open state can be written. It is kept by the source, and dataChanged makes the view
// measure the row again.
bool TimelineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != ExpandedRole || !index.isValid() || index.row() >= rowCount())
        return false;
    m_source.setExpanded(index.row(), value.toBool());
    Q_EMIT dataChanged(index, index, { ExpandedRole });
    return true;
}

Qt::ItemFlags TimelineModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

// Nothing happens between the two calls because the rows live in the source; the reset makes the
// view read them anew and runs forgetDetails().
void TimelineModel::reload()
{
    beginResetModel();
    endResetModel();
}

TimelineView::TimelineView(TimelineModel *model, Options options, QWidget *parent)
    : QTreeView(parent)
    , m_model(model)
    , m_options(std::move(options))
    , m_keys(ItemViewKeys::of(this))
{
    setObjectName(QStringLiteral("timeline"));
    // Every case timeline is shown as the case's 状态跟踪.
    setAccessibleName(QStringLiteral("状态跟踪"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // Unfolding is the model's ExpandedRole and a persistent editor, not tree branches, so the
    // tree's own expanding is off.
    setItemsExpandable(false);
    setIndentation(0);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    // By the pixel, since an open entry can be taller than the view and stepping by rows would
    // skip part of it.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAllColumnsShowFocus(true);
    // The card behind shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // headerRect() and detailRect() cast the delegate to TimelineDelegate unchecked, so no other
    // kind may be set on this view.
    setItemDelegate(new TimelineDelegate(this));
    setModel(model);
    header()->setStretchLastSection(true);
    connect(model, &QAbstractItemModel::modelReset, this, &TimelineView::forgetDetails);
    ItemViewAccessible::install(this, this, this);
}

int TimelineView::entryCount() const
{
    return m_model->rowCount();
}

// The order matters: first the detail, then the open state, the geometry of the details, the
// scrolling, and last the news to a screen reader. A row out of range is ignored.
void TimelineView::toggle(int row)
{
    if (row < 0 || row >= entryCount())
        return;
    const QModelIndex index = m_model->index(row);
    const bool expanded = !index.data(TimelineModel::ExpandedRole).toBool();
    // The detail is made first, so that the row measures with it.
    if (expanded) {
        openPersistentEditor(index);
        m_details.append(index);
    } else {
        closePersistentEditor(index);
        m_details.removeAll(QPersistentModelIndex(index));
    }
    m_model->setData(index, expanded, TimelineModel::ExpandedRole);
    // The rows below moved: so do their details.
    updateEditorGeometries();
    // An entry opened near the bottom would unfold out of sight: it comes
    // into view, its head first where it is taller than the view.
    if (expanded)
        scrollTo(index, EnsureVisible);
    // The node is only looked up while accessibility is in use; without one there is nobody to
    // tell.
    QAccessibleInterface *node = QAccessible::isActive() ? ItemViewAccessible::itemNode(this, index) : nullptr;
    if (!node)
        return;
    ReaderStates::tellExpanded(node);
    // The detail came or went, and with it the entry's description.
    QAccessibleEvent described(node, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

QRect TimelineView::headerRect(int row) const
{
    const QRect rect = visualRect(m_model->index(row));
    if (rect.isEmpty())
        return {};
    return static_cast<TimelineDelegate *>(itemDelegate())->headerIn(rect, row);
}

QRect TimelineView::detailRect(int row) const
{
    const QModelIndex index = m_model->index(row);
    const QRect rect = visualRect(index);
    if (rect.isEmpty() || !index.data(TimelineModel::ExpandedRole).toBool())
        return {};
    return static_cast<TimelineDelegate *>(itemDelegate())->detailIn(rect, row);
}

// indexWidget() also answers persistent editors, so this is null for a closed entry and for an
// open one whose detail is not made yet or was let go.
QWidget *TimelineView::detail(int row) const
{
    return row >= 0 && row < entryCount() ? indexWidget(m_model->index(row)) : nullptr;
}

// Must stay the same sum as in headerIn(), or a detail is built for another width than it is
// given. A row of 400 with timeWidth 80, timeGap 10 and paddingRight 16 leaves 294 less
// kStepIndent.
int TimelineView::detailWidth(int rowWidth) const
{
    return rowWidth - m_options.timeWidth - m_options.timeGap - kStepIndent - m_options.paddingRight;
}

bool TimelineView::ringShown() const
{
    return m_keys->rings(currentIndex());
}

// An entry has one button, kItem, and its area is the header; the detail below is left to its own
// widget.
std::optional<ItemButtons::State> TimelineView::itemButton(const QModelIndex &index, int button) const
{
    if (button != kItem || !index.isValid() || index.model() != m_model)
        return std::nullopt;
    ItemButtons::State header;
    header.rect = headerRect(index.row());
    return header;
}

std::optional<bool> TimelineView::isItemExpanded(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != m_model)
        return std::nullopt;
    return index.data(TimelineModel::ExpandedRole).toBool();
}

void TimelineView::pressItemButton(const QModelIndex &index, int button)
{
    if (button == kItem && index.isValid())
        toggle(index.row());
}

QWidget *TimelineView::itemWidget(const QModelIndex &index) const
{
    return index.isValid() ? detail(index.row()) : nullptr;
}

void TimelineView::reload()
{
    m_model->reload();
}

void TimelineView::forgetDetails()
{
    // A row number kept from before the reset could name another entry at release.
    m_pressed = -1;
    m_details.clear();
}

// Runs after the view's geometry updates and after scrolling. First it makes missing details for
// open rows in view, then, if the options ask for it, lets far ones go.
void TimelineView::openDetailsInView()
{
    // Entries unfolded before they came into view get their detail as they come.
    const int bottom = viewport()->height();
    bool opened = false;
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
        if (visualRect(index).top() >= bottom)
            break;
        if (index.data(TimelineModel::ExpandedRole).toBool() && !indexWidget(index)) {
            openPersistentEditor(index);
            m_details.append(index);
            // Measured again with its detail.
            QTreeView::dataChanged(index, index, {});
            opened = true;
        }
    }
    if (m_options.detailsLeaveWithView) {
        // Details far off show go; their rows keep their heights.
        const int height = viewport()->height();
        // Backwards, so that a removal does not shift the entries still to be checked.
        for (qsizetype i = m_details.size() - 1; i >= 0; --i) {
            const QPersistentModelIndex index = m_details.at(i);
            const QRect rect = visualRect(index);
            // Keeps one view height on either side: in a view 600 high, a row stays while its
            // bottom is at least -600 and its top at most 1200. An index no longer valid is only
            // struck from the list.
            if (index.isValid() && (rect.bottom() >= -height && rect.top() <= 2 * height))
                continue;
            m_details.removeAt(i);
            if (index.isValid())
                closePersistentEditor(index);
        }
    }
    if (opened)
        updateEditorGeometries();
}

void TimelineView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The entry alone: no row panel of the style (hover, current), no branch.
    QStyleOptionViewItem entry = option;
    entry.state.setFlag(QStyle::State_HasFocus, index == currentIndex());
    itemDelegate()->paint(painter, entry, index);
}

void TimelineView::updateGeometries()
{
    QTreeView::updateGeometries();
    openDetailsInView();
}

void TimelineView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // The base class scrolls first; only then does indexAt() name the rows now in view.
    openDetailsInView();
}

// Gives -1 outside the header, so a click on the time, the step or the detail does not fold the
// entry.
int TimelineView::headerRowAt(QPoint at) const
{
    const QModelIndex index = indexAt(at);
    return index.isValid() && headerRect(index.row()).contains(at) ? index.row() : -1;
}

void TimelineView::keyPressEvent(QKeyEvent *event)
{
    m_keys->keyPressed(event);
    const QModelIndex current = currentIndex();
    if (current.isValid() && event->modifiers() == Qt::NoModifier) {
        const bool expanded = current.data(TimelineModel::ExpandedRole).toBool();
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            toggle(current.row());
            return;
        // Right only opens and Left only closes. Both are used up even when nothing changes, so
        // the tree does not act on them.
        case Qt::Key_Right:
            if (!expanded)
                toggle(current.row());
            return;
        case Qt::Key_Left:
            if (expanded)
                toggle(current.row());
            return;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

void TimelineView::mousePressEvent(QMouseEvent *event)
{
    // Another button, or a press beside a header, clears the row and with it any toggle on
    // release.
    m_pressed = event->button() == Qt::LeftButton ? headerRowAt(event->position().toPoint()) : -1;
    QTreeView::mousePressEvent(event);
}

void TimelineView::mouseReleaseEvent(QMouseEvent *event)
{
    // Taken and cleared at once, so one press toggles at most once; a release over another row or
    // off the header does nothing.
    const int pressed = std::exchange(m_pressed, -1);
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pressed >= 0 && headerRowAt(event->position().toPoint()) == pressed)
        toggle(pressed);
}

void TimelineView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click flips nothing.
    m_pressed = -1;
    QTreeView::mouseDoubleClickEvent(event);
    // The base class can hand the double click on to mousePressEvent(), which sets the row again.
    m_pressed = -1;
}

void TimelineView::resizeEvent(QResizeEvent *event)
{
    const int oldWidth = viewport()->width();
    QTreeView::resizeEvent(event);
    // Details wrap to the width: every row measures again.
    if (viewport()->width() != oldWidth)
        scheduleDelayedItemsLayout();
}

void TimelineView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Qt's tree tells the new current row from its own node, wherever the
    // keys are: the keys tell it where they are told.
    QAbstractItemView::currentChanged(current, previous);
    m_keys->tellMove();
}

TimelineDelegate::TimelineDelegate(TimelineView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

// The paddings belong to the first and the last row, so they scroll with the entries; a single
// entry has both.
int TimelineDelegate::topPadding(int row) const
{
    return row == 0 ? m_view->options().paddingTop : 0;
}

int TimelineDelegate::bottomPadding(int row) const
{
    return row == m_view->entryCount() - 1 ? m_view->options().paddingBottom : 0;
}

QRect TimelineDelegate::headerIn(const QRect &row, int index) const
{
    const TimelineView::Options &o = m_view->options();
    const int left = row.left() + o.timeWidth + o.timeGap + TimelineView::kStepIndent;
    return QRect(left, row.top() + topPadding(index), row.right() + 1 - left - o.paddingRight, o.headerHeight);
}

// The reverse of sizeHint(). With headerHeight 20, detailGap 8, rowGap 12 and a detail of 100, a
// middle row is 140 high and the detail runs from 28 to 128. A closed row is 32 high, where the
// sum gives 20 - 28, held at 0.
QRect TimelineDelegate::detailIn(const QRect &row, int index) const
{
    const TimelineView::Options &o = m_view->options();
    const QRect header = headerIn(row, index);
    const int top = header.bottom() + 1 + o.detailGap;
    const int bottom = row.bottom() + 1 - bottomPadding(index) - o.rowGap;
    return QRect(header.left(), top, header.width(), std::max(0, bottom - top));
}

void TimelineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace timeline_view;
    const TimelineView::Options &o = m_view->options();
    const int row = index.row();
    const QRect rect = option.rect;
    const int top = rect.top() + topPadding(row);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QFont timeFont = AppStyle::font(13);
    painter->setFont(timeFont);
    painter->setPen(AppStyle::secondaryText);
    const QFontMetrics timeMetrics(timeFont);
    painter->drawText(QRect(rect.left(), top + o.timeTop, o.timeWidth, timeMetrics.height()),
        Qt::AlignRight | Qt::AlignTop, index.data(TimelineModel::TimeRole).toString());

    // The step: a dot at the top and a bar down to the next entry's dot.
    const int stepLeft = rect.left() + o.timeWidth + o.timeGap;
    // Includes rowGap, so the bar reaches the next row without a break, but stops short of the
    // last row's padding.
    const int stepBottom = rect.bottom() + 1 - bottomPadding(row);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppStyle::primary);
    painter->drawEllipse(QPointF(stepLeft + 10, top + 10), 10, 10);
    // The bar is 4 wide in the middle of the 20 wide dot and starts at its centre, so no gap shows
    // between them.
    painter->drawRect(QRectF(stepLeft + 8, top + 10, 4, stepBottom - top - 10));

    const QRect header = headerIn(rect, row);
    const bool expanded = index.data(TimelineModel::ExpandedRole).toBool();
    const qreal dpr = painter->device()->devicePixelRatioF();
    int x = header.left();
    // For an even height center() lies half a pixel high, which the added 1 makes good: in a
    // header 20 high it is 9, so the icon starts at 2 and leaves 2 below.
    painter->drawPixmap(QPoint(x, header.center().y() - kChevron / 2 + 1), timelineChevron(expanded, dpr));
    x += kChevron + 4;
    const QFont actionFont = AppStyle::font(13);
    const QString action = index.data(TimelineModel::ActionRole).toString();
    const int actionWidth = QFontMetrics(actionFont).horizontalAdvance(action);
    painter->setFont(actionFont);
    painter->setPen(Qt::black);
    painter->drawText(
        QRect(x, header.top(), actionWidth + 1, header.height()), Qt::AlignLeft | Qt::AlignVCenter, action);
    x += actionWidth + 6;
    const QVariant review = index.data(TimelineModel::ReviewRole);
    if (review.isValid()) {
        const auto status = CaseReviewStatus(review.toInt());
        const QString label = caseReviewStatusLabel(status);
        const QRect badge(x, header.center().y() - kBadgeHeight / 2 + 1,
            StatusButton::widthFor(label, kBadgeMinWidth, kBadgeFont), kBadgeHeight);
        StatusButton::paint(*painter, badge, label, caseReviewStatusButtonType(status), kBadgeFont);
    }
    if ((option.state & QStyle::State_HasFocus) && m_view->ringShown()) {
        painter->setPen(QPen(AppStyle::primary, 1));
        painter->setBrush(Qt::NoBrush);
        // Within the view's width: a header reaching its edge would have
        // its ring's side pass under the scroll bar.
        QRectF ring = QRectF(header).adjusted(-3.5, -1.5, 3.5, 1.5);
        ring.setRight(std::min(ring.right(), m_view->viewport()->width() - 0.5));
        painter->drawRoundedRect(ring, 3, 3);
    }
    painter->restore();
}

// Measured from the viewport's width, not the option's. The options' detailHeight also gets the
// widget, which is null while an open entry has no detail made, so it has to manage without one.
QSize TimelineDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const TimelineView::Options &o = m_view->options();
    const int row = index.row();
    const int width = m_view->viewport()->width();
    int height = topPadding(row) + o.headerHeight + o.rowGap + bottomPadding(row);
    if (index.data(TimelineModel::ExpandedRole).toBool())
        height += o.detailGap + o.detailHeight(row, width, m_view->indexWidget(index));
    return { width, height };
}

// The view opens this as a persistent editor. The options' function builds it for the row, at the
// width that updateEditorGeometry() will give it.
QWidget *TimelineDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    QWidget *detail = m_view->options().detail(index.row(), m_view->detailWidth(m_view->viewport()->width()));
    detail->setParent(parent);
    // A click on it goes to what it holds, never makes it an editor's focus.
    detail->setFocusPolicy(Qt::NoFocus);
    detail->setAutoFillBackground(false);
    return detail;
}

void TimelineDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    editor->setGeometry(detailIn(option.rect, index.row()));
}

#include "moc_timeline_view.cpp"
