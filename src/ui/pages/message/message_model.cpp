/*
 * Loads the newest message and keeps it, letting only the latest of overlapping loads change the
 * result or end the busy state.
 */
#include "ui/pages/message/message_model.h"

#include "net/service/message_service.h"

#include <QPointer>

MessageModel::MessageModel(QObject *parent)
    : BaseModel(parent)
{
}

MessageModel::~MessageModel() = default;

QCoro::Task<void> MessageModel::getLatestMessage()
{
    QPointer<MessageModel> self(this);
    const quint64 load = ++m_loads;
    setBusy();
    try {
        const QList<MessageInfo> messages = co_await messageService().getMessages(1, 1);
        if (!self)
            co_return;
        // If load 2 starts while load 1 waits, load 1 finds m_loads at 2 and its answer is
        // dropped.
        if (load == m_loads) {
            if (messages.isEmpty())
                m_latestMessage.reset();
            else
                m_latestMessage = messages.first();
        }
    } catch (...) {
        // The notice shown stays.
    }
    if (self && load == m_loads)
        setIdle();
}
