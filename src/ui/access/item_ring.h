#pragma once

#include <QAbstractItemView>
#include <QKeyEvent>

// The keys' ring on an item view's current item, as the card grids, the case
// timelines and the sub-case cards show it: from a key that moves or presses
// the current item until the mouse presses in the view. The view's delegate
// draws it where shown() says so.
class ItemRing
{
public:
    explicit ItemRing(QAbstractItemView *view = nullptr)
        : m_view(view)
    {
    }

    bool shown() const { return m_shown; }

    // ↑, ↓, ←, →, Home, End, PageUp, PageDown, Enter or Space, with no
    // modifier but the keypad's.
    static bool movesOrPresses(const QKeyEvent *event)
    {
        if (event->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            return true;
        default:
            return false;
        }
    }

    // A key the view takes.
    void keyPressed(const QKeyEvent *event)
    {
        if (movesOrPresses(event))
            setShown(true);
    }
    void mousePressed() { setShown(false); }
    // The keyboard arrived in the view (Tab) or moved its current item
    // itself (a key the view gives a meaning of its own).
    void keyUsed() { setShown(true); }

    // Where a ring stroked just inside `rect` (in the viewport) shows all its
    // sides: the view's own focus ring runs just inside the view's edges,
    // over the items there, so the rect keeps this far from them.
    static constexpr int kClearOfViewRing = 5;
    static QRect clearOfViewRing(const QAbstractItemView *view, const QRect &rect)
    {
        const QRect inView(view->viewport()->mapFrom(view, QPoint(0, 0)), view->size());
        return rect & inView.adjusted(kClearOfViewRing, kClearOfViewRing, -kClearOfViewRing, -kClearOfViewRing);
    }

private:
    void setShown(bool shown)
    {
        if (m_shown == shown)
            return;
        m_shown = shown;
        if (const QModelIndex current = m_view->currentIndex(); current.isValid())
            m_view->update(current);
    }

    QAbstractItemView *m_view;
    bool m_shown = false;
};
