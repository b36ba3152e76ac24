/*
 * Shows the materials of one case as a list that can be ticked, reordered, opened and printed. The
 * entries live in the detail model's list; the page keeps a parallel list of keys, and both must
 * stay the same length and in the same order. Row widgets hold a key, not a row number, so their
 * callbacks still find the right entry after a move. When the detail model reports a change,
 * rebuild() renews keys, item model, row widgets and ticks, in that order. A tick from any source
 * ends in flip() or selectAll(), which change the entries first and then call redraw().
 */
#include "ui/pages/case/litigation/litigation_info_material_page.h"

#include "ui/access/item_button_accessible.h"
#include "ui/access/item_view_keys.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/dialog/file_review_dialog.h"
#include "ui/pages/case/litigation/case_material_printer.h"
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/view_model/litigation_info_model.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDrag>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>

#include <utility>

namespace litigation_info_material_page {

// The card's height alone. The list cell is kRowHeight + kRowGap = 65 high: the gap is the slot's
// bottom margin in buildMaterialItem(), and the click test in MaterialList uses the card height to
// tell the two apart, so the three places must agree.
constexpr int kRowHeight = 55;
constexpr int kRowGap = 10;
constexpr int kHeaderHeight = 80;

// The materials as an item model: one row per entry of the detail model's
// list, in its order. Moving rows moves the entries and their keys; a new
// list (a load) resets it.
class Materials final : public QAbstractListModel
{
public:
    // Takes the page's key list by pointer and changes it in moveRows(), so the keys must outlive
    // every move made through this model.
    Materials(LitigationInfoModel *model, QStringList *keys, QObject *parent)
        : QAbstractListModel(parent)
        , m_model(model)
        , m_keys(keys)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat list: a valid parent has no children. The count is also 0 once the detail model
        // is gone, which m_model, a QPointer, then shows as null.
        return parent.isValid() || !m_model ? 0 : int(m_model->materials().size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // checkIndex() also compares the row with rowCount(), so at() below is not reached with a
        // row past the end of the list.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_model)
            return {};
        const CaseDocTemplateDetail &material = m_model->materials().at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return material.docName().value_or(QString());
        // Read by the row's accessible node for its checked state. flags() leaves out
        // ItemIsUserCheckable, so the delegate does not toggle it; ticks go through
        // MaterialList::rowClicked.
        case Qt::CheckStateRole:
            return material.need ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Entries are dragged; only between them may one be dropped.
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    }

    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

    // Destination rows count as they stand before the move, as Qt defines it: destinationChild is
    // the row that the block goes in front of, and the row count itself means the end. Returns
    // false, with nothing changed, for any range that does not fit.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
        int destinationChild) override
    {
        const int size = rowCount();
        // The key count is compared too, because between a replaced entry list and the next
        // rebuild() the two lists can differ in length, and moving both would then pair keys with
        // the wrong entries.
        if (!m_model || sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0
            || sourceRow + count > size || destinationChild < 0 || destinationChild > size || m_keys->size() != size)
            return false;
        // Onto itself: nothing to move.
        if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
            return false;
        // Has to come before the lists change: Qt uses this call to carry persistent indexes
        // along, and with them the view's current entry and the widgets set on the rows.
        if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationChild))
            return false;
        QList<CaseDocTemplateDetail> &materials = m_model->materials();
        // The block's first row after the move. Going down, the rows taken out above the
        // destination no longer count: row 1 sent before row 4 ends at row 3.
        const int to = destinationChild > sourceRow ? destinationChild - count : destinationChild;
        for (int i = 0; i < count; ++i) {
            // Going down, each move pulls the next entry of the block up to sourceRow, so the
            // source stays fixed and each goes to the block's last place. With A B C D E, rows 0
            // and 1 sent before row 4 give B C D A E, then C D A B E. Going up, source and target
            // both advance: rows 3 and 4 sent before row 1 give A D B C E, then A D E B C.
            const int from = destinationChild > sourceRow ? sourceRow : sourceRow + i;
            const int at = destinationChild > sourceRow ? to + count - 1 : to + i;
            materials.move(from, at);
            m_keys->move(from, at);
        }
        endMoveRows();
        return true;
    }

    // The detail model's list was replaced.
    void reload()
    {
        // Nothing happens between the two calls because the entries were already replaced in the
        // detail model; the reset only makes the views drop what they hold and read the rows anew.
        beginResetModel();
        endResetModel();
    }

