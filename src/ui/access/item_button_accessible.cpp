#include "ui/access/item_button_accessible.h"

#include "ui/access/item_view_keys.h"
#include "ui/access/keyboard_focus.h"
#include "util/text_util.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

#include <iterator>
#include <utility>

namespace item_view_accessible {

// Whether a tree's item lies under a closed row, not on show.
bool underClosedRow(const QTreeView *tree, const QModelIndex &index)
{
    for (QModelIndex above = index.parent(); above.isValid() && above != tree->rootIndex(); above = above.parent()) {
        if (!tree->isExpanded(above))
            return true;
    }
    return false;
}

// A tree's table counts the rows on show from the top: an item's place
// among them, -1 under a closed row.
int shownRow(const QTreeView *tree, const QModelIndex &index)
{
    if (underClosedRow(tree, index))
        return -1;
    int row = 0;
    for (QModelIndex above = tree->indexAbove(index); above.isValid(); above = tree->indexAbove(above))
        ++row;
    return row;
}

// The item on show at that row of a tree, in that column.
QModelIndex shownAt(const QTreeView *tree, int row, int column)
{
    const QAbstractItemModel *model = tree->model();
    QModelIndex at = model && row >= 0 ? model->index(0, 0, tree->rootIndex()) : QModelIndex();
    for (; at.isValid() && row > 0; --row)
        at = tree->indexBelow(at);
    return at.isValid() ? model->index(at.row(), column, at.parent()) : QModelIndex();
}

// The view's node of the item where the view is read as installed.
QAccessibleInterface *installedItem(QAccessibleInterface *list, const QModelIndex &index);

} // namespace item_view_accessible

QAccessibleInterface *ItemViewAccessible::itemNode(QAbstractItemView *view, const QModelIndex &index)
{
    QAccessibleInterface *list = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    if (!list || !index.isValid())
        return nullptr;
    const auto *tree = qobject_cast<const QTreeView *>(view);
    if (tree && item_view_accessible::shownRow(tree, index) < 0)
        return nullptr;
    if (QAccessibleInterface *item = item_view_accessible::installedItem(list, index))
        return item;
    if (QAccessibleTableInterface *table = list->tableInterface()) {
        if (tree)
            return table->cellAt(item_view_accessible::shownRow(tree, index), index.column());
        return table->cellAt(index.row(), index.column());
    }
    return list->child(index.row());
}

QAccessibleInterface *ItemViewAccessible::keysNode(QAbstractItemView *view)
{
    QAccessibleInterface *item = view ? itemNode(view, view->currentIndex()) : nullptr;
    if (!item)
        return nullptr;
    if (QAccessibleInterface *button = item->focusChild())
        return button;
    return item;
}

namespace item_view_accessible {

struct Registered
{
    QPointer<QObject> owner;
    ItemButtons *buttons = nullptr;
    // The view's node (View) while it stands.
    QAccessibleInterface *node = nullptr;
};

// By the view as a QObject: a view that is going is one no more.
QHash<const QObject *, Registered> &registry()
{
    static QHash<const QObject *, Registered> views;
    return views;
}

// The registration of a view while the view and what answers for its
// buttons stand whole: the nodes read through it only then. The buttons'
// destructor ends the registration (the view's own, or its delegate's, which
// goes with the view); a view in its widget's destructor is read no more
// (Qt's node of it says so).
const Registered *standing(const QObject *view)
{
    const auto found = view ? registry().constFind(view) : registry().cend();
    if (found == registry().cend() || !found->owner || !found->node)
        return nullptr;
    return found->node->isValid() ? &*found : nullptr;
}

// A reader's press presses as a click does, on the item made current (the
// keys told nothing: a reader is told only what the press leads to). What
// it opens at once gives the keys back to the item's button as it closes,
// as after Enter there; where nothing took them, the view takes them, as
// a click gives them (told as the view, then the item).
void pressAsClick(QAbstractItemView *view, const QPersistentModelIndex &index, int button)
{
    const QPointer<QAbstractItemView> guard(view);
    // A greyed button is pressed by nothing, the keys moving to it neither.
    const Registered *pressed = index.isValid() ? standing(view) : nullptr;
    const std::optional<ItemButtons::State> shown
        = pressed ? pressed->buttons->itemButton(index, button) : std::nullopt;
    if (!shown || !shown->enabled)
        return;
    if (view->selectionModel() && view->currentIndex() != index) {
        ItemViewKeys::of(view)->quietly(
            [view, &index] { view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate); });
    }
    const Registered *registered = guard ? standing(view) : nullptr;
    if (!registered || !index.isValid())
        return;
    QWidget *before = QApplication::focusWidget();
    ItemButtons *buttons = registered->buttons;
    KeyboardFocus::openFrom(view, [buttons, &index, button] { buttons->pressItemButton(index, button); });
    if (guard && QApplication::focusWidget() == before && !view->hasFocus() && (view->focusPolicy() & Qt::TabFocus)
        && view->isVisible())
        view->setFocus(Qt::OtherFocusReason);
}

} // namespace item_view_accessible

