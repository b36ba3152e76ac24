#pragma once

#include <QPointer>
#include <QWidget>

// A page the person has left (popped, replaced, removed, cleared by a
// sign-out or an organisation switch, or a layer closed with its page)
// shows, sends and changes nothing more: as it leaves, its view models are
// disposed (an answer on its way is dropped, no failure of theirs is shown)
// and it stops hearing the app-wide models and the event bus. Its widgets
// may still stand, hidden, for a reader that asks about the node it left.
namespace PageLife {

// Marks the page left, at the moment it leaves; a second call does nothing.
void leave(QWidget *page);
// The object (a widget, a part of one) or a page holding it has been left.
bool hasLeft(const QObject *object);

} // namespace PageLife

// What a page's coroutine or callback holds on its page (or a widget in
// it) across a wait, as a QPointer: it reads as null once the widget is
// deleted or its page has been left, so nothing goes on for a page the
// person has left. `->` reaches the widget while it exists.
template<typename T> class LivePage
{
public:
    LivePage(T *widget = nullptr)
        : m_widget(widget)
    {
    }

    T *data() const { return m_widget && !PageLife::hasLeft(m_widget) ? m_widget.data() : nullptr; }
    bool isNull() const { return !data(); }
    operator T *() const { return data(); }
    T *operator->() const { return m_widget.data(); }
    T &operator*() const { return *m_widget; }

private:
    QPointer<T> m_widget;
};
