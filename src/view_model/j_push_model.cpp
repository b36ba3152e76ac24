#include "view_model/j_push_model.h"

#include "net/service/message_service.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"

#include <QPointer>
#include <QTimer>

JPushModel::JPushModel(QObject *parent)
    : QObject(parent)
{
}

JPushModel::~JPushModel() = default;

JPushModel *JPushModel::instance()
{
    AppModels *models = AppModels::instance();
    return models ? models->jPushModel() : nullptr;
}

void JPushModel::setHasNewMessage(bool hasNewMessage)
{
    m_hasNewMessage = hasNewMessage;
    if (!m_disposed)
        Q_EMIT changed();
}

void JPushModel::initJPush()
{
    startDetached(getUnReadMessageCount());
}

QCoro::Task<void> JPushModel::getUnReadMessageCount()
{
    QPointer<JPushModel> self(this);
    // Supersedes the pending request: its answer will be dropped.
    const quint64 subscription = ++m_subscription;
    try {
        const qint64 count = co_await messageService().getUnReadCount();
        if (!self || subscription != m_subscription || m_disposed)
            co_return;
        m_unReadMessageCount = count;
        setHasNewMessage(count > 0);
    } catch (...) {
        // The count stays as it was.
    }
}

QCoro::Task<void> JPushModel::updateReadStatus()
{
    QPointer<JPushModel> self(this);
    try {
        co_await messageService().updateReadStatus();
    } catch (...) {
        // Cleared all the same.
    }
    if (!self)
        co_return;
    QTimer::singleShot(500, this, &JPushModel::clearMsgNum);
}

void JPushModel::clearMsgNum()
{
    m_unReadMessageCount = 0;
    setHasNewMessage(false);
}

void JPushModel::dispose()
{
    ++m_subscription;
    m_disposed = true;
}

#include "moc_j_push_model.cpp"