private:
    QPointer<LitigationInfoModel> m_model;
    // Not owned; it points to the page's m_keys.
    QStringList *m_keys;
};

// The rows are widgets of their own (a few per case): the delegate only
// gives each its height, at the list's width.
class RowSpace final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Left empty, as the widget set on each index does all the drawing.
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override { }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const auto *list = qobject_cast<const QListView *>(option.widget);
        return { list ? list->viewport()->width() : 0, kRowHeight + kRowGap };
    }
};

// The list of rows. Qt's drag and drop moves an entry (an internal move
// through the model's moveRows), showing the row as it looks; Ctrl+↑ and
// Ctrl+↓ move the current one, Space ticks it. A click on a row's card (not
// on a control in it, not in the gap under it) tells rowClicked. The current
// entry wears the keys' ring from a key (Tab into the list included) until
// the mouse presses in the list; its card draws it, over the cell.
class MaterialList final : public QListView
{
public:
    // Called with a row number for a click on a card, for Space and for a reader's toggle action,
    // so all three tick in the same way. It may be empty; callers test it first.
    std::function<void(int row)> rowClicked;

    explicit MaterialList(QWidget *parent = nullptr)
        : QListView(parent)
    {
        // The factory has to be known to Qt before an accessible interface is first asked for,
        // either for this list or for the rows placed in it.
        installAccessible();
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // RowSpace takes the row width from the viewport, so the items have to be laid out again
        // whenever the list is resized.
        setResizeMode(QListView::Adjust);
        // Holds only as long as RowSpace gives every row the same size; rows of differing heights
        // would need this off.
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        setDropIndicatorShown(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setStyleSheet(QStringLiteral("QListView { background: white; }"));
        connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
            // The signal carries no position, so the stored press point decides. For a cell
            // starting at y 130, a press at 180 is 50 down and ticks the row; one at 190 is 60
            // down, in the gap, and does nothing.
            if (rowClicked && m_pressAt.y() - visualRect(index).top() < kRowHeight)
                rowClicked(index.row());
        });
    }

    // The card of the row's widget.
    QWidget *card(int row) const;
    // Searches by widget each time, since a card does not know its row and moves change it. Pass a
    // non-null card: card() gives null for a row without a widget, and a null argument would match
    // that row.
    int rowOf(const QWidget *card) const
    {
        for (int row = 0; row < model()->rowCount(); ++row) {
            if (this->card(row) == card)
                return row;
        }
        return -1;
    }
    bool ringOn(const QWidget *card) const
    {
        return currentIndex().isValid() && m_keys->rings(currentIndex()) && this->card(currentIndex().row()) == card;
    }
    // Moves the row's entry one place up or down; the ends hold.
    void moveEntry(int row, bool up)
    {
        // moveRow's destination is the row the entry goes before.
        const int to = row + (up ? -1 : 2);
        if (row >= 0 && to >= 0 && to <= model()->rowCount())
            model()->moveRow(QModelIndex(), row, QModelIndex(), to);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QModelIndex current = currentIndex();
        const bool up = event->key() == Qt::Key_Up;
        const bool down = event->key() == Qt::Key_Down;
        // Tested before the base class sees the key, which would otherwise take the arrow as
        // navigation. The current index follows its entry through the move, so scrollTo() below
        // shows the entry in its new place and a repeated key moves it on.
        if ((event->modifiers() & Qt::ControlModifier) && (up || down) && current.isValid()) {
            moveEntry(current.row(), up);
            m_keys->keyUsed();
            scrollTo(currentIndex());
            return;
        }
        m_keys->keyPressed(event);
        // Handled here because the base class would use Space for selection and not for the tick;
        // the key is taken even if rowClicked is empty.
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && current.isValid()) {
            if (rowClicked)
                rowClicked(current.row());
            return;
        }
        QListView::keyPressEvent(event);
    }

    // Qt tells the entry made current as the focus comes in before the list
    // itself: the keys tell it where they are told.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        QAbstractItemView::currentChanged(current, previous);
        m_keys->tellMove();
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Kept for two later readers: the click test in the constructor and the hot spot in
        // startDrag().
        m_pressAt = event->position().toPoint();
        QListView::mousePressEvent(event);
    }

    void startDrag(Qt::DropActions actions) override
    {
        const QModelIndex index = currentIndex();
        // Without a widget on the current row there is nothing to picture, and Qt's own drag takes
        // over.
        QWidget *row = index.isValid() ? indexWidget(index) : nullptr;
        if (!row) {
            QListView::startDrag(actions);
            return;
        }
        auto *drag = new QDrag(this);
        drag->setMimeData(model()->mimeData({ index }));
        drag->setPixmap(row->grab());
        // The press point within the cell, so that the picture stays under the pointer as it was
        // grabbed: a cell starting at y 130 and pressed at y 150 is held 20 below its top.
        drag->setHotSpot(m_pressAt - visualRect(index).topLeft());
        // The drop moved the entry already (QListView::dropEvent).
        drag->exec(Qt::MoveAction, Qt::MoveAction);
    }

