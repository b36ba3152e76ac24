/*
 * Feeds a QListView from a row count and callbacks, in one of two modes. Painted rows go through
 * the delegate to the page's painter; in widget mode the delegate paints nothing and widgets for
 * the rows on show lie over the items' rectangles. The model, delegate and list keep no row data
 * and read it from CallbackRows through m_owner. sync and reset change the count, the layout that
 * follows asks for heights, and placeRowWidgets then fits the widgets. Mouse clicks, Enter and
 * presses from RowKeys meet in clickIndex, which emits the frame's rowClicked.
 */
#include "ui/widgets/callback_rows.h"

#include "ui/util/keyboard_focus.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/press_holds_still.h"
#include "ui/widgets/row_keys.h"
#include "util/text_util.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>
#include <utility>

namespace callback_rows {

// The item model behind the rows: one item per row, nothing but a count.
class Count final : public QAbstractListModel
{
public:
    explicit Count(CallbackRows *owner)
        : QAbstractListModel(owner)
        , m_owner(owner)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat list: only the invisible root has rows, so a valid parent answers 0.
        return parent.isValid() ? 0 : m_owner->m_count;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // A row without a check state answers with an empty variant. Answering Unchecked instead
        // would make it a checkbox to the view and to readers.
        if (role == Qt::CheckStateRole) {
            const std::optional<bool> checked = m_owner->rowChecked(index.row());
            return checked ? QVariant(*checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        }
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const QString text = m_owner->rowText(index.row());
        // A reader reads a line whole, whatever the screen breaks it at.
        return role == Qt::AccessibleTextRole ? StringUtils::withoutLayoutMarks(text) : text;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // This tests whether the optional holds a value, not the value itself, so an unchecked row
        // is checkable too.
        if (index.isValid() && m_owner->rowChecked(index.row()))
            return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
        return Qt::ItemIsEnabled;
    }

    using QAbstractListModel::beginInsertRows;
    using QAbstractListModel::beginResetModel;
    using QAbstractListModel::endInsertRows;
    using QAbstractListModel::endResetModel;

private:
    CallbackRows *m_owner;
};

// Measures and paints rows for the list, asking the owner each time.
class Delegate final : public QStyledItemDelegate
{
public:
    explicit Delegate(CallbackRows *owner)
        : QStyledItemDelegate(owner)
        , m_owner(owner)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // A row spans the viewport, so its height is asked for at that width, which can shrink
        // when a scroll bar appears.
        const int width = m_owner->m_frame->listView()->viewport()->width();
        return { width, m_owner->rowHeight(index.row(), width) };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_owner->m_widgetMode || !m_owner->m_painter.paint)
            return;
        // Saving and restoring undoes what the page's callback leaves set on the painter, and the
        // clip keeps a row from painting over its neighbours.
        painter->save();
        painter->setClipRect(option.rect);
        m_owner->m_painter.paint(*painter, option.rect, index.row(), index.row() == m_owner->m_pressedRow);
        paintKeysMark(painter, option.rect, index.row());
        painter->restore();
    }

    // Where the keys are, unless the page paints it: a ring around the row
    // or around its button they are on.
    void paintKeysMark(QPainter *painter, const QRect &rect, int row) const
    {
        const RowKeys *keys = m_owner->m_keys;
        if (!keys || m_owner->m_painter.ownKeysMark || !keys->marks(row))
            return;
        // The ring stays inside the clip: for a row starting at x = 0 the path runs at 3 after the
        // second inset, and the 2 px pen covers 2 to 4.
        QRect ringed = rect.adjusted(2, 2, -2, -2);
        if (keys->currentButton() >= 0) {
            const QList<RefreshListView::RowButton> buttons = m_owner->rowButtons(row, rect);
            // A button index past the end leaves the ring around the whole row.
            if (keys->currentButton() < buttons.size())
                ringed = buttons.at(keys->currentButton()).rect;
        }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(AppStyle::primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(ringed).adjusted(1, 1, -1, -1), 4, 4);
    }

