#include "ui/widgets/row_delegate.h"

#include "ui/access/item_ring.h"
#include "ui/access/item_view_keys.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/press_holds_still.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace row_delegate {

// A list whose press keeps the rows still while the button is down, and
// whose delegate tells a reader of its current row (or the button in it the
// keys are on) once it moved the keys there.
class List final : public QListView
{
public:
    using QListView::QListView;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        pressHoldingStill(this, [this, event] { QListView::mousePressEvent(event); });
    }
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        QAbstractItemView::currentChanged(current, previous);
    }
};

} // namespace row_delegate

RowDelegate::RowDelegate(QListView *view, Options options)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_options(std::move(options))
    , m_keys(ItemViewKeys::of(view))
{
    view->setItemDelegate(this);
    view->setUniformItemSizes(m_options.uniformHeights);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    m_viewport = view->viewport();
    ItemViewAccessible::install(view, this, this);
    if (view->selectionModel())
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &RowDelegate::currentMoved);
    if (QAbstractItemModel *model = view->model()) {
        // Other rows: nothing is held any more.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            forgetPress();
            m_part = kRow;
        });
    }
}

QListView *RowDelegate::newList(QAbstractItemModel *model, QWidget *parent)
{
    auto *list = new row_delegate::List(parent);
    list->setObjectName(QStringLiteral("refreshListBody"));
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setResizeMode(QListView::Adjust);
    list->setAutoFillBackground(false);
    list->viewport()->setAutoFillBackground(false);
    list->verticalScrollBar()->setSingleStep(20);
    list->setModel(model);
    return list;
}

QRect RowDelegate::rowRect(int row) const
{
    QAbstractItemModel *model = m_view->model();
    if (!model || row < 0 || row >= model->rowCount())
        return {};
    return m_view->visualRect(model->index(row, 0));
}

QList<RowDelegate::Button> RowDelegate::buttons(int row) const
{
    const QRect rect = rowRect(row);
    if (!m_options.buttons || !rect.isValid())
        return {};
    return m_options.buttons(m_view->model()->index(row, 0), rect);
}

bool RowDelegate::marks(const QModelIndex &index) const
{
    return m_keys->rings(index);
}

int RowDelegate::heldButton(const QModelIndex &index) const
{
    return std::max(heldPart(index), -1);
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int width = m_view->viewport()->width();
    return { width, m_options.height ? m_options.height(index, width) : 0 };
}

void RowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setClipRect(option.rect);
    const int held = heldPart(index);
    bool pressed = held == kRow && m_options.onPress;
    if (held >= 0 && m_options.buttons) {
        // A button without a name is the whole row: held, the row shows pressed.
        const QList<Button> inRow = m_options.buttons(index, option.rect);
        pressed = held < inRow.size() && inRow.at(held).name.isEmpty();
    }
    if (m_options.paint) {
        painter->save();
        m_options.paint(*painter, option.rect, index, pressed);
        painter->restore();
    }
    if (!m_options.ownKeysMark && marks(index)) {
        // Where the keys are: around the row, or around its button they are on.
        QRect ringed = option.rect.adjusted(2, 2, -2, -2);
        if (m_part >= 0 && m_options.buttons) {
            const QList<Button> inRow = m_options.buttons(index, option.rect);
            if (m_part < inRow.size())
                ringed = inRow.at(m_part).rect;
        }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(AppStyle::primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(ItemRing::clearOfViewRing(m_view, ringed)).adjusted(1, 1, -1, -1), 4, 4);
    }
    painter->restore();
}

int RowDelegate::partAt(const QModelIndex &index, QPoint at) const
{
    if (!index.isValid())
        return kNothing;
    const QRect rect = m_view->visualRect(index);
    if (!rect.contains(at))
        return kNothing;
    const QList<Button> inRow = m_options.buttons ? m_options.buttons(index, rect) : QList<Button>();
    for (qsizetype i = 0; i < inRow.size(); ++i) {
        if (inRow.at(i).rect.contains(at))
            return int(i);
    }
    return kRow;
}

bool RowDelegate::editorEvent(
    QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &index)
{
    return takeClick(event, index);
}

void RowDelegate::press(const QModelIndex &index, int part)
{
    if (!index.isValid())
        return;
    if (part == kRow) {
        if (m_options.onPress) {
            // A copy: the press may change the rows.
            const std::function<void(const QModelIndex &)> run = m_options.onPress;
            run(index);
        }
        return;
    }
    const QList<Button> inRow = buttons(index.row());
    if (part >= 0 && part < inRow.size() && inRow.at(part).enabled && inRow.at(part).press) {
        const std::function<void()> run = inRow.at(part).press;
        run();
    }
}