ItemButtonAccessible::ItemButtonAccessible(QAbstractItemView *view, const QModelIndex &index, int button)
    : m_view(view)
    , m_index(index)
    , m_button(button)
{
}

std::optional<ItemButtons::State> ItemButtonAccessible::button() const
{
    const item_view_accessible::Registered *registered = item_view_accessible::standing(m_view.data());
    if (!registered || !m_index.isValid())
        return std::nullopt;
    return registered->buttons->itemButton(m_index, m_button);
}

QAbstractItemView *ItemButtonAccessible::view() const
{
    return item_view_accessible::standing(m_view.data()) ? static_cast<QAbstractItemView *>(m_view.data()) : nullptr;
}

QWidget *ItemButtonAccessible::paintedBy() const
{
    return view();
}

bool ItemButtonAccessible::isValid() const
{
    return button().has_value();
}

QAccessibleInterface *ItemButtonAccessible::parent() const
{
    if (!isValid())
        return nullptr;
    QAccessibleInterface *item = ItemViewAccessible::itemNode(view(), m_index);
    return item ? item : QAccessible::queryAccessibleInterface(view());
}

QString ItemButtonAccessible::text(QAccessible::Text t) const
{
    const std::optional<ItemButtons::State> shown = button();
    if (!shown)
        return {};
    // A button without a name of its own is the item itself, pressed as a
    // click on the item: it reads as the item does.
    if (t == QAccessible::Description && shown->name.isEmpty())
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return {};
    const QString item = StringUtils::withoutLayoutMarks(m_index.data(Qt::AccessibleTextRole).toString());
    if (shown->name.isEmpty())
        return item;
    return item.isEmpty() ? shown->name : shown->name + u' ' + item;
}

QRect ItemButtonAccessible::rect() const
{
    const std::optional<ItemButtons::State> shown = button();
    if (!shown)
        return {};
    return QRect(view()->viewport()->mapToGlobal(shown->rect.topLeft()), shown->rect.size());
}

