#include "ui/access/reader_events.h"

#include "ui/access/item_button_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <array>

namespace reader_events {
namespace {

struct Told
{
    bool installed = false;
    ReaderEvents::Listener listener = nullptr;
    // The focus of this turn, told at its end or before the next other event.
    QAccessible::Id pending = 0;
    bool flushQueued = false;
    // The control last told, as a reader knows it, and the one made again
    // in its place, no move to tell of while it reads the same.
    struct Seen
    {
        QString name;
        QAccessible::Role role = QAccessible::NoRole;
        // What a reader hears of its state (not where it is laid out).
        std::array<bool, 7> state {};
        bool operator==(const Seen &) const = default;
    };
    Seen last;
    // The node last told: told again only once it changed, the person
    // pressed something (a row moved by the keys), or its window got the
    // keys back; not for a form laid out again around it.
    QAccessible::Id lastId = 0;
    QPointer<QObject> lastObject;
    QPointer<QObject> madeAgain;
};

Told &told()
{
    static Told state;
    return state;
}

void pass(QAccessibleEvent *event)
{
    if (told().listener) {
        told().listener(event);
    } else if (QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *platform = integration->accessibility())
            platform->notifyAccessibilityUpdate(event);
    }
}

void forgetLast()
{
    told().lastId = 0;
    told().lastObject = nullptr;
}

void flushFocus()
{
    const QAccessible::Id id = std::exchange(told().pending, 0);
    QAccessibleInterface *node = id ? QAccessible::accessibleInterface(id) : nullptr;
    if (!node || !node->isValid())
        return;
    const QAccessible::State state = node->state();
    Told::Seen seen { node->text(QAccessible::Name), node->role(),
        { bool(state.checked), bool(state.checkStateMixed), bool(state.expanded), bool(state.selected),
            bool(state.disabled), bool(state.pressed), bool(state.readOnly) } };
    const QPointer<QObject> madeAgain = std::exchange(told().madeAgain, nullptr);
    const bool same = seen == told().last;
    if (same && madeAgain && node->object() == madeAgain)
        return;
    // A widget moved between layouts is read anew, under another node.
    const bool sameNode = id == told().lastId || (node->object() && node->object() == told().lastObject);
    if (same && sameNode)
        return;
    told().last = std::move(seen);
    told().lastId = id;
    told().lastObject = node->object();
    QAccessibleEvent focus(node, QAccessible::Focus);
    pass(&focus);
}

bool isInside(QAccessibleInterface *node, const QObject *view)
{
    for (int depth = 0; node && depth < 4; ++depth, node = node->parent()) {
        if (node->object() == view)
            return true;
    }
    return false;
}

void update(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus) {
        flushFocus();
        pass(event);
        return;
    }
    // Qt tells of the focus it was asked for also where a layer at once
    // took it back: what no longer holds the focus, nor stands inside what
    // holds it (a row widget in a list), is not told.
    if (auto *widget = qobject_cast<QWidget *>(event->object())) {
        const QWidget *focus = QApplication::focusWidget();
        if (widget != focus && !(focus && focus->isAncestorOf(widget)))
            return;
    }
    QAccessibleInterface *about = event->accessibleInterface();
    if (auto *view = qobject_cast<QAbstractItemView *>(event->object()); view && event->child() < 0) {
        // The view itself, told after (or before) what in it has the keys.
        QAccessibleInterface *pending = told().pending ? QAccessible::accessibleInterface(told().pending) : nullptr;
        if (pending && isInside(pending, view))
            return;
        if (QAccessibleInterface *item = ItemViewAccessible::itemNode(view, view->currentIndex()))
            about = item;
    }
    if (!about)
        return;
    told().pending = QAccessible::uniqueId(about);
    if (!std::exchange(told().flushQueued, true)) {
        QTimer::singleShot(0, qApp, [] {
            told().flushQueued = false;
            flushFocus();
        });
    }
}

// A key, a click or a turn of the wheel: what follows is the person's move.
class InputWatch final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            forgetLast();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace
} // namespace reader_events

void ReaderEvents::install()
{
    using namespace reader_events;
    if (told().installed || !qApp)
        return;
    told().installed = true;
    QAccessible::installUpdateHandler(&update);
    // A window that gets the keys back is told of anew.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &forgetLast);
    qApp->installEventFilter(new InputWatch(qApp));
}

void ReaderEvents::madeAgain(QWidget *control)
{
    reader_events::told().madeAgain = control;
}

void ReaderEvents::setListener(Listener listener)
{
    reader_events::told().listener = listener;
}

void ReaderEvents::flush()
{
    reader_events::flushFocus();
}