private:
    static void installAccessible();

    QPoint m_pressAt;
    ItemViewKeys *m_keys = ItemViewKeys::of(this);
};

// A row's grey card; it draws the keys' ring while its entry is the list's
// current one.
class MaterialRow final : public RoundedCard
{
    Q_OBJECT
public:
    MaterialRow(MaterialList *list, QString name)
        : RoundedCard(AppStyle::selectedGround, 5)
        , m_list(list)
        , m_name(std::move(name))
    {
    }

    MaterialList *list() const { return m_list; }
    const QString &name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class draws the card first; the ring has to go on top of it.
        RoundedCard::paintEvent(event);
        if (!m_list || !m_list->ringOn(this))
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppStyle::primary, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide reaches 1 to each side of its path, so the path is set in by 1 to keep the
        // whole stroke within the card. The radius shrinks by the same 1, from the card's 5 to 4.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }

private:
    QPointer<MaterialList> m_list;
    QString m_name;
};

// Defined here because findChild() needs the complete MaterialRow. The widget on an index is the
// slot with the gap, and the card is its direct child. Null for a row out of range, for one whose
// widget is not yet set, and for a slot left empty because its key had no entry.
QWidget *MaterialList::card(int row) const
{
    QWidget *slot = row >= 0 && row < model()->rowCount() ? indexWidget(model()->index(row, 0)) : nullptr;
    return slot ? slot->findChild<MaterialRow *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The drag handle: the menu icon a press on which starts dragging its row.
// A reader moves the row with its two actions, as Ctrl+↑ and Ctrl+↓ do.
// (A class of its own for assistive technology: Qt reads a QLabel as a text.)
class DragHandle final : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// The same constants name the handle's actions to a reader and are compared in doAction(), so
// announced and accepted names cannot drift apart.
const QString kMoveUp = QStringLiteral("上移");
const QString kMoveDown = QStringLiteral("下移");

// The list to assistive technology: one node per row, its card, in the
// rows' order (Qt's table of the list would read each row as one text).
class MaterialListAccessible final : public QAccessibleWidget
{
public:
    explicit MaterialListAccessible(MaterialList *list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }

    // Counts rows of the model, not cards, so child() can still give null for a row within this
    // count until its widget is placed. The model is tested because the list exists before
    // setModel() is called on it.
    int childCount() const override { return list()->model() ? list()->model()->rowCount() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        QWidget *card = list()->model() ? list()->card(index) : nullptr;
        return card ? QAccessible::queryAccessibleInterface(card) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *card = child ? qobject_cast<const QWidget *>(child->object()) : nullptr;
        return card && list()->model() ? list()->rowOf(card) : -1;
    }

private:
    // The cast holds because the constructor accepts nothing but a MaterialList; the row and
    // handle nodes below rely on the same.
    MaterialList *list() const { return static_cast<MaterialList *>(widget()); }
};

// A row: named after its document, ticked or not, ticked and unticked as a
// click on the card does; its children are what the card holds (the tick,
// the name, the file link or "暂无文件", the drag handle), each as it is.
class MaterialRowAccessible final : public QAccessibleWidget
{
public:
    explicit MaterialRowAccessible(MaterialRow *row)
        : QAccessibleWidget(row, QAccessible::ListItem)
    {
    }

    QAccessibleInterface *parent() const override
    {
        // The card's parent widget is its slot, inside the list's viewport. Naming the list
        // instead keeps this in step with MaterialListAccessible::child(), so that going up and
        // down the tree leads to the same nodes.
        return row()->list() ? QAccessible::queryAccessibleInterface(row()->list()) : QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? row()->name() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        MaterialList *list = row()->list();
        const int at = list && list->model() ? list->rowOf(row()) : -1;
        state.focusable = true;
        // The card never takes the keyboard focus itself: a row counts as focused when the list
        // has the focus and this row is its current one.
        state.focused = at >= 0 && list->hasFocus() && list->currentIndex().row() == at;
        state.checkable = true;
        // Asked from the item model and not from the tick box, so it is the entry's own value.
        state.checked = at >= 0 && list->model()->index(at, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return state;
    }
    QStringList actionNames() const override { return { toggleAction() }; }
    void doAction(const QString &action) override
    {
        MaterialList *list = row()->list();
        const int at = list && list->model() ? list->rowOf(row()) : -1;
        if (action == toggleAction() && at >= 0 && list->rowClicked)
            list->rowClicked(at);
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        return action == toggleAction() ? QStringList { QStringLiteral("Space") } : QStringList();
    }

private:
    MaterialRow *row() const { return static_cast<MaterialRow *>(widget()); }
};

class DragHandleAccessible final : public QAccessibleWidget
{
public:
    explicit DragHandleAccessible(DragHandle *handle)
        : QAccessibleWidget(handle, QAccessible::Grip)
    {
    }

    QStringList actionNames() const override { return { kMoveUp, kMoveDown }; }
    void doAction(const QString &action) override
    {
        // Outside a row, or once the list is gone, the action does nothing; at the first and last
        // row moveEntry() holds the entry.
        MaterialRow *row = this->row();
        MaterialList *list = row ? row->list() : nullptr;
        if (list && list->model() && (action == kMoveUp || action == kMoveDown))
            list->moveEntry(list->rowOf(row), action == kMoveUp);
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == kMoveUp)
            return { QStringLiteral("Ctrl+Up") };
        if (action == kMoveDown)
            return { QStringLiteral("Ctrl+Down") };
        return {};
    }

private:
    MaterialRow *row() const
    {
        // Climbs the parents until it meets the card, so the handle need not be the card's direct
        // child.
        for (QWidget *up = widget()->parentWidget(); up; up = up->parentWidget()) {
            if (auto *row = dynamic_cast<MaterialRow *>(up))
                return row;
        }
        return nullptr;
    }
};

void MaterialList::installAccessible()
{
    // A static initialiser runs once per process, so further lists do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            // MaterialList has no Q_OBJECT, so qobject_cast cannot tell it from a plain QListView;
            // dynamic_cast can.
            if (auto *list = dynamic_cast<MaterialList *>(object))
                return new MaterialListAccessible(list);
            if (auto *row = dynamic_cast<MaterialRow *>(object))
                return new MaterialRowAccessible(row);
            if (auto *handle = dynamic_cast<DragHandle *>(object))
                return new DragHandleAccessible(handle);
            // Null leaves every other object to the remaining factories and Qt's own interfaces.
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

// Returned without a parent; the layout it is added to gives it one. The button is also the
// connection's context, so the callback goes with it.
QPushButton *nameButton(const QString &text, std::function<void()> onTap)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QStringLiteral("materialName"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; %1 }")
                              .arg(AppStyle::textStyle(Qt::black, 12)));
    QObject::connect(button, &QPushButton::clicked, button, std::move(onTap));
    return button;
}

} // namespace litigation_info_material_page

