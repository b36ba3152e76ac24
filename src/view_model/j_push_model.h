#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

// The app-wide unread-notice state: the count that the message service last
// reported and whether it is above 0. Only one count request is listened to at
// a time: a new refresh drops the answer of the one pending, so a late older
// answer never overwrites a newer one. It talks to no push service.
class JPushModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JPushModel)
public:
    explicit JPushModel(QObject *parent = nullptr);
    ~JPushModel() override;

    // The app-wide instance, or null before start-up created it.
    static JPushModel *instance();

    bool hasNewMessage() const { return m_hasNewMessage; }
    // Notifies.
    void setHasNewMessage(bool hasNewMessage);
    qint64 unReadMessageCount() const { return m_unReadMessageCount; }

    // Starts tracking: refreshes the count.
    void initJPush();
    // Refreshes the count from the service; a failure leaves it as it was.
    [[nodiscard]] QCoro::Task<void> getUnReadMessageCount();
    // Marks every notice read, then clears the count 500 ms later (also when
    // the request failed).
    [[nodiscard]] QCoro::Task<void> updateReadStatus();
    // Clears the count without a request.
    void clearMsgNum();
    // Drops a pending count request.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    bool m_hasNewMessage = false;
    qint64 m_unReadMessageCount = 0;
    // Counts refreshes started; only the latest may apply its answer.
    quint64 m_subscription = 0;
    bool m_disposed = false;
};
