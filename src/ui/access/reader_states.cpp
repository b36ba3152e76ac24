#include "ui/access/reader_states.h"

#include "ui/access/reader_message.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace reader_states {

// A node on the accessibility bus: the bus name of its program and its path.
struct NodeReference
{
    QString service;
    QDBusObjectPath path;
};

} // namespace reader_states

Q_DECLARE_METATYPE(reader_states::NodeReference)

namespace reader_states {

QDBusArgument &operator<<(QDBusArgument &argument, const NodeReference &node)
{
    argument.beginStructure();
    argument << node.service << node.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, NodeReference &node)
{
    argument.beginStructure();
    argument >> node.service >> node.path;
    argument.endStructure();
    return argument;
}

// Two things of Qt's AT-SPI bridge (6.4) that no public API gives, and on
// which this relies: the name of the D-Bus connection it opens to the
// accessibility bus ("a11y": a message sent on it comes from the program a
// reader knows), and the object path it gives each node (this prefix and
// the node's QAccessible::uniqueId; the program's root is "root"). A bridge
// that changed either would leave these messages unheard, not wrong: the
// bus test's expanded rows catch it.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kNodePathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// What the bridge itself sends for a state change (AT-SPI's
// Event.Object.StateChanged: the state's name, its new value, 0, the node,
// and the program's root), for a state it does not pass on.
void sendStateChange(QAccessibleInterface *node, const QString &state, bool on)
{
    QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected())
        return;
    static const QMetaType registered = qDBusRegisterMetaType<NodeReference>();
    Q_UNUSED(registered);
    const QString path = kNodePathPrefix + QString::number(QAccessible::uniqueId(node));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    const NodeReference self { bus.baseService(), QDBusObjectPath(path) };
    const NodeReference root { bus.baseService(), QDBusObjectPath(kNodePathPrefix + QStringLiteral("root")) };
    signal << state << int(on) << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(self)))
           << QVariant::fromValue(root);
    bus.send(signal);
}

} // namespace reader_states

void ReaderStates::tellExpanded(QAccessibleInterface *node)
{
    if (!node || !node->isValid() || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(node, changed);
    QAccessible::updateAccessibility(&event);
    reader_states::sendStateChange(node, QStringLiteral("expanded"), node->state().expanded);
}

QString ReaderStates::chosenName(const QString &name, bool chosen)
{
    return chosen ? tickedName(name, true) : name;
}

QString ReaderStates::tickedName(const QString &name, bool ticked)
{
    return name + (ticked ? QStringLiteral("，已选中") : QStringLiteral("，未选中"));
}

namespace reader_states {

void tellWhereTheKeysAre(QWidget *holder, const QString &text)
{
    if (!QAccessible::isActive() || !holder || !holder->hasFocus())
        return;
    ReaderMessage::tell(holder, text);
}

} // namespace reader_states

void ReaderStates::tellChosen(QWidget *holder, const QString &name)
{
    reader_states::tellWhereTheKeysAre(holder, chosenName(name, true));
}

void ReaderStates::tellTicked(QWidget *holder, const QString &name, bool ticked)
{
    reader_states::tellWhereTheKeysAre(holder, tickedName(name, ticked));
}
