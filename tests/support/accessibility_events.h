#pragma once

// What assistive technology is told, for tests. The offscreen platform keeps
// accessibility off, so Qt tells nothing (an item view's focus moves, a
// delegate's button); while an AccessibilityEvents lives it is on, as under
// a screen reader, and every event Qt would hand the platform's bridge is
// recorded as it is sent, read at once. Link Qt6::GuiPrivate.

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace testsupport {

class AccessibilityEvents
{
public:
    struct Told
    {
        QAccessible::Event type;
        // What the event is about (an item view's child resolved), read
        // when it was told; its node stays in Qt's cache under id.
        QString name;
        QAccessible::Role role = QAccessible::NoRole;
        QAccessible::Id id = 0;
        // Of a state change: which states changed.
        QAccessible::State changed;
        // Whether it showed when it was told, and the widget it is (or is
        // painted by, for a tab or an item).
        bool shown = true;
        QPointer<QWidget> widget;
        // The nodes it stands in, its parent first.
        QList<QAccessible::Id> ancestors;
    };

    // What stands before the recorder: nothing (every event is recorded as
    // Qt sends it, the app's own handler left out), or the app's own handler
    // (the filter in front of a reader's bridge, installed before this),
    // which has each event first: what that handler tells of its own is
    // recorded where it tells it, ahead of the event it had in hand.
    enum class AppsHandler { leftOut, first };

    explicit AccessibilityEvents(AppsHandler apps = AppsHandler::leftOut)
        : m_appsFirst(apps == AppsHandler::first)
    {
        platform()->setActive(true);
        current() = this;
        m_before = QAccessible::installUpdateHandler(&AccessibilityEvents::record);
    }
    ~AccessibilityEvents()
    {
        QAccessible::installUpdateHandler(m_before);
        current() = nullptr;
        platform()->setActive(false);
    }
    Q_DISABLE_COPY_MOVE(AccessibilityEvents)

    // What was told so far.
    QList<Told> told(QAccessible::Event type) const
    {
        QList<Told> found;
        for (const Told &event : m_told) {
            if (event.type == type)
                found << event;
        }
        return found;
    }
    // The focus as a person moves it: an item view told as the keys come
    // into it, then what in it they are on, is one move, to that.
    QList<Told> moves() const
    {
        const QList<Told> focus = told(QAccessible::Focus);
        QList<Told> found;
        for (qsizetype i = 0; i < focus.size(); ++i) {
            const QAccessible::Role role = focus.at(i).role;
            const bool view = role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
            const bool entered = view && i + 1 < focus.size() && focus.at(i + 1).ancestors.contains(focus.at(i).id);
            if (!entered)
                found << focus.at(i);
        }
        return found;
    }
    // The names of what got the focus, move by move; a list told for want
    // of a current item (named by its title or by nothing) is left out.
    QStringList focusNames() const
    {
        QStringList names;
        for (const Told &event : moves()) {
            if (!event.name.isEmpty() && event.role != QAccessible::List)
                names << event.name;
        }
        return names;
    }
    // The messages told so far, in order, by their names: a node of role
    // Notification shown (ReaderMessage), which a reader speaks as it shows.
    QStringList messages() const
    {
        QStringList names;
        for (const Told &event : told(QAccessible::ObjectShow)) {
            if (event.role == QAccessible::Notification)
                names << event.name;
        }
        return names;
    }
    // Everything told so far, in order.
    const QList<Told> &all() const { return m_told; }
    void clear() { m_told.clear(); }

private:
    static QPlatformAccessibility *platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }
    static AccessibilityEvents *&current()
    {
        static AccessibilityEvents *events = nullptr;
        return events;
    }
    static void record(QAccessibleEvent *event)
    {
        AccessibilityEvents *events = current();
        if (events && events->m_appsFirst && events->m_before)
            events->m_before(event);
        QAccessibleInterface *about = event->accessibleInterface();
        if (!events || !about)
            return;
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        QWidget *widget = nullptr;
        for (QAccessibleInterface *node = about; node && !widget; node = node->parent())
            widget = qobject_cast<QWidget *>(node->object());
        QList<QAccessible::Id> ancestors;
        if (event->type() == QAccessible::Focus) {
            for (QAccessibleInterface *up = about->parent(); up && ancestors.size() < 64; up = up->parent())
                ancestors << QAccessible::uniqueId(up);
        }
        events->m_told.append({ event->type(), about->text(QAccessible::Name), about->role(),
            QAccessible::uniqueId(about), changed, !about->state().invisible, widget, ancestors });
    }

    QList<Told> m_told;
    QAccessible::UpdateHandler m_before = nullptr;
    bool m_appsFirst = false;
};

} // namespace testsupport
