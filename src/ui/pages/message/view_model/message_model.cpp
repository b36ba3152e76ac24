/*
 * Asks for page 1 with a page size of 1 and keeps that one notice, or none when the answer is
 * empty.
 */
#include "ui/pages/message/view_model/message_model.h"

#include "net/service/message_service.h"

MessageModel::MessageModel(QObject *parent)
    : BaseModel(parent)
{
}

MessageModel::~MessageModel() = default;

QCoro::Task<void> MessageModel::getLatestMessage()
{
    auto apply = [this](QList<MessageInfo> messages) {
        if (messages.isEmpty())
            m_latestMessage.reset();
        else
            m_latestMessage = messages.first();
    };
    // The ticket is taken before the request starts, so that overlapping loads can be told apart.
    const quint64 ticket = m_latestSlot.begin();
    setBusy();
    // The notice shown stays through the load and after a failure.
    const KeepShown keepShown;
    const LoadEnd end = co_await loadStep<QList<MessageInfo>>(
        m_latestSlot, ticket, Reload::pull, messageService().getMessages(1, 1), apply, keepShown, false);
    // A dropped load leaves the busy state untouched.
    if (end != LoadEnd::dropped)
        setIdle();
}

#include "moc_message_model.cpp"
