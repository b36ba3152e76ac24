#include "support/run_task.h"

#include "net/api/http_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace testsupport {

bool spinUntil(const bool &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

namespace detail {

namespace {
// Outside a test function (a benchmark's main) there is no test to fail: the
// failure is printed instead.
void fail(const QByteArray &message, const std::source_location &where)
{
    if (QTest::currentTestFunction())
        QTest::qFail(message.constData(), where.file_name(), int(where.line()));
    else
        qWarning("%s (%s:%u)", message.constData(), where.file_name(), unsigned(where.line()));
}
} // namespace

void failTimedOut(int timeoutMs, const std::source_location &where)
{
    fail("The task did not finish within " + QByteArray::number(timeoutMs) + " ms", where);
}

void failThrew(const std::exception_ptr &error, const std::source_location &where)
{
    fail("The task failed: " + failureText(error).toUtf8(), where);
}

} // namespace detail

} // namespace testsupport