protected:
    // The row's click is the list's; the page hit-tests what it paints.
    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        return false;
    }

private:
    CallbackRows *m_owner;
};

// The list of rows. Row widgets follow every layout and scroll. Painted
// rows are read through Qt's table of the list, one node per row, named by
// the row's text; widget rows by RowWidgetsAccessible.
class Body final : public QListView
{
public:
    explicit Body(CallbackRows *owner)
        : m_owner(owner)
    {
        setObjectName(QStringLiteral("refreshListBody"));
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Row heights depend on the width, so a resize has to lay the rows out again.
        setResizeMode(QListView::Adjust);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        verticalScrollBar()->setSingleStep(20);
        installRowWidgetsAccessible();
    }

    bool widgetRows() const { return m_owner->m_widgetMode; }
    QList<QWidget *> rowWidgets() const { return m_owner->shownRowWidgets(); }
    // Opens Qt's protected call to the owner. The layout is delayed, so several changes in a row
    // cost one pass.
    void relayout() { scheduleDelayedItemsLayout(); }

    static void installRowWidgetsAccessible();

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        pressHoldingStill(this, [this, event] { QListView::mousePressEvent(event); });
    }

    void updateGeometries() override
    {
        // The base class goes first, so that the items' rectangles are settled before widgets are
        // placed by them.
        QListView::updateGeometries();
        m_owner->placeRowWidgets();
    }

    void scrollContentsBy(int dx, int dy) override
    {
        QListView::scrollContentsBy(dx, dy);
        // A scroll uncovers rows that have no widget yet and moves others out of range.
        m_owner->placeRowWidgets();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            // Enter counts as a click in the middle of the row, in the row's own coordinates:
            // (149, 23) for a row of 300 x 48.
            m_owner->clickIndex(currentIndex(), QRect(QPoint(), visualRect(currentIndex()).size()).center());
            return;
        }
        QListView::keyPressEvent(event);
    }

private:
    CallbackRows *m_owner;
};

// A list of widget rows to assistive technology: its children are the row
// widgets on show, which speak for themselves (their labels and buttons).
class RowWidgetsAccessible final : public QAccessibleWidget
{
public:
    explicit RowWidgetsAccessible(Body *body)
        : QAccessibleWidget(body, QAccessible::List)
    {
    }

