#include "ui/access/reader_message.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

namespace reader_message {

constexpr char messageProperty[] = "readerMessage";
constexpr char drawnProperty[] = "readerMessageDrawn";
constexpr char toldName[] = "readerTold";

// A message as a reader meets it, at the box where it is drawn.
class MessageNode final : public QAccessibleWidget
{
public:
    explicit MessageNode(QWidget *message)
        : QAccessibleWidget(message, QAccessible::Notification)
    {
    }

    QRect rect() const override
    {
        auto *drawn = qobject_cast<QWidget *>(widget()->property(drawnProperty).value<QObject *>());
        if (!drawn || !drawn->isVisible() || !widget()->isAncestorOf(drawn))
            return QAccessibleWidget::rect();
        return QRect(drawn->mapToGlobal(QPoint(0, 0)), drawn->size());
    }
};

QAccessibleInterface *messageFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !ReaderMessage::isMessage(widget))
        return nullptr;
    return new MessageNode(widget);
}

QWidget *toldOf(QWidget *window)
{
    return window ? window->findChild<QWidget *>(QString::fromLatin1(toldName), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace reader_message

namespace ReaderMessage {

void make(QWidget *message, const QString &text, QWidget *drawn)
{
    static const bool installed = [] {
        QAccessible::installFactory(reader_message::messageFactory);
        return true;
    }();
    Q_UNUSED(installed);
    message->setProperty(reader_message::messageProperty, true);
    if (drawn && drawn != message)
        message->setProperty(reader_message::drawnProperty, QVariant::fromValue<QObject *>(drawn));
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
    QWidget *told = reader_message::toldOf(window);
    if (!told) {
        told = new QWidget(window);
        told->setObjectName(QString::fromLatin1(reader_message::toldName));
        // It paints nothing and lets every click through to what is under it.
        told->setAttribute(Qt::WA_TransparentForMouseEvents);
        told->hide();
        make(told, QString());
        auto *shown = new QTimer(told);
        shown->setSingleShot(true);
        shown->setInterval(toldMs);
        // Only hidden: a reader that comes to it late still reads its text.
        QObject::connect(shown, &QTimer::timeout, told, &QWidget::hide);
    }
    show(told, text);
    told->findChild<QTimer *>()->start();
}

void clearTold(QWidget *window)
{
    if (QWidget *told = reader_message::toldOf(window)) {
        told->hide();
        told->setObjectName(QString());
        told->deleteLater();
    }
}

} // namespace ReaderMessage
