#include "ui/pages/addressList/selector/address_selector_dialog_page.h"

#include "ui/access/item_button_accessible.h"
#include "ui/access/item_ring.h"
#include "ui/access/item_view_keys.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/reader_states.h"
#include "ui/dialog/center_dialog.h"
#include "ui/pages/addressList/view_model/address_model.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace address_selector_dialog {

constexpr int rowHeight = 36;
constexpr int arrowWidth = 24;
constexpr int checkSize = 18;
constexpr int checkGap = 8;

const QPixmap &areaIcon(const char *name, int size, bool grey = false)
{
    // Rendered once: a tree of thousands of rows paints the same four pictures.
    static QHash<QByteArray, QPixmap> cache;
    auto found = cache.find(name);
    if (found == cache.end()) {
        const QString path = QStringLiteral(":/assets/images/") + QLatin1String(name) + QStringLiteral(".svg");
        found = cache.insert(name,
            svgIcon(path, QSize(size, size), grey ? std::optional<QColor>(AppStyle::argb(0xFFBBBBBB)) : std::nullopt));
    }
    return *found;
}

// Where a row's parts stand from the left of its item (the depth's
// indentation before it): the arrow, then the round check box and the name.
constexpr int arrowLeft = 14;
constexpr int checkLeft = arrowLeft + arrowWidth + 4;
constexpr int textLeft = checkLeft + checkSize + checkGap;

// The model's tree as an item model: a node is read (and given an index)
// only once the view asks for its row. The tick is the check state; a
// change of it goes through the page, and only the rows whose tick then
// changed are told.
class AreaTree final : public QAbstractItemModel
{
public:
    using Toggle = std::function<void(const QList<int> &path)>;

    AreaTree(const AddressModel *source, Toggle toggle, QObject *parent)
        : QAbstractItemModel(parent)
        , m_source(source)
        , m_toggle(std::move(toggle))
    {
    }

    QList<int> path(const QModelIndex &index) const
    {
        return index.isValid() ? m_nodes.at(qsizetype(index.internalId())).path : QList<int>();
    }
    const AddressInfo &node(const QModelIndex &index) const { return m_source->node(path(index)); }

    // The model's ticks changed: tells the rows on record whose tick did.
    void syncTicks()
    {
        for (qsizetype id = 0; id < m_nodes.size(); ++id) {
            Known &known = m_nodes[id];
            const bool ticked = m_source->node(known.path).isSelect;
            if (ticked == known.ticked)
                continue;
            known.ticked = ticked;
            const QModelIndex changed = createIndex(int(known.path.last()), 0, quintptr(id));
            Q_EMIT dataChanged(changed, changed, { Qt::CheckStateRole });
        }
    }

    QModelIndex index(int row, int column, const QModelIndex &parent) const override
    {
        if (column != 0 || row < 0 || row >= rowCount(parent))
            return {};
        return indexOf(path(parent) << row);
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        const QList<int> at = path(child);
        return at.size() < 2 ? QModelIndex() : indexOf(at.first(at.size() - 1));
    }
    int rowCount(const QModelIndex &parent) const override
    {
        if (parent.column() > 0)
            return 0;
        return int(parent.isValid() ? node(parent).nodes.size() : m_source->list().size());
    }
    int columnCount(const QModelIndex &) const override { return 1; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return node(index).text.value_or(QString());
        case Qt::CheckStateRole:
            return node(index).isSelect ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole)
            return false;
        if ((value.toInt() == Qt::Checked) != node(index).isSelect)
            m_toggle(path(index));
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
        return node(index).nodes.isEmpty() ? flags | Qt::ItemNeverHasChildren : flags;
    }

