/*
 * Shows a list of entries as a scrolling table in which the action cells alone can be current or
 * pressed. Columns turns the entries' model into a header row plus one row per entry, Delegate
 * paints those cells, and the view handles keys, clicks and accessible presses, which meet in
 * trigger() and leave as actionTriggered. All three read m_columns, which layColumns fills before
 * the model is set. Entry rows count from 0 and view rows from 1, so crossing between them goes
 * through entryOf, actionIndex or a shift by one.
 */
#include "ui/widgets/painted_table_view.h"

#include "ui/access/item_view_keys.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/press_holds_still.h"

#include <QAbstractProxyModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>
#include <utility>

namespace painted_table_view {

// Passes an action's enabled state from Columns to Delegate. The proxy answers it itself and does
// not forward the entries' own roles.
constexpr int kEnabledRole = Qt::UserRole + 1;

// The entries' model as the table's cells: row 0 is the header (it scrolls
// with the rows), entry n is row n + 1; a column of the view is a column of
// the rows or one action. The cells of a row are asked for one after the
// other: an entry's texts and actions are read once for all of them.
class Columns final : public QAbstractProxyModel
{
public:
    explicit Columns(PaintedTableView *view)
        : QAbstractProxyModel(view)
        , m_view(view)
    {
    }

    void setSource(QAbstractItemModel *source)
    {
        // The old model's signals must be cut first, or its changes would still be passed on as
        // changes of the new one.
        if (sourceModel())
            disconnect(sourceModel(), nullptr, this, nullptr);
        beginResetModel();
        setSourceModel(source);
        m_cached = -1;
        endResetModel();
        if (!source)
            return;
        // The current action is noted before the reset begins, because the view drops its current
        // index in the reset.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            m_view->keepCurrent();
            beginResetModel();
        });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            m_cached = -1;
            endResetModel();
            // This has to follow endResetModel: an index can be made current only once the view
            // knows the new rows.
            m_view->restoreCurrent();
        });
        // A new order is passed on as a full reset, so no persistent index has to be mapped from
        // its old row to its new one.
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::layoutChanged, this, [this] {
            m_cached = -1;
            endResetModel();
        });
        // Row numbers shift by one for the header. Entries inserted at 0 to 1 become view rows 1
        // to 2, and the header stays at 0.
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first + 1, last + 1); });
        connect(source, &QAbstractItemModel::rowsInserted, this, [this] {
            // The cache goes before endInsertRows, since the view may ask for data as soon as the
            // change is announced. The other handlers keep the same order.
            m_cached = -1;
            endInsertRows();
        });
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first + 1, last + 1); });
        connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
            m_cached = -1;
            endRemoveRows();
        });
        connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                // The destination shifts as well: moving entry 2 to the front is a move of view
                // row 3 to before row 1.
                beginMoveRows({}, first + 1, last + 1, {}, to + 1);
            });
        connect(source, &QAbstractItemModel::rowsMoved, this, [this] {
            m_cached = -1;
            endMoveRows();
        });
        connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                m_cached = -1;
                // One entry feeds a whole row, so a change repaints all its columns. Entries 4 to
                // 5 become rows 5 to 6, from the first column to the last; without columns there
                // is no last one to name.
                if (columnCount() > 0)
                    Q_EMIT dataChanged(index(topLeft.row() + 1, 0), index(bottomRight.row() + 1, columnCount() - 1));
            });
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return {};
        return createIndex(row, column);
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The header row counts even when there are no entries, so the table is never without
        // rows.
        return parent.isValid() ? 0 : m_view->entryCount() + 1;
    }

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_view->m_columns.size());
    }

    QModelIndex mapToSource(const QModelIndex &proxy) const override
    {
        // The header has no counterpart in the entries. The columns of a row all map to column 0
        // of its entry, so mapping back gives the first column whichever cell it began from.
        if (!proxy.isValid() || proxy.row() == 0 || !sourceModel())
            return {};
        return sourceModel()->index(proxy.row() - 1, 0);
    }

    QModelIndex mapFromSource(const QModelIndex &source) const override
    {
        return source.isValid() ? index(source.row() + 1, 0) : QModelIndex();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Only the actions take the keys and the current mark.
        return m_view->actionOf(index) >= 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_view->m_columns.size())
            return {};
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        return title(section);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.column() >= m_view->m_columns.size())
            return {};
        const PaintedTableView::ViewColumn &column = m_view->m_columns.at(index.column());
        // An ordinary column has action -1 and the first action cell 0, so both give their title.
        // The action cells after it lie beneath the header's span and stay silent.
        if (index.row() == 0) {
            // One title over all the actions, read once.
            if ((role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && column.action <= 0)
                return title(index.column());
            return {};
        }
        // The reference points into the one cached entry, so no other row may be asked for while
        // it is in use.
        const Entry &shown = entry(index.row() - 1);
        if (column.action >= 0) {
            const QList<TableAction> &actions = shown.actions;
            // A row may have fewer actions than the table has action columns. With three columns
            // and one action, the second and third cells are empty.
            if (column.action >= actions.size())
                return {};
            const TableAction &action = actions.at(column.action);
            switch (role) {
            case Qt::DisplayRole:
                return action.text;
            case Qt::AccessibleTextRole: {
                // Heard apart from the cell beside it: "查看" of which row.
                const QString row = shown.texts.value(m_view->m_rows.nameColumn());
                // If the naming column has no text, or there is no such column in the list, the
                // action's text stands alone without a trailing space.
                return row.isEmpty() ? action.text : action.text + u' ' + row;
            }
            case Qt::AccessibleDescriptionRole:
                return action.enabled ? QString() : QStringLiteral("不可用");
            case kEnabledRole:
                return action.enabled;
            default:
                return {};
            }
        }
        // A list of texts shorter than the columns gives an empty text here instead of reading
        // past its end.
        const QString text = shown.texts.value(column.source);
        if (role == Qt::DisplayRole)
            return text;
        if (role == Qt::AccessibleTextRole)
            return title(index.column()) + u'：' + text;
        return {};
    }

    // change runs inside the reset (a new column count).
    void reset(const std::function<void()> &change)
    {
        beginResetModel();
        m_cached = -1;
        change();
        endResetModel();
    }

