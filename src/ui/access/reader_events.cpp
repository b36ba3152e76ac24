#include "ui/access/reader_events.h"

#include "ui/access/item_button_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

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
        QAccessible::State state;
        bool operator==(const Seen &) const = default;
    };
    Seen last;
    // The node last told and where it stood: told again only once it moved,
    // changed, or its window lost the keys meanwhile.
    QAccessible::Id lastId = 0;
    QRect lastRect;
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

void flushFocus()
{
    const QAccessible::Id id = std::exchange(told().pending, 0);
    QAccessibleInterface *node = id ? QAccessible::accessibleInterface(id) : nullptr;
    if (!node || !node->isValid())
        return;
    Told::Seen seen { node->text(QAccessible::Name), node->role(), node->state() };
    const QPointer<QObject> madeAgain = std::exchange(told().madeAgain, nullptr);
    const bool same = seen == told().last;
    if (same && madeAgain && node->object() == madeAgain)
        return;
    const QRect rect = node->rect();
    if (same && id == told().lastId && rect == told().lastRect)
        return;
    told().last = std::move(seen);
    told().lastId = id;
    told().lastRect = rect;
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
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] { told().lastId = 0; });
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