private:
    struct Known
    {
        QList<int> path;
        bool ticked = false;
    };

    QModelIndex indexOf(const QList<int> &at) const
    {
        auto found = m_ids.constFind(at);
        if (found == m_ids.cend()) {
            found = m_ids.insert(at, quintptr(m_nodes.size()));
            m_nodes.append({ at, m_source->node(at).isSelect });
        }
        return createIndex(at.last(), 0, *found);
    }

    const AddressModel *m_source;
    Toggle m_toggle;
    // The nodes the view has asked for, each under its index's id.
    mutable QList<Known> m_nodes;
    mutable QHash<QList<int>, quintptr> m_ids;
};

// Paints a row as the tree always looked: the arrow of a node with children,
// the round check box and the name in 13 px, and the keys' ring.
class AreaDelegate final : public QStyledItemDelegate
{
public:
    explicit AreaDelegate(AreaView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return { textLeft + option.fontMetrics.horizontalAdvance(index.data().toString()), rowHeight };
    }

private:
    AreaView *m_view;
};

// The tree: a click on a row's arrow (or the indentation before it) opens or
// closes it, a click on its check box or name ticks it; a click leaves the
// keys where they were. A reader meets one node per row, the same as it
// opens and closes; a row has no buttons of its own, it reads as ticked or
// not, and a reader's press (or toggle) of it ticks it as Space does.
class AreaView final : public QTreeView, public ItemButtons
{
public:
    explicit AreaView(AddressSelectorDialogPage *page)
        : m_page(page)
        , m_tree(new AreaTree(
              page->m_model, [page](const QList<int> &path) { page->changeSelection(path); }, this))
        , m_keys(ItemViewKeys::of(this))
    {
        setObjectName(QStringLiteral("areaTree"));
        setAccessibleName(QStringLiteral("省市区"));
        setModel(m_tree);
        setItemDelegate(new AreaDelegate(this));
        setHeaderHidden(true);
        setRootIsDecorated(false);
        setIndentation(20);
        setUniformRowHeights(true);
        setExpandsOnDoubleClick(false);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setTabKeyNavigation(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::TabFocus);
        setFont(AppStyle::font(13));
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
        QObject::connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) { opened(index, true); });
        QObject::connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) { opened(index, false); });
        // Rows the model keeps open (a tree shown again) open again.
        expandKept({});
        ItemViewAccessible::install(this, this, this);
    }

    std::optional<ItemButtons::State> itemButton(const QModelIndex &index, int button) const override
    {
        if (button != kItem || !index.isValid())
            return std::nullopt;
        return ItemButtons::State { QString(), visualRect(index) };
    }
    bool isKeyOn(const QModelIndex &, int) const override { return false; }
    void pressItemButton(const QModelIndex &index, int button) override
    {
        if (button == kItem && index.isValid())
            m_page->changeSelection(m_tree->path(index));
    }

    AreaTree *tree() const { return m_tree; }
    bool ringShown() const { return m_keys->ringShown(); }

protected:
    // No lines, no style's arrows: the delegate paints the arrow.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override { }

    void keyPressEvent(QKeyEvent *event) override
    {
        m_keys->keyPressed(event);
        const int key = event->key();
        const QModelIndex current = currentIndex();
        if (current.isValid() && !(event->modifiers() & ~Qt::KeypadModifier)) {
            if (key == Qt::Key_Space) {
                if (!event->isAutoRepeat())
                    m_page->changeSelection(m_tree->path(current));
                return;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A leaf has nothing to open: Enter goes on to the dialog.
                if (!m_tree->hasChildren(current)) {
                    event->ignore();
                    return;
                }
                if (!event->isAutoRepeat())
                    setExpanded(current, !isExpanded(current));
                return;
            }
        }
        QTreeView::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const QModelIndex at = indexAt(event->position().toPoint());
        const bool left = event->button() == Qt::LeftButton;
        m_pressed = left ? at : QModelIndex();
        m_pressedPart = left ? partAt(at, event->position().toPoint()) : Part::none;
        if (at.isValid() && left && at != currentIndex())
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    }
    // The second press of a double click is a press too, as on a button.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent *) override { }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const QPersistentModelIndex pressed = std::exchange(m_pressed, QPersistentModelIndex());
        const Part part = std::exchange(m_pressedPart, Part::none);
        const QPoint at = event->position().toPoint();
        if (event->button() != Qt::LeftButton || !pressed.isValid() || indexAt(at) != pressed
            || partAt(pressed, at) != part)
            return;
        if (part == Part::arrow)
            setExpanded(pressed, !isExpanded(pressed));
        else if (part == Part::tick)
            m_page->changeSelection(m_tree->path(pressed));
    }

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        // Qt tells the new current row also while the keys are elsewhere (a
        // click): the keys tell it where they are told, after the tree as
        // they come in.
        QAbstractItemView::currentChanged(current, previous);
        m_keys->tellMove();
    }