private:
    struct Entry
    {
        QStringList texts;
        QList<TableAction> actions;
    };

    // Holds one row at a time and refills when another is asked for. Whatever changes the entries
    // must set m_cached to -1, or old texts and actions would go on being shown for that row.
    const Entry &entry(int row) const
    {
        if (row != m_cached) {
            m_entry.texts = m_view->entryTexts(row);
            m_entry.actions = m_view->entryActions(row);
            m_cached = row;
        }
        return m_entry;
    }

    // Goes from the view's column to the TableRows column it came from, so the action cells of a
    // row share one title.
    QString title(int column) const { return m_view->m_rows.columns().at(m_view->m_columns.at(column).source).title; }

    PaintedTableView *m_view;
    mutable int m_cached = -1;
    mutable Entry m_entry;
};

// Paints each cell with TableRows' own helpers, in layers: ground, current row, text, then the
// ring around the current action.
class Delegate final : public QStyledItemDelegate
{
public:
    explicit Delegate(PaintedTableView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const PaintedTableView::ViewColumn &column = m_view->m_columns.at(index.column());
        const TableColumn &source = m_view->m_rows.columns().at(column.source);
        const bool header = index.row() == 0;
        const QModelIndex current = m_view->currentIndex();
        const bool marked = m_view->marksCurrent() && current.isValid();
        TableRows::paintCellGround(*painter, option.rect, header);
        // The whole row of the current action is tinted, cell by cell. The fill stops one pixel
        // short, so the lowest line of the ground stays to be seen.
        if (!header && marked && current.row() == index.row())
            painter->fillRect(option.rect.adjusted(0, 0, 0, -1), AppStyle::selectedGround);
        // The inset is the width of the gap columns folded into this one. It moves the text and
        // the ring, while the ground still fills the whole cell.
        const QRect text = option.rect.adjusted(column.inset, 0, 0, 0);
        if (header) {
            TableRows::paintCellText(*painter, text, source.title, source.alignment, true);
            return;
        }
        if (column.action < 0) {
            TableRows::paintCellText(*painter, text, index.data().toString(), source.alignment, false);
            return;
        }
        TableRows::paintActionText(*painter, text, index.data().toString(), index.data(kEnabledRole).toBool());
        if (marked && current == index) {
            // The same painter goes on to the next cells, so the pen, brush and smoothing set for
            // the ring must not outlast it.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(AppStyle::primary, 1.5));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(text).adjusted(4.5, 6.5, -4.5, -6.5), 4, 4);
            painter->restore();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The width is of no account: the sections are fixed and applyWidths sets them.
        return QSize(1, TableRows::kRowHeight);
    }

private:
    PaintedTableView *m_view;
};

} // namespace painted_table_view