    // Children count by position among the row widgets, not by row number: with widgets for rows 5
    // to 9, child 0 is row 5.
    int childCount() const override { return int(body()->rowWidgets().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> widgets = body()->rowWidgets();
        return index >= 0 && index < widgets.size() ? QAccessible::queryAccessibleInterface(widgets.at(index))
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(body()->rowWidgets().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    // The cast holds because the constructor takes nothing but a Body.
    Body *body() const { return static_cast<Body *>(widget()); }
};

void Body::installRowWidgetsAccessible()
{
    static const bool installed = [] {
        // Painted rows: none made here, so Qt's own table of the list reads them.
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            // Body has no Q_OBJECT macro, so qobject_cast cannot pick it out. Null leaves the
            // object to the other factories.
            auto *body = dynamic_cast<Body *>(object);
            return body && body->widgetRows() ? new RowWidgetsAccessible(body) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace callback_rows

using callback_rows::Body;

CallbackRows::CallbackRows(RefreshListView *frame)
    : QObject(frame)
    , m_frame(frame)
    , m_rows(new callback_rows::Count(this))
    , m_body(new Body(this))
{
    m_body->setItemDelegate(new callback_rows::Delegate(this));
    m_body->setModel(m_rows);
    frame->setView(m_body);
    // Installed after the list's own filter, this one runs before it. m_releaseAt and
    // m_secondOfDouble are therefore current when the list emits clicked while handling the
    // release.
    m_body->viewport()->installEventFilter(this);
    // Qt's click rule: press and release on the same index. Qt takes the
    // second press of a double click for a new one when the first click
    // changed the rows: none here.
    connect(m_body, &QListView::clicked, this, [this](const QModelIndex &index) {
        // The release point is in viewport coordinates, while rowClicked counts from the row's
        // corner: a release at y = 130 on a row that starts at 96 arrives as 34.
        if (!m_secondOfDouble)
            clickIndex(index, m_releaseAt - m_body->visualRect(index).topLeft());
    });
}

CallbackRows::~CallbackRows()
{
    delete std::exchange(m_keys, nullptr);
    dropRowWidgets();
}

// Switches to painted rows. The accessible interface is thrown away only if the rows were widgets
// before.
void CallbackRows::setPainter(RefreshListView::RowPainter painter)
{
    dropRowWidgets();
    m_painter = std::move(painter);
    m_widgets = {};
    if (std::exchange(m_widgetMode, false))
        forgetAccessible();
    // The keys are built anew because they take keysStart from the painter when they are made.
    delete m_keys;
    m_keys = new RowKeys(m_frame,
        RowKeys::Options {
            [this](int row, int button) { pressRow(row, button); },
            [this](int row) { return rowButtons(row, m_body->visualRect(m_rows->index(row))); },
            m_painter.keysStart,
        });
    // The count stays, but the reset makes the list ask the new callbacks for every height.
    reset(m_count);
}

// Switches to widget rows. The painter is emptied and the RowKeys object goes, since the Tab stops
// now lie in the row widgets.
void CallbackRows::setWidgets(RefreshListView::RowWidgets widgets)
{
    dropRowWidgets();
    m_widgets = std::move(widgets);
    m_painter = {};
    const bool changed = !std::exchange(m_widgetMode, true);
    delete std::exchange(m_keys, nullptr);
    if (changed)
        forgetAccessible();
    reset(m_count);
}

void CallbackRows::forgetAccessible()
{
    // Rows of the other kind are read by another interface (one may be made
    // already, when the frame named the list): the next question makes it.
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(m_body))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

// Picks the mildest change that reaches the new count. From 20 rows, 30 appends rows 20 to 29, 15
// resets, and 20 renews the widgets on show and repaints. After resetOnNextSync any count resets.
void CallbackRows::sync(int count)
{
    count = std::max(count, 0);
    if (m_resetPending || count < m_count) {
        reset(count);
    } else if (count > m_count) {
        // New rows go in after the last; what is on show stays where it is.
        m_rows->beginInsertRows(QModelIndex(), m_count, count - 1);
        // rowCount reads m_count, so it may change only between the model's begin and end calls.
        m_count = count;
        m_rows->endInsertRows();
    } else {
        updateVisibleRows();
    }
    m_resetPending = false;
}

// Widgets and heights are stored by row number, which may mean another item after a reset, so both
// go along with the old count.
void CallbackRows::reset(int count)
{
    dropRowWidgets();
    m_rows->beginResetModel();
    m_count = std::max(count, 0);
    m_measured.clear();
    m_rows->endResetModel();
    m_resetPending = false;
}

void CallbackRows::updateRow(int row)
{
    if (row < 0 || row >= m_count)
        return;
    m_measured.remove(row);
    // take leaves a gap in the hash, and the coming layout fills it through create. deleteLater
    // lets a row ask for its own replacement from one of its signals.
    if (QWidget *widget = m_rowWidgets.take(row))
        widget->deleteLater();
    const QModelIndex index = m_rows->index(row);
    Q_EMIT m_rows->dataChanged(index, index);
    // Its height may have changed.
    m_body->relayout();
}

// Like updateRow, but the widget on show stays, with the state it holds. Without a height callback
// the new height comes from a fresh probe and not from that widget, so create has to reflect the
// change already.
void CallbackRows::remeasureRow(int row)
{
    if (row < 0 || row >= m_count)
        return;
    m_measured.remove(row);
    const QModelIndex index = m_rows->index(row);
    Q_EMIT m_rows->dataChanged(index, index);
    m_body->relayout();
}

void CallbackRows::updateVisibleRows()
{
    // The row numbers are copied before dropRowWidgets empties the hash. Rows without a widget
    // keep their measured heights.
    const QList<int> shown = m_rowWidgets.keys();
    for (int row : shown)
        m_measured.remove(row);
    dropRowWidgets();
    m_body->relayout();
    m_body->viewport()->update();
}

// Gets a height from the page's callback or, for widget rows without one, by building a widget
// just to measure it. Results are kept per row, as each layout asks again and a probe is costly.
int CallbackRows::rowHeight(int row, int width) const
{
    if (!m_widgetMode)
        return m_painter.height ? m_painter.height(row, width) : 0;
    if (m_widgets.height)
        return m_widgets.height(row, width);
    // The stored heights hold for one width only, so the first question at another width clears
    // them all.
    if (width != m_measuredWidth) {
        m_measured.clear();
        m_measuredWidth = width;
    }
    if (auto found = m_measured.constFind(row); found != m_measured.cend())
        return *found;
    int height = 0;
    if (m_widgets.create) {
        const std::unique_ptr<QWidget> probe(m_widgets.create(row));
        if (probe) {
            // A widget not yet shown has not been polished, and its size could miss the style's
            // fonts and margins.
            probe->ensurePolished();
            height = probe->hasHeightForWidth() ? probe->heightForWidth(width) : probe->sizeHint().height();
        }
    }
    // A row whose create gives null is stored as 0, so it is not probed again at this width.
    m_measured.insert(row, height);
    return height;
}

QString CallbackRows::rowText(int row) const
{
    const auto &text = m_widgetMode ? m_widgets.text : m_painter.text;
    return text ? text(row) : QString();
}

QList<RefreshListView::RowButton> CallbackRows::rowButtons(int row, const QRect &rect) const
{
    return !m_widgetMode && m_painter.buttons ? m_painter.buttons(row, rect) : QList<RefreshListView::RowButton>();
}

std::optional<bool> CallbackRows::rowChecked(int row) const
{
    if (m_widgetMode || !m_painter.checked)
        return std::nullopt;
    return m_painter.checked(row);
}

// Turns a press from RowKeys into a click at the centre of the row, or of a button when button is
// 0 or more, so the page hit-tests it as it does the mouse. A disabled button or one past the end
// does nothing.
void CallbackRows::pressRow(int row, int button)
{
    if (row < 0 || row >= m_count)
        return;
    const QModelIndex index = m_rows->index(row);
    const QRect rect = m_body->visualRect(index);
    if (button < 0) {
        clickIndex(index, QRect(QPoint(), rect.size()).center());
        return;
    }
    const QList<RefreshListView::RowButton> buttons = rowButtons(row, rect);
    if (button < buttons.size() && buttons.at(button).enabled)
        clickIndex(index, buttons.at(button).rect.center() - rect.topLeft());
}

void CallbackRows::clickIndex(const QModelIndex &index, QPoint at)
{
    if (index.isValid())
        Q_EMIT m_frame->rowClicked(index.row(), at);
}

// Runs after each layout and scroll: drops widgets that left the range, makes the missing ones and
// moves the rest onto their items' rectangles.
void CallbackRows::placeRowWidgets()
{
    if (!m_widgetMode || !m_widgets.create)
        return;
    if (m_count == 0) {
        dropRowWidgets();
        return;
    }
    const QRect view = m_body->viewport()->rect();
    const QModelIndex top = m_body->indexAt(QPoint(1, view.top()));
    const QModelIndex bottom = m_body->indexAt(QPoint(1, view.bottom()));
    // One row beyond each edge, so a small scroll shows no blank.
    const int first = std::max(0, (top.isValid() ? top.row() : 0) - 1);
    // With rows 10 to 15 of 100 on show the range is 9 to 16. An invalid bottom index means the
    // rows end above the lower edge, so the range runs to the last row.
    const int last = std::min(m_count - 1, (bottom.isValid() ? bottom.row() : m_count - 1) + 1);
    for (auto it = m_rowWidgets.begin(); it != m_rowWidgets.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            // The scroll may come from an event this widget is still handling, so it is hidden now
            // and deleted later.
            it.value()->deleteLater();
            it = m_rowWidgets.erase(it);
        } else {
            ++it;
        }
    }
    bool made = false;
    for (int row = first; row <= last; ++row) {
        const QRect rect = m_body->visualRect(m_rows->index(row));
        QWidget *widget = m_rowWidgets.value(row);
        if (!widget) {
            widget = m_widgets.create(row);
            // Nothing is stored for a null widget, so create is asked again at the next placement.
            if (!widget)
                continue;
            // As a child of the viewport the widget shares visualRect's coordinates and is clipped
            // to the list. setParent hides it, hence the show below.
            widget->setParent(m_body->viewport());
            watchRowWidget(widget);
            m_rowWidgets.insert(row, widget);
            made = true;
        }
        widget->setGeometry(rect);
        widget->show();
    }
    // A row made now would come last in the window's Tab order: the rows'
    // stops go where the list stands, top to bottom.
    if (made)
        KeyboardFocus::placeStopsBefore(shownRowWidgets(), m_body);
}

// QHash keeps no order, so the rows are sorted: both the Tab order and the accessible children
// rely on top to bottom.
QList<QWidget *> CallbackRows::shownRowWidgets() const
{
    QList<int> rows = m_rowWidgets.keys();
    std::sort(rows.begin(), rows.end());
    QList<QWidget *> widgets;
    for (int row : std::as_const(rows))
        widgets << m_rowWidgets.value(row);
    return widgets;
}

void CallbackRows::dropRowWidgets()
{
    for (QWidget *widget : std::as_const(m_rowWidgets)) {
        widget->hide();
        widget->deleteLater();
    }
    m_rowWidgets.clear();
}

void CallbackRows::watchRowWidget(QWidget *widget)
{
    // The row's children pull as the list does; a list inside a row pulls by itself.
    m_frame->gesture()->watch(widget);
    widget->installEventFilter(this);
    // The children are gathered once, so create should return a row with its widget tree complete.
    const QList<QWidget *> inner = widget->findChildren<QWidget *>();
    for (QWidget *child : inner) {
        bool nested = false;
        // The climb starts at the child itself, so a nested list is left out together with
        // everything inside it.
        for (QWidget *up = child; up && up != widget && !nested; up = up->parentWidget())
            nested = qobject_cast<RefreshListView *>(up);
        if (!nested) {
            m_frame->gesture()->watch(child);
            child->installEventFilter(this);
        }
    }
}

// Serves the viewport for presses and the row widgets for focus. It returns false throughout, so
// the events still reach their targets.
bool CallbackRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body->viewport()) {
        // The pressed painted row shows as held until the release.
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // A double click comes as press, release, double click, release. The flag set at the
            // third step outlasts the last release, whose click is then ignored, and the next
            // press clears it.
            m_secondOfDouble = true;
            break;
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_secondOfDouble = false;
            if (mouse->button() == Qt::LeftButton) {
                // A press below the rows gives an invalid index, whose row is -1: the value for no
                // pressed row.
                m_pressedRow = m_body->indexAt(mouse->position().toPoint()).row();
                m_body->viewport()->update();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_releaseAt = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (m_pressedRow >= 0) {
                m_pressedRow = -1;
                m_body->viewport()->update();
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn && m_widgetMode)
        showRowTakingFocus(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
    return false;
}

void CallbackRows::showRowTakingFocus(QWidget *widget, Qt::FocusReason reason)
{
    // Tab moving into a row below or above the edge brings it into view,
    // which makes the rows after it for the next Tab. A click never scrolls.
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    // Focus may land deep inside a row, but m_rowWidgets knows only the viewport's direct
    // children, so climb to that one. A widget no longer in the hash gives -1 and no scroll.
    while (widget && widget->parentWidget() != m_body->viewport())
        widget = widget->parentWidget();
    const int row = widget ? m_rowWidgets.key(widget, -1) : -1;
    if (row >= 0)
        m_body->scrollTo(m_rows->index(row));
}

#include "moc_callback_rows.cpp"
