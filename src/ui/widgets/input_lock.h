#pragma once

#include <QPointer>

class QWidget;

// While an InputLock lives, what the person does with the mouse, the wheel
// or the keyboard inside its area is dropped, and the area keeps its look: a
// running submission holds one over the panel or page it came from, so
// nothing there (a step menu, a picker, an upload tile, a tab) changes what
// is being sent. The area's panel can still be closed. The modal layers'
// one watcher drops it (ModalOverlay::holdInput); nothing in the area changes.
class InputLock final
{
public:
    // Locks the area a submission started from inside `widget` (see area()).
    explicit InputLock(QWidget *widget);
    ~InputLock();
    InputLock(const InputLock &) = delete;
    InputLock &operator=(const InputLock &) = delete;

    // The page of the panel that holds the widget; else the page of the
    // navigator that holds it; else its window.
    static QWidget *area(QWidget *widget);

private:
    QPointer<QWidget> m_area;
};
