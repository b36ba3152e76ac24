#include "ui/access/reader_message.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace reader_message {

constexpr char messageProperty[] = "readerMessage";
constexpr char toldName[] = "readerTold";

QAccessibleInterface *messageFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !ReaderMessage::isMessage(widget))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Notification);
}

} // namespace reader_message

namespace ReaderMessage {

void make(QWidget *message, const QString &text)
{
    static const bool installed = [] {
        QAccessible::installFactory(reader_message::messageFactory);
        return true;
    }();
    Q_UNUSED(installed);
    message->setProperty(reader_message::messageProperty, true);
    // A node made for the widget before (a name set earlier makes one) lacks the role.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(message);
        made && made->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    message->setAccessibleName(text);
}

bool isMessage(const QObject *object)
{
    return object && object->property(reader_message::messageProperty).toBool();
}

void show(QWidget *message, const QString &text)
{
    message->setAccessibleName(text);
    if (!message->isVisible()) {
        // Qt tells the showing itself.
        message->show();
        return;
    }
    if (!QAccessible::isActive())
        return;
    // What Qt sends as a widget shows: a reader's cue to speak it again.
    QAccessibleEvent shown(message, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void tell(QWidget *near, const QString &text)
{
    QWidget *window = near ? near->window() : nullptr;
    if (!window)
        return;
    auto *told
        = window->findChild<QWidget *>(QString::fromLatin1(reader_message::toldName), Qt::FindDirectChildrenOnly);
    if (!told) {
        told = new QWidget(window);
        told->setObjectName(QString::fromLatin1(reader_message::toldName));
        // It paints nothing and lets every click through to what is under it.
        told->setAttribute(Qt::WA_TransparentForMouseEvents);
        told->hide();
        make(told, QString());
    }
    show(told, text);
}

} // namespace ReaderMessage