private:
    enum class Part { none, arrow, tick };

    Part partAt(const QModelIndex &index, QPoint at) const
    {
        if (!index.isValid())
            return Part::none;
        const int left = visualRect(index).left();
        if (at.x() < left + arrowLeft + arrowWidth)
            return m_tree->hasChildren(index) ? Part::arrow : Part::none;
        return at.x() >= left + checkLeft ? Part::tick : Part::none;
    }

    void expandKept(const QModelIndex &parent)
    {
        for (int row = 0; row < m_tree->rowCount(parent); ++row) {
            const QModelIndex child = m_tree->index(row, 0, parent);
            if (m_tree->node(child).expanded && m_tree->hasChildren(child)) {
                expand(child);
                expandKept(child);
            }
        }
    }

    void opened(const QModelIndex &index, bool expanded)
    {
        m_page->m_model->node(m_tree->path(index)).expanded = expanded;
        if (QAccessible::isActive())
            ReaderStates::tellExpanded(ItemViewAccessible::itemNode(this, index));
    }

    AddressSelectorDialogPage *m_page;
    AreaTree *m_tree;
    QPersistentModelIndex m_pressed;
    Part m_pressedPart = Part::none;
    ItemViewKeys *m_keys;
};

AreaDelegate::AreaDelegate(AreaView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

void AreaDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect &row = option.rect;
    painter->save();
    if (index.model()->hasChildren(index)) {
        painter->drawPixmap(row.left() + arrowLeft, row.top() + (row.height() - arrowWidth) / 2,
            areaIcon(m_view->isExpanded(index) ? "icon_arrow_down" : "icon_arrow_right", arrowWidth, true));
    }
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    painter->drawPixmap(row.left() + checkLeft, row.top() + (row.height() - checkSize) / 2,
        areaIcon(ticked ? "icon_checked" : "icon_check_round", checkSize));
    // In the view's font, 13 px.
    painter->setFont(option.font);
    painter->setPen(Qt::black);
    const QRect textRect(row.left() + textLeft, row.top(), row.right() + 1 - row.left() - textLeft, row.height());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
    // The keys' row, once a key moved or pressed it.
    if (m_view->ringShown() && m_view->hasFocus() && index == m_view->currentIndex()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(AppStyle::primary, 2));
        painter->setBrush(Qt::NoBrush);
        // Clear of the tree's own ring at the viewport's edge, the right as
        // far in as the left (the column may run on past the edge).
        QRect ringed = ItemRing::clearOfViewRing(m_view, row.adjusted(arrowLeft - 5, 0, 0, 0));
        ringed.setRight(std::min(ringed.right(), m_view->viewport()->width() - arrowLeft + 4));
        painter->drawRoundedRect(QRectF(ringed).adjusted(1, 1, -1, -1), 4, 4);
    }
    painter->restore();
}

// The highest ticked nodes, each with its whole subtree.
void collectHighest(const QList<AddressInfo> &nodes, QList<AddressInfo> &out)
{
    for (const AddressInfo &node : nodes) {
        if (node.isSelect)
            out.append(node);
        else
            collectHighest(node.nodes, out);
    }
}

