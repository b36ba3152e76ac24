#include "ui/widgets/reader_message.h"

#include "ui/widgets/app_style.h"

#include <QAccessible>
#include <QWidget>

namespace ReaderMessage {

void make(QWidget *message, const QString &text)
{
    AppStyle::setAccessible(message, text, QAccessible::Notification);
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

} // namespace ReaderMessage
