/*
 * Filters the events of a list view so that keys can press its rows and the buttons painted on
 * them. Two values decide what is marked: whether the keys are in use, and which button of the
 * current row they are on, with -1 for the row itself. Key presses and focus changes update these,
 * repaint the current row and tell assistive technology where the focus is. The view keeps the
 * current row itself, and a move to another row resets the button to -1.
 */
#include "ui/widgets/row_keys.h"

#include "ui/widgets/refresh_list_view.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>

#include <algorithm>

RowKeys::RowKeys(RefreshListView *list, Options options)
    : QObject(list)
    , m_list(list)
    , m_options(std::move(options))
{
    view()->installEventFilter(this);
    // The view needs its model by now: the connection is to the selection model it has at this
    // moment, and a model set later would bring another one.
    connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, this, &RowKeys::currentChanged);
}

RowKeys::~RowKeys()
{
    ItemButtonAccessible::forget(&m_announced);
}

int RowKeys::buttonCount(int row) const
{
    return m_options.buttons ? int(m_options.buttons(row).size()) : 0;
}

std::optional<ItemButtons::State> RowKeys::itemButton(const QModelIndex &index, int button) const
{
    if (!index.isValid() || index.row() >= m_list->rowCount() || !m_options.buttons)
        return std::nullopt;
    const QList<RefreshListView::RowButton> buttons = m_options.buttons(index.row());
    if (button < 0 || button >= buttons.size())
        return std::nullopt;
    const RefreshListView::RowButton &shown = buttons.at(button);
    return State { shown.name, shown.rect, shown.enabled, shown.checked };
}

bool RowKeys::isKeyOn(const QModelIndex &, int button) const
{
    return m_button == button;
}

void RowKeys::pressItemButton(const QModelIndex &index, int button)
{
    if (m_options.press && index.isValid() && index.row() < m_list->rowCount())
        m_options.press(index.row(), button);
}

QListView *RowKeys::view() const
{
    return m_list->listView();
}

int RowKeys::currentRow() const
{
    const QModelIndex current = view()->currentIndex();
    return current.isValid() && current.row() < m_list->rowCount() ? current.row() : -1;
}

bool RowKeys::marks(int row) const
{
    // When the keys, the current row or the focus change, the row has to be repainted, or its
    // painted mark no longer agrees with this answer.
    return m_keys && row >= 0 && row == currentRow() && view()->hasFocus();
}

bool RowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        setKeys(true);
        return keyPress(key->key(), key->modifiers(), key->isAutoRepeat());
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Any other reason, such as the window becoming active again, takes the mark away until
        // the next key press.
        setKeys(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason);
        // Coming in by the keys: they start on the row given (the chosen one),
        // not on whatever Qt takes first.
        if (reason != Qt::MouseFocusReason && currentRow() < 0 && m_list->rowCount() > 0) {
            // The clamp keeps a start row inside the list: with 5 rows, 7 becomes 4 and -1 becomes
            // 0. It needs at least one row, which the condition above ensures.
            const int start = m_options.start ? std::clamp(m_options.start(), 0, m_list->rowCount() - 1) : 0;
            view()->setCurrentIndex(view()->model()->index(start, 0));
        }
        repaintRow(currentRow());
        announce();
        return false;
    }
    case QEvent::FocusOut:
        repaintRow(currentRow());
        return false;
    default:
        return false;
    }
}

bool RowKeys::keyPress(int key, Qt::KeyboardModifiers modifiers, bool repeat)
{
    const int row = currentRow();
    // Keypad Enter carries the keypad modifier, so that one is let through; with Ctrl, Shift or
    // Alt held the key is left to the view.
    if (row < 0 || (modifiers & ~Qt::KeypadModifier))
        return false;
    const int buttons = buttonCount(row);
    switch (key) {
    case Qt::Key_Left:
        // With two buttons, → goes from -1 to 0 to 1 and ← goes back to -1. At either end the key
        // is still consumed, so the view does not act on it.
        if (m_button >= 0)
            setButton(m_button - 1);
        return true;
    case Qt::Key_Right:
        if (m_button + 1 < buttons)
            setButton(m_button + 1);
        return true;
    // The row may have fewer buttons now than when the keys reached m_button: on button 1 of a row
    // that now has one, 1 < 1 fails and the row itself is pressed with -1.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // One press per key, not one per repeat.
        if (!repeat && m_options.press)
            m_options.press(row, m_button < buttons ? m_button : -1);
        return true;
    default:
        return false;
    }
}

void RowKeys::setButton(int button)
{
    if (button == m_button)
        return;
    m_button = button;
    repaintRow(currentRow());
    announce();
}

void RowKeys::setKeys(bool keys)
{
    if (keys == m_keys)
        return;
    m_keys = keys;
    repaintRow(currentRow());
}

void RowKeys::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    m_button = -1;
    ItemButtonAccessible::forget(&m_announced);
    if (previous.isValid() && previous.row() < m_list->rowCount())
        repaintRow(previous.row());
    if (current.isValid() && current.row() < m_list->rowCount())
        repaintRow(current.row());
    // The list tells of its new current row itself.
}

void RowKeys::repaintRow(int row)
{
    if (row >= 0 && row < m_list->rowCount())
        m_list->updateRow(row);
}

void RowKeys::announce()
{
    const int row = currentRow();
    if (row < 0 || !view()->hasFocus() || !QAccessible::isActive())
        return;
    const QModelIndex index = view()->model()->index(row, 0);
    if (m_button >= 0) {
        ItemButtonAccessible::announceFocus(view(), this, this, index, m_button, &m_announced);
        return;
    }
    // Back on the row from one of its buttons: the row as the list tells of it.
    ItemButtonAccessible::forget(&m_announced);
    QAccessibleEvent focus(view(), QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

#include "moc_row_keys.cpp"