PaintedTableView::PaintedTableView(TableRows rows, int actionCount, QWidget *parent)
    : QTableView(parent)
    , m_rows(std::move(rows))
    , m_actionCount(actionCount)
    , m_model(new painted_table_view::Columns(this))
    , m_keys(ItemViewKeys::of(this))
{
    // The columns must be laid before setModel, because laying them tells the model nothing and
    // the view reads the column count when it takes the model.
    layColumns();
    setModel(m_model);
    setItemDelegate(new painted_table_view::Delegate(this));
    horizontalHeader()->hide();
    // Without this the style's least width would widen narrow columns, and they would no longer
    // match the widths TableRows works out.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(TableRows::kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrows move inside it.
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Qt's click: press and release on the same action, none for the release
    // that ends a double click.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (actionOf(index) >= 0)
            trigger(entryOf(index), actionOf(index));
    });
    applySpans();
    ItemViewAccessible::install(this, this, this);
}

PaintedTableView::~PaintedTableView() = default;

void PaintedTableView::setEntries(QAbstractItemModel *entries)
{
    // This comes before setSource, because the proxy counts its rows through m_entries. The model
    // is not owned: if it is destroyed the pointer turns null and the table counts no entries.
    m_entries = entries;
    m_model->setSource(entries);
    applySpans();
    applyWidths();
}

QStringList PaintedTableView::entryTexts(int row) const
{
    return m_entries ? m_entries->index(row, 0).data(TextsRole).toStringList() : QStringList();
}

QList<TableAction> PaintedTableView::entryActions(int row) const
{
    return m_entries ? m_entries->index(row, 0).data(ActionsRole).value<QList<TableAction>>() : QList<TableAction>();
}

// Translates the TableRows columns into view columns. Take a name column, an untitled one fixed at
// 16, then the action column with two actions: the result is {0, 0, -1}, {2, 16, 0} and {2, 0, 1}.
// Neighbouring gaps add up, and a gap after the last column is dropped.
void PaintedTableView::layColumns()
{
    const QList<TableColumn> &columns = m_rows.columns();
    QList<ViewColumn> laid;
    int gap = 0;
    for (int i = 0; i < columns.size(); ++i) {
        // Tested before the gap rule, so an action column without a title is not taken for a gap.
        // With no actions to show, it is treated like any other column.
        if (i == m_rows.actionColumn() && m_actionCount > 0) {
            for (int a = 0; a < m_actionCount; ++a)
                laid.append(ViewColumn { i, a == 0 ? gap : 0, a });
            gap = 0;
            continue;
        }
        if (columns.at(i).title.isEmpty() && columns.at(i).fixedWidth > 0) {
            gap += columns.at(i).fixedWidth;
            continue;
        }
        laid.append(ViewColumn { i, gap, -1 });
        gap = 0;
    }
    m_columns = laid;
    // Forgets the width last laid out, so that applyWidths does its work even if the viewport has
    // not changed.
    m_laidWidth = -1;
}

void PaintedTableView::keepCurrent()
{
    // Kept as plain numbers because a model index doesn't outlive a reset. Both are -1 when no
    // action is current.
    const QModelIndex current = currentIndex();
    m_keptEntry = entryOf(current);
    m_keptAction = actionOf(current);
}

