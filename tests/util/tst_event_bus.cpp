/*
 * Pins down how EventBus delivers named events. A name holds one handler at a time, and commit
 * runs it directly, passing the optional message along. Because the call is synchronous, effects
 * are visible and exceptions arrive before commit is over. A handler registered with an owner
 * object stops being called once that owner is destroyed.
 */
#include "support/test_main.h"
#include "util/event_bus.h"

#include <QTest>

namespace tst_event_bus {

class TestEventBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void laterHandlerReplacesEarlier();
    void handlerRunsBeforeCommitReturns();
    void handlerOfGoneOwnerIsNotCalled();
    void failureReachesPublisher();
};

void TestEventBus::laterHandlerReplacesEarlier()
{
    EventBus bus;
    QStringList calls;
    bus.addListener(QStringLiteral("Logout"), [&](const std::optional<QString> &) { calls.append("first"); });
    bus.addListener(QStringLiteral("Logout"),
        [&](const std::optional<QString> &m) { calls.append("second:" + m.value_or("null")); });
    bus.commit(QStringLiteral("Logout"), QStringLiteral("登录已过期"));
    bus.commit(QStringLiteral("Logout"));
    // Nothing listens for this name, so the commit must pass quietly and add no entry to calls.
    bus.commit(QStringLiteral("amountChanged"));
    QCOMPARE(calls, (QStringList { "second:登录已过期", "second:null" }));
}

void TestEventBus::handlerRunsBeforeCommitReturns()
{
    EventBus bus;
    int runs = 0;
    // A handler that registers its own replacement while it runs.
    bus.addListener(QStringLiteral("userInfo"), [&](const std::optional<QString> &) {
        // The replacement must wait for the next commit. The first commit adds 1 and the second
        // adds 10, giving 11; running both in the first would already give 11 there.
        ++runs;
        bus.addListener(QStringLiteral("userInfo"), [&](const std::optional<QString> &) { runs += 10; });
    });
    bus.commit(QStringLiteral("userInfo"));
    QCOMPARE(runs, 1);
    bus.commit(QStringLiteral("userInfo"));
    QCOMPARE(runs, 11);
}

void TestEventBus::handlerOfGoneOwnerIsNotCalled()
{
    EventBus bus;
    int calls = 0;
    auto *owner = new QObject;
    bus.addListener(QStringLiteral("Logout"), owner, [&](const std::optional<QString> &) { ++calls; });
    bus.commit(QStringLiteral("Logout"));
    delete owner;
    bus.commit(QStringLiteral("Logout"));
    QCOMPARE(calls, 1);

    // The name is usable again after its owner has gone: a new owner's handler raises the count
    // from 1 to 2.
    QObject page;
    bus.addListener(QStringLiteral("Logout"), &page, [&](const std::optional<QString> &) { ++calls; });
    bus.commit(QStringLiteral("Logout"));
    QCOMPARE(calls, 2);
}

void TestEventBus::failureReachesPublisher()
{
    EventBus bus;
    bus.addListener(QStringLiteral("amountChanged"),
        [](const std::optional<QString> &) { throw std::runtime_error("reload failed"); });
    // The handler's exception passes through commit unchanged in type, so a publisher has to be
    // ready for what its listeners throw.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bus.commit(QStringLiteral("amountChanged")));
}

} // namespace tst_event_bus

CHENGXI_TEST(tst_event_bus::TestEventBus);
#include "tst_event_bus.moc"
