#include "support/test_main.h"
#include "support/run_task.h"

#include <QCoro/QCoroSignal>
#include <QTest>

#include <stdexcept>

namespace tst_run_task {

namespace {

QCoro::Task<int> answer()
{
    co_return 42;
}

QCoro::Task<int> failing()
{
    throw std::runtime_error("broken");
    co_return 0;
}

QCoro::Task<void> failingWithoutValue()
{
    throw std::runtime_error("broken");
    co_return;
}

bool lateTaskEnded = false;

} // namespace

// Opened by hand, to end a task that runTask gave up waiting for.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

namespace {

QCoro::Task<int> endsWhenOpened(Gate *gate)
{
    co_await qCoro(gate, &Gate::opened);
    lateTaskEnded = true;
    co_return 1;
}

} // namespace

// The helper that test functions run their tasks with. A failing task fails
// the test function that ran it (here marked as expected, so that the
// failure shows as XFAIL) instead of ending the program: the test function
// goes on, and so do the later ones.
class TestRunTask : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void givesTheTasksValue();
    void failedTaskFailsTheTest();
    void failedTaskWithoutValueFailsTheTest();
    void unfinishedTaskFailsTheTest();
    void throwingVariantHandsTheFailureOn();
};

void TestRunTask::givesTheTasksValue()
{
    QCOMPARE(testsupport::runTask(answer()), 42);
}

void TestRunTask::failedTaskFailsTheTest()
{
    QEXPECT_FAIL("", "the task throws", Continue);
    const int value = testsupport::runTask(failing());
    // Had runTask not failed the test, this check would take the expected
    // failure and pass unexpectedly.
    QCOMPARE(value, 0);
}

void TestRunTask::failedTaskWithoutValueFailsTheTest()
{
    bool returned = false;
    QEXPECT_FAIL("", "the task throws", Continue);
    testsupport::runTask(failingWithoutValue());
    returned = true;
    QVERIFY(returned);
}

void TestRunTask::unfinishedTaskFailsTheTest()
{
    Gate gate;
    lateTaskEnded = false;
    QEXPECT_FAIL("", "the task does not end in time", Continue);
    const int value = testsupport::runTask(endsWhenOpened(&gate), 50);
    QCOMPARE(value, 0);
    // The task may still end later; nothing of runTask's is left to touch.
    Q_EMIT gate.opened();
    QTRY_VERIFY(lateTaskEnded);
}

void TestRunTask::throwingVariantHandsTheFailureOn()
{
    QCOMPARE(testsupport::runTaskThrowing(answer()), 42);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, testsupport::runTaskThrowing(failing()));
}

} // namespace tst_run_task

CHENGXI_TEST(tst_run_task::TestRunTask);
#include "tst_run_task.moc"