QAccessible::Role ItemButtonAccessible::role() const
{
    const std::optional<ItemButtons::State> shown = button();
    return shown && shown->checked ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State ItemButtonAccessible::state() const
{
    QAccessible::State state;
    const std::optional<ItemButtons::State> shown = button();
    if (!shown)
        return state;
    state.focusable = true;
    const item_view_accessible::Registered *registered = item_view_accessible::standing(m_view.data());
    state.focused
        = view()->hasFocus() && view()->currentIndex() == m_index && registered->buttons->isKeyOn(m_index, m_button);
    state.disabled = !shown->enabled;
    if (shown->checked) {
        state.checkable = true;
        state.checked = *shown->checked;
    }
    return state;
}

QStringList ItemButtonAccessible::actionNames() const
{
    if (role() == QAccessible::CheckBox)
        return { pressAction(), toggleAction() };
    return { pressAction() };
}

void ItemButtonAccessible::doAction(const QString &action)
{
    if (isValid() && actionNames().contains(action))
        item_view_accessible::pressAsClick(view(), m_index, m_button);
}

namespace item_view_accessible {

class View;

// An item of the view: Qt's node of it (asked afresh, as Qt remakes its
// nodes on a model change; a tree's row holds its own, see cell()) with the
// item's buttons as its children, and the item's own press as its action
// where it has one (Qt's node only selects, which these views do not).
class Item final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Item(View *view, const QModelIndex &index)
        : m_view(view)
        , m_index(index)
        , m_row(index.row())
        , m_column(index.column())
    {
    }
    ~Item() override;

    const QPersistentModelIndex &index() const { return m_index; }
    QAccessibleInterface *cell() const;
    // Whether it stood at that place when its item went (the model made
    // anew): the item now there is read through it, the same node.
    bool stoodAt(const QModelIndex &index) const
    {
        return !m_index.isValid() && m_row == index.row() && m_column == index.column();
    }
    void moveTo(const QModelIndex &index);

    bool isValid() const override
    {
        QAccessibleInterface *qt = cell();
        return qt && qt->isValid();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QAccessibleInterface *qt = cell();
        return qt ? qt->window() : nullptr;
    }
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *button = child(i);
            if (button && button->rect().contains(x, y))
                return button;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        QAccessibleInterface *qt = cell();
        if (!qt)
            return {};
        if (t == QAccessible::Name) {
            if (const QString own = ownName(); !own.isEmpty())
                return own;
        }
        return qt->text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (QAccessibleInterface *qt = cell())
            qt->setText(t, text);
    }
    QRect rect() const override
    {
        QAccessibleInterface *qt = cell();
        return qt ? qt->rect() : QRect();
    }
    QAccessible::Role role() const override
    {
        QAccessibleInterface *qt = cell();
        if (!qt)
            return QAccessible::NoRole;
        // A table's cell that presses (an action of a row) is a button.
        if (qt->role() == QAccessible::Cell && pressable())
            return QAccessible::Button;
        return qt->role();
    }
    QAccessible::State state() const override
    {
        QAccessibleInterface *qt = cell();
        QAccessible::State state = qt ? qt->state() : QAccessible::State();
        // An item that reads as ticked or not is one to tick, ticked or not
        // (Qt asks the model's flags, which these models leave alone).
        if (const QVariant tick = qt ? m_index.data(Qt::CheckStateRole) : QVariant(); tick.isValid()) {
            state.checkable = true;
            state.checked = tick.toInt() == Qt::Checked;
        }
        // Qt reads the model's flags, not whether the item's press acts.
        if (qt && inert())
            state.disabled = true;
        // Qt marks the current item focused wherever the focus is (a button
        // of it may hold the keys: it is in the item).
        state.focused = state.focused && hasKeys();
        return state;
    }
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && pressable())
            return static_cast<QAccessibleActionInterface *>(this);
        QAccessibleInterface *qt = cell();
        return qt ? qt->interface_cast(type) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!pressable())
            return {};
        // A ticked item is toggled by its press too, as a click toggles it.
        if (state().checkable)
            return { pressAction(), toggleAction() };
        return { pressAction() };
    }
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool pressable() const;
    QString ownName() const;
    bool inert() const;
    bool hasKeys() const;

    View *m_view;
    QPersistentModelIndex m_index;
    // Where the item stood when last read.
    mutable int m_row;
    mutable int m_column;
    mutable QList<QAccessible::Id> m_buttons;
    // Qt's node of a tree's row, made for this item.
    mutable QAccessible::Id m_treeCell = 0;
};

// The view: Qt's own table of it, its item nodes in Items (as its children
// and as its table's cells).
class View final : public QAccessibleInterface, public QAccessibleTableInterface
{
public:
    View(QAbstractItemView *view, QAccessibleInterface *qt)
        : m_object(view)
        , m_view(view)
        , m_key(view)
        , m_qt(qt)
        , m_qtId(QAccessible::uniqueId(qt))
    {
        if (const auto found = registry().find(view); found != registry().end())
            found->node = this;
    }
    ~View() override
    {
        if (const auto found = registry().find(m_key); found != registry().end() && found->node == this)
            found->node = nullptr;
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        // Qt's node goes with this one (as the view goes Qt drops it after
        // this one, or this one alone).
        if (QAccessible::accessibleInterface(m_qtId) == m_qt)
            QAccessible::deleteAccessibleInterface(m_qtId);
    }

    QAbstractItemView *view() const { return m_view; }
    QAccessibleInterface *qt() const { return m_qt; }
    // The view's registration while the view stands whole; the items read
    // nothing of it otherwise.
    const Registered *registered() const { return standing(m_key); }

