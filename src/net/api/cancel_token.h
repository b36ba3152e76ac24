#pragma once

#include <QObject>

// Cancels a request in flight (a download, an upload). Once cancelled it stays
// cancelled; a request started with a cancelled token fails at once.
class CancelToken final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void cancel();
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};
