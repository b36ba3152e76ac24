#include "support/test_main.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "view_model/j_push_model.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_j_push_model {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString unreadCount = QStringLiteral("/msg-service/msgRecord/getUnReadCount");
const QString readAll = QStringLiteral("/msg-service/msgRecord/readAll");

} // namespace

class TestJPushModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service.installAsBaseUrl(); }
    void init() { m_service.reset(); }

    void countSetsTheDot_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("dot");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("some") << 3 << true;
    }

    void countSetsTheDot()
    {
        QFETCH(int, count);
        QFETCH(bool, dot);
        m_service.replyData("GET", unreadCount, count);
        JPushModel model;
        runTask(model.getUnReadMessageCount());
        QCOMPARE(model.unReadMessageCount(), count);
        QCOMPARE(model.hasNewMessage(), dot);
    }

    void onlyTheLatestRefreshIsApplied()
    {
        CannedReply late;
        late.delayMs = 800;
        late.body = FakeService::envelope(7);
        m_service.reply("GET", unreadCount, late);
        JPushModel model;
        auto older = model.getUnReadMessageCount();
        QTRY_COMPARE(m_service.requests().size(), 1);
        m_service.replyData("GET", unreadCount, 2);
        runTask(model.getUnReadMessageCount());
        runTask(std::move(older));
        QCOMPARE(model.unReadMessageCount(), 2);
    }

    void failedRefreshKeepsTheCount()
    {
        m_service.replyData("GET", unreadCount, 5);
        JPushModel model;
        runTask(model.getUnReadMessageCount());
        m_service.replyEnvelope("GET", unreadCount, 500, QStringLiteral("忙"), nullptr);
        runTask(model.getUnReadMessageCount());
        QCOMPARE(model.unReadMessageCount(), 5);
        QVERIFY(model.hasNewMessage());
    }

    void readAllClearsLaterEvenWhenItFails()
    {
        m_service.replyData("GET", unreadCount, 5);
        m_service.replyEnvelope("GET", readAll, 500, QStringLiteral("忙"), nullptr);
        JPushModel model;
        runTask(model.getUnReadMessageCount());
        runTask(model.updateReadStatus());
        QCOMPARE(m_service.last().path, readAll);
        QVERIFY(model.hasNewMessage());
        QTRY_VERIFY(!model.hasNewMessage());
        QCOMPARE(model.unReadMessageCount(), 0);
    }

    void clearingAsksNothing()
    {
        m_service.replyData("GET", unreadCount, 5);
        JPushModel model;
        runTask(model.getUnReadMessageCount());
        QSignalSpy changed(&model, &JPushModel::changed);
        model.clearMsgNum();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!model.hasNewMessage());
        QCOMPARE(m_service.requests().size(), 1);
    }

private:
    FakeService m_service;
};

} // namespace tst_j_push_model

CHENGXI_TEST(tst_j_push_model::TestJPushModel);
#include "tst_j_push_model.moc"