    // Qt's node of an item as an Item; any other node (a header) as it is.
    QAccessibleInterface *wrap(QAccessibleInterface *node) const
    {
        QAccessibleTableCellInterface *cell = node ? node->tableCellInterface() : nullptr;
        if (!cell || !registered() || !m_view->model())
            return node;
        // A tree's cell counts its row among the rows on show.
        const auto *tree = qobject_cast<const QTreeView *>(m_view);
        const QModelIndex index = tree
            ? shownAt(tree, cell->rowIndex(), cell->columnIndex())
            : m_view->model()->index(cell->rowIndex(), cell->columnIndex(), m_view->rootIndex());
        Item *found = nodeOf(index);
        return found ? found : node;
    }
    // The node of an item, made at the first question.
    Item *nodeOf(const QModelIndex &index) const
    {
        if (!index.isValid() || !registered() || index.model() != m_view->model())
            return nullptr;
        // The node of the item, else of one that went from its place (the
        // model made anew): a reader's node of that place stays.
        Item *stood = nullptr;
        for (auto it = m_items.begin(); it != m_items.end();) {
            auto *item = static_cast<Item *>(QAccessible::accessibleInterface(*it));
            if (!item) {
                it = m_items.erase(it);
                continue;
            }
            if (item->index() == index)
                return item;
            if (!stood && item->stoodAt(index))
                stood = item;
            ++it;
        }
        if (stood) {
            stood->moveTo(index);
            return stood;
        }
        auto *item = new Item(const_cast<View *>(this), index);
        m_items.append(QAccessible::registerAccessibleInterface(item));
        return item;
    }
    QAccessibleInterface *unwrap(const QAccessibleInterface *node) const
    {
        for (QAccessible::Id id : std::as_const(m_items)) {
            if (QAccessible::accessibleInterface(id) == node)
                return static_cast<const Item *>(node)->cell();
        }
        return const_cast<QAccessibleInterface *>(node);
    }

