#include "ui/access/item_button_accessible.h"

#include "ui/access/item_row_place.h"
#include "ui/access/item_view_press.h"
#include "ui/access/item_view_registry.h"
#include "ui/access/reader_states.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTreeView>
#include <QWindow>

#include <utility>

namespace item_view_accessible {

class View;

// An item of the view: Qt's node of it (asked afresh, as Qt remakes its
// nodes on a model change; a tree's row holds its own, see cell()) with the
// item's buttons as its children (and the widget it holds after them), and
// the item's own press as its action where it has one (Qt's node only
// selects, which these views do not).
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
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (QAccessibleInterface *qt = cell())
            qt->setText(t, text);
    }
    QRect rect() const override
    {
        // Qt places a cell wherever its view stands, shown or not.
        QAccessibleInterface *qt = cell();
        return qt && viewShows() ? qt->rect() : QRect();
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
        // Qt reads a cell as showing wherever its view stands, shown or not.
        if (qt && !viewShows())
            state.invisible = true;
        // An item that reads as checked or not (a chosen day) is checkable
        // (Qt asks the model's flags, which these models leave alone). A tick
        // says its state in its name (text()), and no check besides: Orca
        // says a list item's "checked" after the name, twice then.
        const QVariant check = qt ? m_index.data(Qt::CheckStateRole) : QVariant();
        state.checkable = check.isValid() && !tickOf(m_index);
        state.checked = state.checkable && check.toInt() == Qt::Checked;
        const std::optional<ItemButtons::State> press = qt ? ownPress() : std::nullopt;
        // Qt reads the model's flags, not whether the item's press acts.
        if (press && !press->enabled)
            state.disabled = true;
        // Qt's tree reads a row as open only where the model has rows under it.
        if (const std::optional<bool> open = qt ? expanded() : std::nullopt) {
            state.expandable = true;
            state.expanded = *open;
            state.collapsed = !*open;
        }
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
        if (state().checkable || tickOf(m_index))
            return { pressAction(), toggleAction() };
        return { pressAction() };
    }
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // Tells a reader that it and its buttons met so far show now, or not.
    void tellShowing(bool shown) const;

private:
    std::optional<ItemButtons::State> ownPress() const;
    bool pressable() const { return ownPress().has_value(); }
    bool hasKeys() const;
    bool viewShows() const;
    int buttonCount() const;
    QWidget *heldWidget() const;
    std::optional<bool> expanded() const;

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
    // Qt tells a reader only the view's own showing as it shows or hides:
    // the items a reader met in it are told so too, or it keeps them on
    // show, over what shows in their place.
    void tellShowing(bool shown) const
    {
        for (QAccessible::Id id : std::as_const(m_items)) {
            if (auto *item = static_cast<Item *>(QAccessible::accessibleInterface(id)))
                item->tellShowing(shown);
        }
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

std::optional<ItemButtons::State> Item::ownPress() const
{
    const Registered *registered = m_view->registered();
    if (!registered || !m_index.isValid())
        return std::nullopt;
    return registered->buttons->itemButton(m_index, ItemButtons::kItem);
}

std::optional<bool> Item::expanded() const
{
    const Registered *registered = m_view->registered();
    return registered && m_index.isValid() ? registered->buttons->isItemExpanded(m_index) : std::nullopt;
}

QWidget *Item::heldWidget() const
{
    const Registered *registered = m_view->registered();
    return registered && m_index.isValid() ? registered->buttons->itemWidget(m_index) : nullptr;
}

// The names a widget shows, in reading order; a button is read by its own
// name, not by what it holds.
void shownNames(QAccessibleInterface *node, QStringList &names)
{
    if (!node || node->state().invisible)
        return;
    const QString name = node->text(QAccessible::Name).trimmed();
    if (!name.isEmpty())
        names << name;
    if (!name.isEmpty() && node->role() == QAccessible::Button)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        shownNames(node->child(i), names);
}

QString Item::text(QAccessible::Text t) const
{
    QAccessibleInterface *qt = cell();
    if (!qt)
        return {};
    if (t == QAccessible::Name) {
        const std::optional<ItemButtons::State> press = ownPress();
        const QString name = press && !press->name.isEmpty() ? press->name : qt->text(t);
        // A tick is said in the name: Orca speaks no item's check. Its
        // buttons read the item by its model's text, without it.
        const std::optional<bool> ticked = tickOf(m_index);
        return ticked ? ReaderStates::tickedName(name, *ticked) : name;
    }
    const QString own = qt->text(t);
    QWidget *held = t == QAccessible::Description && own.isEmpty() ? heldWidget() : nullptr;
    if (!held)
        return own;
    QStringList names;
    shownNames(QAccessible::queryAccessibleInterface(held), names);
    return names.join(u' ');
}

// A node's showing told as it comes or goes; one that does not show as its
// view comes (scrolled out of sight) is not.
void tellNodeShowing(QAccessibleInterface *node, bool shown)
{
    if (!node || !node->isValid())
        return;
    if (shown && (node->state().invisible || node->state().offscreen))
        return;
    QAccessibleEvent told(node, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&told);
}

void Item::tellShowing(bool shown) const
{
    tellNodeShowing(const_cast<Item *>(this), shown);
    for (QAccessible::Id id : std::as_const(m_buttons))
        tellNodeShowing(QAccessible::accessibleInterface(id), shown);
}

// Each view tells the items a reader met in it as it shows or hides (a
// hidden ancestor's hiding reaches it as its own).
class ShowingTeller final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool shown = event->type() == QEvent::Show;
        if ((!shown && event->type() != QEvent::Hide) || event->spontaneous() || !QAccessible::isActive())
            return false;
        const Registered *registered = standing(watched);
        if (auto *view = registered ? dynamic_cast<View *>(registered->node) : nullptr)
            view->tellShowing(shown);
        return false;
    }
};