void PaintedTableView::restoreCurrent()
{
    applySpans();
    // Taking the values also clears them, so one reset can't bring back what an earlier one kept.
    // The place is restored by position: entry 5 is whichever entry is fifth from 0 afterwards.
    const int entry = std::exchange(m_keptEntry, -1);
    const int action = std::exchange(m_keptAction, -1);
    if (entry >= 0 && entry < entryCount() && action >= 0) {
        // Back where it was, without scrolling (the rows did not move): no
        // move of the keys to tell.
        const bool autoScroll = hasAutoScroll();
        setAutoScroll(false);
        m_keys->quietly([this, entry, action] {
            // The new row may have fewer actions. If action 2 was kept and the row now has one,
            // min(2, 0) gives the first; a row with none also gives 0.
            setCurrentIndex(actionIndex(entry, std::min(action, std::max(0, actionsOf(entry) - 1))));
        });
        setAutoScroll(autoScroll);
    }
}

void PaintedTableView::applySpans()
{
    clearSpans();
    for (int c = 0; c < m_columns.size(); ++c) {
        // The action columns are laid side by side, so a span from the first covers exactly those.
        // Only the header is joined; the rows keep separate cells. One action needs no span.
        if (m_columns.at(c).action == 0 && m_actionCount > 1)
            setSpan(0, c, 1, m_actionCount);
    }
}

void PaintedTableView::applyWidths()
{
    const int width = viewport()->width();
    // This runs on each geometry update, so an unchanged width ends it here.
    if (width == m_laidWidth || m_columns.isEmpty())
        return;
    // Stored before the columns are resized: resizing can bring another geometry update, and that
    // nested call must find the width already done.
    m_laidWidth = width;
    // Only widths are taken from these rectangles, so one row at the origin serves for all rows.
    const QRect row(0, 0, width, TableRows::kRowHeight);
    const QList<QRect> cells = m_rows.cellRects(row);
    const QList<QRect> actions = m_rows.actionRects(row, m_actionCount);
    for (int c = 0; c < m_columns.size(); ++c) {
        const ViewColumn &column = m_columns.at(c);
        const int own = column.action >= 0 ? actions.value(column.action).width() : cells.at(column.source).width();
        // The folded gap belongs to the column, so its width is added back. A cell of 100 with an
        // inset of 16 becomes 116 wide, and its text starts 16 in.
        setColumnWidth(c, own + column.inset);
    }
}

void PaintedTableView::updateGeometries()
{
    // The base goes first, as it may change the margins and scroll bars that the viewport's width
    // depends on.
    QTableView::updateGeometries();
    // The viewport's width decides the columns (a scroll bar coming or going too).
    applyWidths();
}

int PaintedTableView::entryCount() const
{
    return m_entries ? m_entries->rowCount() : 0;
}

QRect PaintedTableView::entryRect(int row) const
{
    // Column 0 gives the height and vertical place, while the width is the viewport's, so the
    // rectangle also covers any space beside the columns.
    const QRect first = visualRect(m_model->index(row + 1, 0));
    return QRect(0, first.top(), viewport()->width(), first.height());
}

QModelIndex PaintedTableView::actionIndex(int row, int action) const
{
    // action must be 0 or more, since -1 marks ordinary columns and would find the first of those.
    // An action beyond the table's count gives an invalid index.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).action == action)
            return m_model->index(row + 1, c);
    }
    return {};
}

int PaintedTableView::entryOf(const QModelIndex &index) const
{
    // The header, an invalid index and an index of another model, such as the entries' own, all
    // give -1. View row 3 is entry 2.
    return index.isValid() && index.model() == m_model && index.row() >= 1 ? index.row() - 1 : -1;
}

int PaintedTableView::actionOf(const QModelIndex &index) const
{
    if (entryOf(index) < 0 || index.column() >= m_columns.size())
        return -1;
    // Ordinary columns give -1 as well, so a result of 0 or more means an action cell. The entry
    // may still have fewer actions than that, which callers check for themselves.
    return m_columns.at(index.column()).action;
}

int PaintedTableView::actionsOf(int row) const
{
    // Actions beyond the table's count have no cell, so the keys must not count them.
    return std::min(int(entryActions(row).size()), m_actionCount);
}

void PaintedTableView::trigger(int row, int action)
{
    // Clicks, keys and accessible presses all end here, so this is where a row out of range, a
    // missing action or a disabled one comes to nothing. The actions are read afresh, so the state
    // at the moment of the press decides.
    if (row < 0 || row >= entryCount())
        return;
    const QList<TableAction> actions = entryActions(row);
    if (action >= 0 && action < actions.size() && actions.at(action).enabled)
        Q_EMIT actionTriggered(row, action);
}