    bool isValid() const override { return m_object && registry().contains(m_key) && m_qt->isValid(); }
    QObject *object() const override { return m_object; }
    QWindow *window() const override { return m_qt->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return m_qt->relations(match);
    }
    QAccessibleInterface *focusChild() const override
    {
        // Qt finds a tree's current row by its place under its parent.
        if (qobject_cast<const QTreeView *>(m_view))
            return nodeOf(m_view->currentIndex());
        return wrap(m_qt->focusChild());
    }
    QAccessibleInterface *childAt(int x, int y) const override { return wrap(m_qt->childAt(x, y)); }
    QAccessibleInterface *parent() const override { return m_qt->parent(); }
    QAccessibleInterface *child(int index) const override { return wrap(m_qt->child(index)); }
    int childCount() const override { return m_qt->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_qt->indexOfChild(unwrap(child)); }
    // The view's own, always: the focus is told from the item's node.
    QString text(QAccessible::Text t) const override { return m_qt->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { m_qt->setText(t, text); }
    QRect rect() const override { return m_qt->rect(); }
    QAccessible::Role role() const override { return m_qt->role(); }
    QAccessible::State state() const override { return m_qt->state(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return qtTable() ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
        return m_qt->interface_cast(type);
    }

    // QAccessibleTableInterface: Qt's, its cells as Items.
    QAccessibleInterface *caption() const override { return qtTable()->caption(); }
    QAccessibleInterface *summary() const override { return qtTable()->summary(); }
    QAccessibleInterface *cellAt(int row, int column) const override { return wrap(qtTable()->cellAt(row, column)); }
    int selectedCellCount() const override { return qtTable()->selectedCellCount(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells = qtTable()->selectedCells();
        for (QAccessibleInterface *&cell : cells)
            cell = wrap(cell);
        return cells;
    }
    QString columnDescription(int column) const override { return qtTable()->columnDescription(column); }
    QString rowDescription(int row) const override { return qtTable()->rowDescription(row); }
    int selectedColumnCount() const override { return qtTable()->selectedColumnCount(); }
    int selectedRowCount() const override { return qtTable()->selectedRowCount(); }
    int columnCount() const override { return qtTable()->columnCount(); }
    int rowCount() const override { return qtTable()->rowCount(); }
    QList<int> selectedColumns() const override { return qtTable()->selectedColumns(); }
    QList<int> selectedRows() const override { return qtTable()->selectedRows(); }
    bool isColumnSelected(int column) const override { return qtTable()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return qtTable()->isRowSelected(row); }
    bool selectRow(int row) override { return qtTable()->selectRow(row); }
    bool selectColumn(int column) override { return qtTable()->selectColumn(column); }
    bool unselectRow(int row) override { return qtTable()->unselectRow(row); }
    bool unselectColumn(int column) override { return qtTable()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent *event) override { qtTable()->modelChange(event); }

private:
    QAccessibleTableInterface *qtTable() const { return m_qt->tableInterface(); }

    // The view as long as it stands; read as an item view only while it
    // stands whole (registered()).
    QPointer<QObject> m_object;
    QAbstractItemView *m_view;
    // The registry's key, also once the view has gone.
    const QObject *m_key;
    QAccessibleInterface *m_qt;
    QAccessible::Id m_qtId;
    mutable QList<QAccessible::Id> m_items;
};

Item::~Item()
{
    for (QAccessible::Id id : std::as_const(m_buttons))
        QAccessible::deleteAccessibleInterface(id);
    if (m_treeCell)
        QAccessible::deleteAccessibleInterface(m_treeCell);
}

QAccessibleInterface *Item::cell() const
{
    QAccessibleTableInterface *table = m_view->registered() ? m_view->qt()->tableInterface() : nullptr;
    if (!m_index.isValid() || !table)
        return nullptr;
    m_row = m_index.row();
    m_column = m_index.column();
    const auto *tree = qobject_cast<const QTreeView *>(m_view->view());
    if (!tree)
        return table->cellAt(m_index.row(), m_index.column());
    // Qt's tree makes a new node of a row at each question and keeps none;
    // its node follows its row wherever it is shown, so this item holds
    // the first it got. A row under a closed one is not on show.
    if (underClosedRow(tree, m_index))
        return nullptr;
    if (QAccessibleInterface *held = QAccessible::accessibleInterface(m_treeCell))
        return held;
    QAccessibleInterface *qt = table->cellAt(shownRow(tree, m_index), m_index.column());
    m_treeCell = qt ? QAccessible::uniqueId(qt) : 0;
    return qt;
}

void Item::moveTo(const QModelIndex &index)
{
    m_index = index;
    m_row = index.row();
    m_column = index.column();
    if (m_treeCell)
        QAccessible::deleteAccessibleInterface(std::exchange(m_treeCell, 0));
    // The buttons are the new item's.
    for (QAccessible::Id id : std::as_const(m_buttons))
        QAccessible::deleteAccessibleInterface(id);
    m_buttons.clear();
}

QAccessibleInterface *Item::parent() const
{
    return m_view;
}

bool Item::pressable() const
{
    const Registered *registered = m_view->registered();
    return registered && m_index.isValid() && registered->buttons->itemButton(m_index, ItemButtons::kItem);
}

QString Item::ownName() const
{
    const Registered *registered = m_view->registered();
    if (!registered || !m_index.isValid())
        return {};
    const std::optional<ItemButtons::State> press = registered->buttons->itemButton(m_index, ItemButtons::kItem);
    return press ? press->name : QString();
}

bool Item::inert() const
{
    const Registered *registered = m_view->registered();
    if (!registered || !m_index.isValid())
        return false;
    const std::optional<ItemButtons::State> press = registered->buttons->itemButton(m_index, ItemButtons::kItem);
    return press && !press->enabled;
}

bool Item::hasKeys() const
{
    const QAbstractItemView *view = m_view->registered() ? m_view->view() : nullptr;
    return view && view->hasFocus() && view->currentIndex() == m_index;
}

void Item::doAction(const QString &action)
{
    const Registered *registered = m_view->registered();
    if (registered && pressable() && actionNames().contains(action))
        pressAsClick(m_view->view(), m_index, ItemButtons::kItem);
}

QAccessibleInterface *Item::focusChild() const
{
    const Registered *registered = m_view->registered();
    if (!registered || !m_view->view()->hasFocus() || m_view->view()->currentIndex() != m_index)
        return nullptr;
    for (int i = 0; i < childCount(); ++i) {
        if (registered->buttons->isKeyOn(m_index, i))
            return child(i);
    }
    return nullptr;
}

int Item::childCount() const
{
    const Registered *registered = m_view->registered();
    if (!registered || !m_index.isValid())
        return 0;
    int count = 0;
    while (registered->buttons->itemButton(m_index, count))
        ++count;
    return count;
}

QAccessibleInterface *Item::child(int index) const
{
    const Registered *registered = m_view->registered();
    if (!registered || index < 0 || index >= childCount())
        return nullptr;
    while (m_buttons.size() <= index) {
        auto *button = new ItemButtonAccessible(m_view->view(), m_index, int(m_buttons.size()));
        m_buttons.append(QAccessible::registerAccessibleInterface(button));
    }
    return QAccessible::accessibleInterface(m_buttons.at(index));
}

int Item::indexOfChild(const QAccessibleInterface *child) const
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (QAccessible::accessibleInterface(m_buttons.at(i)) == child)
            return int(i);
    }
    return -1;
}

// Tells a reader what changes in place in the items a view shows: an
// item's name or tick (its buttons' too), told of the node that changed,
// and the current item moved (a row moved up), told as the focus on it.
// Qt tells a change of the model's data only as a change of the table.
class ChangeTeller final : public QObject
{
public:
    ChangeTeller(QAbstractItemView *view, QAbstractItemModel *model)
        : QObject(view)
        , m_view(view)
    {
        connect(model, &QAbstractItemModel::dataChanged, this, &ChangeTeller::changed);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &ChangeTeller::keepCurrent);
        connect(model, &QAbstractItemModel::rowsMoved, this, &ChangeTeller::moved);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ChangeTeller::keepCurrent);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ChangeTeller::moved);
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_told.clear(); });
    }

