#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractItemView;
class QKeyEvent;

// What a painted item view does for the keys and a reader, in one place:
//
// - the ring on the current item, shown from a key that moves or presses it
//   (or the keys coming in by Tab) until the mouse presses in the view;
// - the reader is told of the focus from the node of the item the keys are
//   on (or of the painted button in it, ItemViewAccessible::keysNode), never
//   from the view's own node: as the keys come in, after Qt has told the
//   view itself; then at each move of the current item while the view holds
//   them. A view reads Qt's own telling out of its currentChanged and asks
//   tellsMove() there instead (a delegate that moves the keys over an item's
//   buttons tells those moves itself, after it moved them).
//
// One per view (of()), a child of it.
class ItemViewKeys final : public QObject
{
    Q_OBJECT
public:
    // The view's, made at the first call.
    static ItemViewKeys *of(QAbstractItemView *view);

    // ↑, ↓, ←, →, Home, End, PageUp, PageDown, Enter or Space, with no
    // modifier but the keypad's.
    static bool movesOrPresses(const QKeyEvent *event);

    bool ringShown() const { return m_ring; }
    // The ring stands on this item now: shown, the keys in the view, the item current.
    bool rings(const QModelIndex &index) const;
    // A key the view takes.
    void keyPressed(const QKeyEvent *event);
    // The view moved its current item itself for a key of its own meaning.
    void keyUsed() { setRing(true); }

    // Whether the current item's move now is told: the view holds the keys,
    // they are not coming in (the item is told after the view) and the move
    // is not a quiet one.
    bool tellsMove() const;
    // Tells the move now, where it is told.
    void tellMove() const;
    // Runs `change` with the current item's moves untold: an item made
    // current where the keys are not (a reader's press), or put back.
    void quietly(const std::function<void()> &change);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ItemViewKeys(QAbstractItemView *view);
    void setRing(bool shown);
    void cameIn();

    QAbstractItemView *m_view;
    QPointer<QWidget> m_viewport;
    bool m_ring = false;
    bool m_comingIn = false;
    int m_quiet = 0;
};