LitigationInfoMaterialPage::LitigationInfoMaterialPage(
    LitigationInfoModel *model, std::optional<QString> caseId, std::optional<QString> caseNo, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_caseId(std::move(caseId))
    , m_caseNo(std::move(caseNo))
{
    using namespace litigation_info_material_page;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(Qt::white);
    outer->addWidget(card);
    auto *page = new QVBoxLayout(card);
    page->setContentsMargins(20, 0, 20, 0);
    page->setSpacing(0);
    // The header has to exist before rebuild() runs at the end, as redraw() writes to the
    // select-all box and its label.
    page->addWidget(buildHeaderItem());

    m_materials = new Materials(m_model, &m_keys, this);
    auto *list = new MaterialList;
    list->setObjectName(QStringLiteral("materials"));
    list->setAccessibleName(QStringLiteral("组卷列表"));
    list->setItemDelegate(new RowSpace(list));
    // Set before rebuild(), since setIndexWidget() takes only indexes of the view's own model.
    // Rows may show already at this point, still without widgets or keys.
    list->setModel(m_materials);
    // A tick or a move of a row is told to a reader.
    ItemViewAccessible::tellChanges(list);
    LivePage<LitigationInfoMaterialPage> self(this);
    // Turns the row into its key at once, so that a click on the card and one on its tick box both
    // end in flip(). The page and the range are tested because the call comes from the list, not
    // the page.
    list->rowClicked = [self](int row) {
        if (self && row < self->m_keys.size())
            self->flip(self->m_keys.at(row));
    };
    m_list = list;
    page->addWidget(m_list, 1);

    if (m_model)
        connect(m_model, &BaseModel::changed, this, &LitigationInfoMaterialPage::rebuild);
    // Shows what the detail model already holds; later loads arrive through the signal.
    rebuild();
}

QWidget *LitigationInfoMaterialPage::buildHeaderItem()
{
    auto *header = new QWidget;
    header->setFixedHeight(litigation_info_material_page::kHeaderHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_selectAllLabel = new QLabel(QStringLiteral("全选"));
    AppStyle::setTextLook(m_selectAllLabel, Qt::black, 13);
    m_selectAll = new NoStateRoundCheckBox([this](bool value) { selectAll(value); }, false, m_selectAllLabel);
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    row->addWidget(m_selectAll);
    row->addStretch(1);
    MyButton::Options print;
    print.key = QStringLiteral("printDocument");
    print.text = QStringLiteral("一键打印");
    print.fontSize = 13;
    print.height = 34;
    print.radius = 17;
    print.onTap = [this] { printDocument(); };
    row->addWidget(new MyButton(print));
    return header;
}

// Builds the widget for one row and returns it without a parent; placeRows() hands it to the view,
// which then owns it. A key without an entry gives an empty slot.
QWidget *LitigationInfoMaterialPage::buildMaterialItem(const QString &key)
{
    using namespace litigation_info_material_page;
    // The row takes no press of its own: one on the card's free space (or
    // its handle) is the list's, for a click or a drag.
    auto *slot = new QWidget;
    const CaseDocTemplateDetail *material = entry(key);
    if (!material)
        return slot;
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, kRowGap);
    LivePage<LitigationInfoMaterialPage> self(this);
    const QString name = material->docName().value_or(QString());
    // m_list is set only in the constructor, to a MaterialList, which is what makes this cast
    // hold.
    auto *card = new MaterialRow(static_cast<MaterialList *>(m_list), name);
    card->setCursor(Qt::PointingHandCursor);
    card->setObjectName(QStringLiteral("materialRow"));
    column->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    // The value handed over is ignored: flip() turns the entry's own flag, and redraw() then sets
    // the box from it, so box and entry cannot disagree.
    auto *check = new NoStateRoundCheckBox(
        [self, key](bool) {
            if (self)
                self->flip(key);
        },
        material->need);
    check->setAccessibleName(QStringLiteral("勾选") + name);
    row->addWidget(check);
    row->addSpacing(16);
    // Shared by the name and the file link. On a material without a file the name can still be
    // clicked, but showDocTemplateDetail() returns early.
    const auto open = [self, key] {
        if (self)
            self->showDocTemplateDetail(key);
    };
    row->addWidget(nameButton(name, open));
    row->addSpacing(16);
    if (material->fileId) {
        auto *link = new LinkText(material->fileName(), open, 12);
        link->setObjectName(QStringLiteral("materialFile"));
        row->addWidget(link);
    } else {
        auto *none = new QLabel(QStringLiteral("暂无文件"));
        none->setObjectName(QStringLiteral("materialFile"));
        AppStyle::setTextLook(none, AppStyle::secondaryText, 12);
        row->addWidget(none);
    }
    row->addStretch(1);
    auto *icon = new DragHandle;
    icon->setPixmap(svgIcon(
        QStringLiteral(":/assets/images/icon_drag_menu.svg"), QSize(22, 22), std::nullopt, devicePixelRatioF()));
    icon->setObjectName(QStringLiteral("dragHandle"));
    icon->setCursor(Qt::OpenHandCursor);
    icon->setAccessibleName(QStringLiteral("拖动排序：") + name);
    row->addWidget(icon);
    return slot;
}

// Builds everything anew. The steps depend on each other: the reset makes the view discard the old
// row widgets, so new ones are placed after it, and redraw() needs those widgets to set their
// ticks.
void LitigationInfoMaterialPage::rebuild()
{
    m_keys.clear();
    if (m_model) {
        // Ids are the keys; an entry without one (or with a repeated one) gets its own.
        QSet<QString> used;
        const QList<CaseDocTemplateDetail> &materials = m_model->materials();
        for (qsizetype i = 0; i < materials.size(); ++i) {
            QString key = materials[i].id.value_or(QString());
            // Ids "a", "", "a" give the keys "a", "#1", "#2". The number is the position at load
            // and is not renewed when the row moves; until the next rebuild() it is only a name.
            if (key.isEmpty() || used.contains(key))
                key = QStringLiteral("#%1").arg(i);
            used.insert(key);
            m_keys.append(key);
        }
    }
    m_materials->reload();
    placeRows();
    redraw();
}

void LitigationInfoMaterialPage::placeRows()
{
    for (int row = 0; row < m_keys.size(); ++row) {
        QWidget *widget = buildMaterialItem(m_keys.at(row));
        widget->setObjectName(QStringLiteral("material_") + m_keys.at(row));
        // The view takes ownership of the widget and ties it to the entry's index, so it moves
        // along when the entry does.
        m_list->setIndexWidget(m_materials->index(row), widget);
    }
}

// Brings the header and all ticks in line with the entries without rebuilding any row. The rows in
// changed are those whose flag really turned; only for them is dataChanged sent, which is what a
// reader hears about.
void LitigationInfoMaterialPage::redraw(const QList<int> &changed)
{
    const bool all = isSelectedAll();
    m_selectAll->setValue(all);
    m_selectAllLabel->setText(all ? QStringLiteral("取消全选") : QStringLiteral("全选"));
    m_selectAll->setAccessibleName(m_selectAllLabel->text());
    // The two label texts differ in width, so the layout has to ask for the size again.
    m_selectAll->updateGeometry();
    // The ticks follow the entries where the rows stand.
    for (int row = 0; row < m_keys.size(); ++row) {
        const QModelIndex index = m_materials->index(row);
        QWidget *widget = m_list->indexWidget(index);
        auto *check = widget ? widget->findChild<NoStateRoundCheckBox *>() : nullptr;
        const CaseDocTemplateDetail *material = entry(m_keys.at(row));
        if (check && material)
            check->setValue(material->need);
    }
    for (const int row : changed)
        Q_EMIT m_materials->dataChanged(m_materials->index(row), m_materials->index(row));
}

// Finds an entry by the position of its key, which works only while both lists share one order.
// The pointer leads into the detail model's list and is good only until that list changes: keep
// the key, not the pointer. The upper bound covers a list that got shorter before the keys were
// renewed.
CaseDocTemplateDetail *LitigationInfoMaterialPage::entry(const QString &key) const
{
    const qsizetype index = m_keys.indexOf(key);
    if (!m_model || index < 0 || index >= m_model->materials().size())
        return nullptr;
    return &m_model->materials()[index];
}

bool LitigationInfoMaterialPage::isSelectedAll() const
{
    // all_of() is true for an empty list, which would show "取消全选" with nothing to untick.
    if (!m_model || m_model->materials().isEmpty())
        return false;
    return std::all_of(m_model->materials().cbegin(), m_model->materials().cend(),
        [](const CaseDocTemplateDetail &one) { return one.need; });
}

void LitigationInfoMaterialPage::flip(const QString &key)
{
    if (CaseDocTemplateDetail *material = entry(key)) {
        material->need = !material->need;
        redraw({ int(m_keys.indexOf(key)) });
    }
}

void LitigationInfoMaterialPage::selectAll(bool value)
{
    if (!m_model)
        return;
    QList<int> changed;
    QList<CaseDocTemplateDetail> &materials = m_model->materials();
    for (qsizetype row = 0; row < materials.size(); ++row) {
        // Writes the value to every entry but notes only those that differed: with ticks on, off,
        // on and value true, changed holds just row 1.
        if (std::exchange(materials[row].need, value) != value)
            changed << int(row);
    }
    redraw(changed);
}

void LitigationInfoMaterialPage::printDocument()
{
    startDetached(print(LivePage(this)));
}

// Runs on after the click has returned, so it holds the page as a LivePage and not as a bare
// pointer.
QCoro::Task<void> LitigationInfoMaterialPage::print(LivePage<LitigationInfoMaterialPage> page)
{
    if (!page || !page->m_model)
        co_return;
    // From the click to the job's end, through the print dialog.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(page, PendingSubmit::Spinner::none);
    if (!submit)
        co_return;
    // Copied before the wait, as page and model may go while printing runs; neither is touched
    // afterwards. The whole list is handed over, ticked and unticked alike, in its present order.
    QList<CaseDocTemplateDetail> materials = page->m_model->materials();
    std::optional<QString> caseNo = page->m_caseNo;
    co_await CaseMaterialPrinter::printDocument(std::move(materials), std::move(caseNo));
}

// Opens a template in its own page and any other file in the review dialog; a material without a
// file opens nothing.
void LitigationInfoMaterialPage::showDocTemplateDetail(const QString &key)
{
    const CaseDocTemplateDetail *material = entry(key);
    if (!material || !material->fileId)
        return;
    if (material->isTemplate) {
        startDetached(openTemplate(LivePage(this), key));
        return;
    }
    startDetached(showFileReviewDialog(this, material->fileId, material->name, material->fileSuffix, m_caseId));
}

QCoro::Task<void> LitigationInfoMaterialPage::openTemplate(LivePage<LitigationInfoMaterialPage> page, QString key)
{
    // The key must have an entry. The caller has just checked that, and a QCoro task runs at once
    // up to its first co_await, so nothing comes between. The pointer is not used after the wait.
    CaseDocTemplateDetail *material = page->entry(key);
    // Written to the entry in the model's list itself, and before the template page is built from
    // it, so that the page receives the case id.
    material->caseId = page->m_caseId;
    auto *templatePage = new DocumentTemplatePage(*material, false);
    const QString title = QStringLiteral("文书模板");
    co_await DialogHelper::showRightWindow(templatePage, page, title, 2.2);
    // The page may have been destroyed during the wait, so it is tested again before its model is
    // asked for the materials anew.
    if (page && page->m_model)
        page->m_model->getCaseTemplateInfo();
}

#include "litigation_info_material_page.moc"
#include "moc_litigation_info_material_page.cpp"