private:
    struct Told
    {
        QString name;
        bool checked = false;
    };
    using Key = std::pair<QPersistentModelIndex, int>;

    void changed(const QModelIndex &topLeft, const QModelIndex &bottomRight)
    {
        if (!QAccessible::isActive() || !m_view->isVisible() || !m_view->model())
            return;
        // The items a person sees change, and the one the keys are on.
        const QRect shown = m_view->viewport()->rect();
        const QModelIndex current = m_view->currentIndex();
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
                const QModelIndex index = m_view->model()->index(row, column, topLeft.parent());
                if (index != current && !shown.intersects(m_view->visualRect(index)))
                    continue;
                QAccessibleInterface *node = ItemViewAccessible::itemNode(m_view, index);
                if (!node)
                    continue;
                tell(node, { index, -1 });
                // Painted buttons only: a widget tells its own changes.
                for (int i = 0; i < node->childCount(); ++i) {
                    if (QAccessibleInterface *button = node->child(i); button && !button->object())
                        tell(button, { index, i });
                }
            }
        }
    }

    // Only what changed since it was last told (all of it the first time).
    void tell(QAccessibleInterface *node, const Key &key)
    {
        const QAccessible::State state = node->state();
        const Told now { node->text(QAccessible::Name), bool(state.checked) };
        const auto before = m_told.constFind(key);
        const bool known = before != m_told.cend();
        if (!known || before->name != now.name) {
            QAccessibleEvent renamed(node, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
        if (state.checkable && (!known || before->checked != now.checked)) {
            QAccessible::State checked;
            checked.checked = true;
            QAccessibleStateChangeEvent ticked(node, checked);
            QAccessible::updateAccessibility(&ticked);
        }
        m_told.insert(key, now);
    }

    void keepCurrent() { m_currentRow = m_view->currentIndex().row(); }

    void moved()
    {
        const QModelIndex current = m_view->currentIndex();
        const int before = std::exchange(m_currentRow, -1);
        if (!QAccessible::isActive() || !m_view->hasFocus() || !current.isValid() || current.row() == before)
            return;
        // The keys' item went to another place: the reader hears it there.
        if (QAccessibleInterface *node = ItemViewAccessible::keysNode(m_view)) {
            QAccessibleEvent focus(node, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }

    QAbstractItemView *m_view;
    QHash<Key, Told> m_told;
    int m_currentRow = -1;
};

QAccessibleInterface *installedItem(QAccessibleInterface *list, const QModelIndex &index)
{
    auto *view = dynamic_cast<View *>(list);
    return view ? view->nodeOf(index) : nullptr;
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // Asked again from within for Qt's own table of the view, which is then
    // read through this one.
    static bool asking = false;
    auto *view = qobject_cast<QAbstractItemView *>(object);
    if (asking || !view || !registry().contains(view))
        return nullptr;
    asking = true;
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(view);
    asking = false;
    return qt ? new View(view, qt) : nullptr;
}

} // namespace item_view_accessible

void ItemViewAccessible::install(QAbstractItemView *view, QObject *owner, ItemButtons *buttons)
{
    static const bool installed = [] {
        QAccessible::installFactory(item_view_accessible::factory);
        return true;
    }();
    Q_UNUSED(installed);
    // Made again over a new model: the view's node, if any, stays.
    item_view_accessible::Registered &registered = item_view_accessible::registry()[view];
    registered.owner = owner;
    registered.buttons = buttons;
    tellChanges(view);
    QObject::connect(view, &QObject::destroyed, [](QObject *gone) { item_view_accessible::registry().remove(gone); });
    // Qt makes and keeps a node of the view even while no reader listens
    // (naming it, setting its model do): that one goes, the next question
    // makes this one.
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(view);
    if (known && !dynamic_cast<item_view_accessible::View *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

bool ItemViewAccessible::keysOnDestructive(const QAbstractItemView *view)
{
    const auto found = item_view_accessible::registry().constFind(view);
    if (found == item_view_accessible::registry().cend() || !found->owner || !view->model())
        return false;
    const ItemButtons *buttons = found->buttons;
    const QModelIndex current = view->currentIndex();
    const QModelIndex index = current.isValid() ? current : view->model()->index(0, 0, view->rootIndex());
    // The keys arrive on an item's own press, else on its first button.
    for (int button = ItemButtons::kItem;; ++button) {
        const std::optional<ItemButtons::State> state = buttons->itemButton(index, button);
        if (!state && button == ItemButtons::kItem)
            continue;
        if (!state)
            return false;
        if (!current.isValid() || buttons->isKeyOn(index, button))
            return buttons->isDestructive(index, button);
    }
}

void ItemViewAccessible::tellChanges(QAbstractItemView *view)
{
    static const QString kTeller = QStringLiteral("itemChangeTeller");
    if (!view || !view->model() || view->findChild<QObject *>(kTeller, Qt::FindDirectChildrenOnly))
        return;
    auto *teller = new item_view_accessible::ChangeTeller(view, view->model());
    teller->setObjectName(kTeller);
}

ItemButtons::~ItemButtons()
{
    // The view may already be going (its own members before this base): its
    // nodes turn invalid at once, and Qt drops them as the view goes.
    auto &views = item_view_accessible::registry();
    for (auto it = views.begin(); it != views.end();)
        it = it->buttons == this ? views.erase(it) : std::next(it);
}

bool ItemButtonClicks::takeClick(QEvent *event, const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int part = partAt(index, mouse->position().toPoint());
    switch (type) {
    case QEvent::MouseButtonPress:
        m_pressed = index;
        m_pressedPart = part;
        m_held = true;
        updateItem(index);
        // The view makes the item current.
        return false;
    case QEvent::MouseButtonRelease: {
        // The view hands on only a click: a press and this release on the
        // same item; the part must be the same too.
        const bool same = m_pressed == index && m_pressedPart == part;
        m_pressed = QPersistentModelIndex();
        m_held = false;
        updateItem(index);
        if (same && part != kNothing)
            pressItemButton(index, part);
        return true;
    }
    default:
        // The second click of a double click: nothing, and no activation.
        return true;
    }
}

void ItemButtonClicks::letGo()
{
    if (!m_held)
        return;
    m_held = false;
    updateItem(m_pressed);
}

void ItemButtonClicks::forgetPress()
{
    m_pressed = QPersistentModelIndex();
    m_held = false;
}

int ItemButtonClicks::heldPart(const QModelIndex &index) const
{
    return m_held && index.isValid() && m_pressed == index ? m_pressedPart : kNothing;
}