bool RowDelegate::key(QKeyEvent *event)
{
    if (!ItemViewKeys::movesOrPresses(event))
        return false;
    const int key = event->key();
    const QModelIndex current = m_view->currentIndex();
    m_keys->keyPressed(event);
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // One press per key, not one per repeat.
        if (current.isValid() && !event->isAutoRepeat())
            press(current, m_part);
        return true;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    if (!current.isValid())
        return true;
    const int count = int(buttons(current.row()).size());
    const int next = m_part + (key == Qt::Key_Right ? 1 : -1);
    if (next >= kRow && next < count && next != m_part) {
        m_part = next;
        updateItem(current);
        m_keys->tellMove();
    }
    return true;
}

void RowDelegate::currentMoved(const QModelIndex &current, const QModelIndex &previous)
{
    m_part = kRow;
    updateItem(previous);
    updateItem(current);
    m_keys->tellMove();
}

int RowDelegate::firstRowShown() const
{
    QModelIndex shown = m_view->indexAt(QPoint(1, 0));
    if (!shown.isValid())
        return 0;
    // A row cut off at the top: the next one, when it begins in view.
    if (m_view->visualRect(shown).top() < 0) {
        const QModelIndex next = shown.sibling(shown.row() + 1, 0);
        if (next.isValid() && m_view->visualRect(next).top() < m_view->viewport()->height())
            shown = next;
    }
    return shown.row();
}

std::optional<ItemButtons::State> RowDelegate::itemButton(const QModelIndex &index, int button) const
{
    if (!index.isValid() || index.model() != m_view->model())
        return std::nullopt;
    // A row that acts on a click is pressed through its node as a click presses it.
    if (button == kRow) {
        if (!m_options.onPress)
            return std::nullopt;
        return ItemButtons::State { m_options.rowName ? m_options.rowName(index) : QString(), rowRect(index.row()) };
    }
    const QList<Button> inRow = buttons(index.row());
    if (button < 0 || button >= inRow.size())
        return std::nullopt;
    return State(inRow.at(button));
}

bool RowDelegate::isKeyOn(const QModelIndex &, int button) const
{
    return m_part == button;
}

void RowDelegate::pressItemButton(const QModelIndex &index, int button)
{
    // A click or a reader's press leaves the keys on the part pressed, as
    // Enter does: a layer it opens gives them back there.
    if (index == m_view->currentIndex() && itemButton(index, button))
        m_part = button;
    press(index, button);
}

void RowDelegate::updateItem(const QModelIndex &index)
{
    if (index.isValid())
        m_view->update(index);
}

bool RowDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Only the kinds a living list gets are looked into: events come also
    // while it is destroyed.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::MouseButtonRelease
        && type != QEvent::Resize)
        return false;
    if (type == QEvent::Resize) {
        // Rows are as wide as the viewport: Qt lays a list out again only
        // when its height changes. (Also while the list goes: only the
        // viewport itself is looked at here.)
        const int width = static_cast<QWidget *>(watched)->width();
        if (watched == m_viewport && std::exchange(m_width, width) != width) {
            QListView *view = m_view;
            QTimer::singleShot(0, view, [view] { view->doItemsLayout(); });
        }
        return false;
    }
    if (watched == m_view && type == QEvent::KeyPress)
        return key(static_cast<QKeyEvent *>(event));
    if (watched == m_view && type == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QAbstractItemModel *model = m_view->model();
        // Coming in by the keys: they start on the row given (the chosen
        // one) or the first one on show, so the list stays where it was
        // scrolled; the row is told after the list (ItemViewKeys).
        if (reason != Qt::MouseFocusReason && model && model->rowCount() > 0 && !m_view->currentIndex().isValid()) {
            const int start
                = m_options.keysStart ? std::clamp(m_options.keysStart(), 0, model->rowCount() - 1) : firstRowShown();
            const QModelIndex row = model->index(start, 0);
            m_keys->quietly(
                [this, &row] { m_view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate); });
        }
        return false;
    }
    if (watched == m_viewport && type == QEvent::MouseButtonRelease)
        letGo();
    return false;
}

#include "moc_row_delegate.cpp"