bool Item::viewShows() const
{
    return m_view->registered() && m_view->view()->isVisible();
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
    for (int i = 0; i < buttonCount(); ++i) {
        if (registered->buttons->isKeyOn(m_index, i))
            return child(i);
    }
    return nullptr;
}

int Item::buttonCount() const
{
    const Registered *registered = m_view->registered();
    if (!registered || !m_index.isValid())
        return 0;
    int count = 0;
    while (registered->buttons->itemButton(m_index, count))
        ++count;
    return count;
}

int Item::childCount() const
{
    return buttonCount() + (heldWidget() ? 1 : 0);
}

QAccessibleInterface *Item::child(int index) const
{
    const int buttons = buttonCount();
    if (index == buttons) {
        QWidget *held = heldWidget();
        return held ? QAccessible::queryAccessibleInterface(held) : nullptr;
    }
    if (index < 0 || index >= buttons)
        return nullptr;
    while (m_buttons.size() <= index) {
        auto *button = new ItemButtonAccessible(m_view->view(), m_index, int(m_buttons.size()));
        m_buttons.append(QAccessible::registerAccessibleInterface(button));
    }
    return QAccessible::accessibleInterface(m_buttons.at(index));
}

int Item::indexOfChild(const QAccessibleInterface *child) const
{
    if (QWidget *held = heldWidget(); held && child && child->object() == held)
        return buttonCount();
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (QAccessible::accessibleInterface(m_buttons.at(i)) == child)
            return int(i);
    }
    return -1;
}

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
    static const QString kShowingTeller = QStringLiteral("itemShowingTeller");
    if (!view->findChild<QObject *>(kShowingTeller, Qt::FindDirectChildrenOnly)) {
        auto *teller = new item_view_accessible::ShowingTeller(view);
        teller->setObjectName(kShowingTeller);
        view->installEventFilter(teller);
    }
    QObject::connect(view, &QObject::destroyed, [](QObject *gone) { item_view_accessible::registry().remove(gone); });
    // Qt makes and keeps a node of the view even while no reader listens
    // (naming it, setting its model do): that one goes, the next question
    // makes this one.
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(view);
    if (known && !dynamic_cast<item_view_accessible::View *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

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