std::optional<ItemButtons::State> PaintedTableView::itemButton(const QModelIndex &index, int button) const
{
    const int action = actionOf(index);
    if (button != kItem || action < 0)
        return std::nullopt;
    const QList<TableAction> actions = entryActions(entryOf(index));
    // An empty cell, in a row with fewer actions than columns, is no button.
    if (action >= actions.size())
        return std::nullopt;
    return ItemButtons::State { QString(), visualRect(index), actions.at(action).enabled };
}

bool PaintedTableView::isKeyOn(const QModelIndex &index, int button) const
{
    // Tells only where the current cell is; unlike marksCurrent, it does not ask whether the table
    // has the focus.
    return button == kItem && currentIndex() == index;
}

void PaintedTableView::pressItemButton(const QModelIndex &index, int button)
{
    if (button == kItem)
        trigger(entryOf(index), actionOf(index));
}

QModelIndex PaintedTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = entryCount();
    // With nothing to land on, the invalid index leaves the current cell as it is.
    if (count == 0 || m_actionCount == 0)
        return {};
    const QModelIndex current = currentIndex();
    int entry = entryOf(current);
    int action = std::max(0, actionOf(current));
    // From nowhere, any move lands on the first row's first action.
    if (entry < 0 || actionOf(current) < 0)
        return actionIndex(0, 0);
    // A page is one row less than fits, so a row of the old page stays in view. Where ten rows fit
    // it moves nine, and it is at least one in a very low table.
    const int page = std::max(1, viewport()->height() / TableRows::kRowHeight - 1);
    switch (cursorAction) {
    case MoveUp:
        entry -= 1;
        break;
    case MoveDown:
        entry += 1;
        break;
    case MovePageUp:
        entry -= page;
        break;
    case MovePageDown:
        entry += page;
        break;
    case MoveHome:
        entry = 0;
        break;
    case MoveEnd:
        entry = count - 1;
        break;
    case MoveLeft:
    case MovePrevious:
        // Left at the first action stays there, and Right at the last does too: the clamp below
        // stops the move instead of wrapping it to another row.
        action -= 1;
        break;
    case MoveRight:
    case MoveNext:
        action += 1;
        break;
    }
    // The entry is settled first because the limit for the action depends on it. Going down from
    // the third action to a row with one lands on its first. A row without actions still takes the
    // mark on its empty first cell, so the arrows can pass over it.
    entry = std::clamp(entry, 0, count - 1);
    action = std::clamp(action, 0, std::max(0, actionsOf(entry) - 1));
    return actionIndex(entry, action);
}

bool PaintedTableView::marksCurrent() const
{
    return hasFocus() && m_keys->ringShown();
}

void PaintedTableView::keyPressEvent(QKeyEvent *event)
{
    // Told before anything else, so it also hears of the keys that return early below.
    m_keys->keyPressed(event);
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // Enter on the number pad carries the keypad modifier and must still count. With Ctrl, Shift
    // or Alt held, the key goes on to Qt.
    if (press && !(event->modifiers() & ~Qt::KeypadModifier)) {
        const QModelIndex current = currentIndex();
        if (actionOf(current) >= 0) {
            // A held key triggers once. Its repeats are still accepted, so they don't reach Qt's
            // own handling.
            if (!event->isAutoRepeat())
                trigger(entryOf(current), actionOf(current));
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void PaintedTableView::mousePressEvent(QMouseEvent *event)
{
    pressHoldingStill(this, [this, event] { QTableView::mousePressEvent(event); });
}

void PaintedTableView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Coming in by the keys: the current action is where they start.
    if (event->reason() != Qt::MouseFocusReason && actionOf(currentIndex()) < 0 && entryCount() > 0)
        setCurrentIndex(actionIndex(0, 0));
}

void PaintedTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Qt's table tells a reader of its new current cell also while the
    // focus is elsewhere (rows come in beneath a layer, on a page not shown,
    // or while a chip above holds the keys): the keys tell it where they
    // are told.
    QAbstractItemView::currentChanged(current, previous);
    m_keys->tellMove();
}

#include "moc_painted_table_view.cpp"
