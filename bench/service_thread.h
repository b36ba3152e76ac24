#pragma once

#include "support/fake_service.h"

#include <QObject>
#include <QThread>

#include <memory>
#include <utility>

namespace benchui {

// The fake service on a thread of its own, as the real service is a process
// of its own: its answers are no part of the client's blocks. Its routes
// are set through run(), on its thread.
class ServiceThread
{
public:
    ServiceThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        run([this] {
            m_service = std::make_unique<testsupport::FakeService>();
            m_service->setLogging(false);
        });
        m_service->installAsBaseUrl();
    }
    ~ServiceThread()
    {
        run([this] { m_service.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    ServiceThread(const ServiceThread &) = delete;
    ServiceThread &operator=(const ServiceThread &) = delete;

    // Runs on the service's thread and returns when done.
    template<typename F> void run(F work) { QMetaObject::invokeMethod(&m_context, std::move(work), Qt::BlockingQueuedConnection); }
    // Only within run().
    testsupport::FakeService &service() { return *m_service; }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<testsupport::FakeService> m_service;
};

} // namespace benchui
