/*
 * Moves the keyboard focus among a set of buttons and keeps the Tab stop on one of them. The grid
 * is an event filter on each button: a FocusIn makes that button current, and a key press goes to
 * step, which looks for the next usable button. Both ways, and setCurrent, pass through
 * makeCurrent, which moves the Tab bit.
 */
#include "ui/access/arrow_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

// The grid keeps plain pointers, so the other buttons must live as long as the first, its parent.
// With an empty list there is no parent and the caller owns the grid.
ArrowGrid::ArrowGrid(const QList<QAbstractButton *> &buttons, int columns)
    : QObject(buttons.isEmpty() ? nullptr : buttons.first())
    , m_buttons(buttons)
    , m_columns(qMax(1, columns))
{
    for (QAbstractButton *button : std::as_const(m_buttons)) {
        // Only the Tab bit goes, so clicks and setFocus still work: StrongFocus (11) becomes 10,
        // and makeCurrent turns it back into 11.
        button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() & ~Qt::TabFocus));
        button->installEventFilter(this);
    }
    if (!m_buttons.isEmpty())
        makeCurrent(m_buttons.first());
}

void ArrowGrid::makeCurrent(QAbstractButton *button)
{
    if (m_current == button)
        return;
    if (m_current)
        m_current->setFocusPolicy(Qt::FocusPolicy(m_current->focusPolicy() & ~Qt::TabFocus));
    m_current = button;
    if (button)
        button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus));
}

void ArrowGrid::setCurrent(QAbstractButton *button)
{
    if (!m_buttons.contains(button))
        return;
    // Read before makeCurrent, which replaces the button asked here.
    const bool keysInside = m_current && m_current->hasFocus();
    makeCurrent(button);
    if (keysInside && !button->hasFocus())
        button->setFocus(Qt::OtherFocusReason);
}

bool ArrowGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = static_cast<QAbstractButton *>(watched);
    if (event->type() == QEvent::FocusIn) {
        makeCurrent(button);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Arrow keys may carry the keypad modifier, so it is ignored; with Shift, Ctrl or the like the
    // key is left to the button.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return step(button, key->key());
}

// Returns true for its own keys even when nothing moves, so the button's own arrow handling stays
// out. With 7 columns, Down from 10 tries 17, then 24; Right from 6 goes on to 7 in the next row.
bool ArrowGrid::step(QAbstractButton *from, int key)
{
    const int at = int(m_buttons.indexOf(from));
    const auto usable = [](const QAbstractButton *b) { return b->isEnabled() && !b->isHidden(); };
    int by = 0;
    int to = -1;
    switch (key) {
    case Qt::Key_Left:
        by = -1;
        break;
    case Qt::Key_Right:
        by = 1;
        break;
    case Qt::Key_Up:
        by = -m_columns;
        break;
    case Qt::Key_Down:
        by = m_columns;
        break;
    case Qt::Key_Home:
        for (int i = 0; i < m_buttons.size() && to < 0; ++i)
            to = usable(m_buttons.at(i)) ? i : -1;
        break;
    case Qt::Key_End:
        for (int i = int(m_buttons.size()) - 1; i >= 0 && to < 0; --i)
            to = usable(m_buttons.at(i)) ? i : -1;
        break;
    default:
        return false;
    }
    // The next usable button that way, if any; at the edge the keys stay.
    for (int i = at + by; by != 0 && i >= 0 && i < m_buttons.size() && to < 0; i += by)
        to = usable(m_buttons.at(i)) ? i : -1;
    if (to >= 0 && to != at) {
        // Made current first, so the Tab stop is right even if no FocusIn follows, as in an
        // inactive window.
        makeCurrent(m_buttons.at(to));
        m_buttons.at(to)->setFocus(Qt::OtherFocusReason);
    }
    return true;
}