// Copies of the node's ticked branches: a ticked node alone, or one copy of
// the node per child that holds a ticked branch.
QList<AddressInfo> tickedBranches(const AddressInfo &node)
{
    if (node.isSelect)
        return { AddressInfo(node.id, node.text, {}, true) };
    QList<AddressInfo> answer;
    for (const AddressInfo &child : node.nodes) {
        QList<AddressInfo> below = tickedBranches(child);
        if (!below.isEmpty())
            answer.append(AddressInfo(node.id, node.text, std::move(below), true));
    }
    return answer;
}

// One chain per ticked node below each top-level node, in tree order.
QList<AddressInfo> tickedChains(const QList<AddressInfo> &topLevel)
{
    QList<AddressInfo> result;
    for (const AddressInfo &top : topLevel) {
        for (const AddressInfo &element : tickedBranches(top)) {
            if (element.nodes.size() < 2) {
                result.append(element);
                continue;
            }
            for (const AddressInfo &child : element.nodes)
                result.append(AddressInfo(element.id, element.text, { child }, true));
        }
    }
    return result;
}

} // namespace address_selector_dialog

using address_selector_dialog::AreaView;

AddressSelectorDialogPage::AddressSelectorDialogPage(Handover handover, AddressModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model ? model : new AddressModel)
    , m_handover(std::move(handover))
    , m_layout(new QVBoxLayout(this))
{
    m_model->setParent(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    ViewStateOptions states;
    states.retry = [model = QPointer<AddressModel>(m_model)] {
        if (model)
            startDetached(model->getAddressInfo());
    };
    states.hasContent = [this] { return !m_model->list().isEmpty(); };
    new ViewStateSwitch(
        m_model, [this](QWidget *view) { setBody(view); }, std::move(states), this);
}

AddressSelectorDialogPage::~AddressSelectorDialogPage()
{
    m_model->dispose();
}

void AddressSelectorDialogPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    startDetached(m_model->getAddressInfo());
}

void AddressSelectorDialogPage::setBody(QWidget *body)
{
    m_view = nullptr;
    QWidget *old = std::exchange(m_body, body ? body : buildTree());
    m_layout->addWidget(m_body);
    if (!old)
        return;
    // Keys held in the view going (a retry pressed) go to what replaces it,
    // the tree's row, not along the dialog to its buttons.
    KeyboardFocus::handOver(old, m_body);
    // Deleted later: the retry button that asked for this may still be busy with its click.
    old->hide();
    old->deleteLater();
}

QWidget *AddressSelectorDialogPage::buildTree()
{
    m_view = new AreaView(this);
    return m_view;
}

void AddressSelectorDialogPage::changeSelection(const QList<int> &path)
{
    m_model->toggleSelection(path);
    if (m_view)
        m_view->tree()->syncTicks();
    if (m_handover)
        m_handover(m_model->list());
}

QCoro::Task<std::optional<QList<AddressInfo>>> showAddressSelectDialog(
    QWidget *host, const QString &name, bool isWithParent)
{
    // What the page handed over last: nothing until a tick changed.
    auto handed = std::make_shared<QList<AddressInfo>>();
    auto answer = std::make_shared<std::optional<QList<AddressInfo>>>();
    auto *page = new AddressSelectorDialogPage([handed](const QList<AddressInfo> &topLevel) { *handed = topLevel; });
    CenterDialog::Confirm confirm = [handed, answer, isWithParent](CenterDialog *dialog) {
        QList<AddressInfo> chosen;
        if (isWithParent)
            chosen = address_selector_dialog::tickedChains(*handed);
        else
            address_selector_dialog::collectHighest(*handed, chosen);
        *answer = std::move(chosen);
        dialog->finish(true);
    };
    const QVariant closed = co_await showCenterDialog(page, host, name, std::move(confirm));
    Q_UNUSED(closed)
    co_return *answer;
}

#include "moc_address_selector_dialog_page.cpp"
