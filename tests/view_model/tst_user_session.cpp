#include "manager/storage_manager.h"
#include "net/api/http_error.h"
#include "net/api/sign_in_session.h"
#include "net/service/message_service.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/fake_service.h"
#include "support/fake_stomp_peer.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/signed_in_store.h"
#include "support/test_main.h"
#include "util/event_bus.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"
#include "view_model/base/toast_sink.h"
#include "view_model/company_select_model.h"
#include "view_model/j_push_model.h"
#include "view_model/user_model.h"
#include "view_model/user_session.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace tst_user_session {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString unreadCount = QStringLiteral("/msg-service/msgRecord/getUnReadCount");
const QString myCompanies = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");
CannedReply refused()
{
    return FakeService::unauthorised(QStringLiteral("登录已过期"));
}

// A page's model with a submission on its way that shows its failure.
class Submitting final : public BaseModel
{
public:
    QCoro::Task<void> send(bool asErrorMessage)
    {
        static_cast<void>(co_await submitRequest(
            messageService().getUnReadCount(), asErrorMessage ? FailureToast::errorMessage : FailureToast::message));
    }
};

// Asks for the unread count; once it fails as its session's end refused
// it, writes its place in the order of asking to `refused`.
QCoro::Task<void> askRefusedInTurn(int place, std::shared_ptr<QList<int>> refused)
{
    try {
        static_cast<void>(co_await messageService().getUnReadCount());
    } catch (const HttpError &error) {
        if (error.isSessionEnded())
            refused->append(place);
    }
}

} // namespace

// The signed-in session without a window: how it ends, and that it ends once.
class TestUserSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }

    void init()
    {
        m_store = std::make_unique<testsupport::SignedInStore>(
            Json { { "id", "u1" }, { "accessToken", "t1" }, { "mobile", "13800000000" } });
        QVERIFY(m_store->isOpen());
        m_service.reset();
        m_models = std::make_unique<AppModels>();
        m_sink.shown.clear();
        m_sink.errors.clear();
    }

    void cleanup()
    {
        kSocket().deactivate();
        m_service.setWebSocketHandler({});
        m_service.reset();
        QTRY_VERIFY(testsupport::loadsEnded());
        m_models.reset();
        m_store.reset();
    }

    // However the session ends, it ends once and at once: what it still
    // asked is dropped (more requests than the client opens connections for,
    // so some wait for one), nothing of it reaches the service afterwards,
    // none of its failures shows, and what belongs to the person goes.
    void aSignOutEndsEverythingOfTheSessionOnce_data()
    {
        QTest::addColumn<bool>("byRefusal");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::newRow("refused by the service") << true << std::optional(QStringLiteral("登录已过期"));
        QTest::newRow("signed out by the person") << false << std::optional<QString>();
    }

    void aSignOutEndsEverythingOfTheSessionOnce()
    {
        QFETCH(bool, byRefusal);
        QFETCH(std::optional<QString>, message);
        UserSession *session = UserSession::instance();
        const quint64 number = session->begin();
        QSignalSpy ended(session, &UserSession::ended);
        m_service.replyData("GET", unreadCount, 4);
        runTask(JPushModel::instance()->getUnReadMessageCount());
        QCOMPARE(JPushModel::instance()->unReadMessageCount(), 4);

        CannedReply held;
        held.never = true;
        m_service.reply("GET", myCompanies, held);
        m_service.reply("GET", unreadCount, held);
        startDetached(CompanySelectModel::instance()->loadData());
        Submitting submitting;
        startDetached(submitting.send(false));
        startDetached(submitting.send(true));
        constexpr int waiting = 6;
        for (int i = 0; i < waiting; ++i)
            startDetached(JPushModel::instance()->getUnReadMessageCount());
        // Six reach the service, the client's connections to it; the rest wait.
        QTRY_COMPARE(m_service.requests().size(), 1 + 6);
        QCOMPARE(m_service.requests().at(1).path, myCompanies);

        // The organisation reload is refused first, as when a token expires.
        if (byRefusal) {
            QCOMPARE(m_service.release(myCompanies, refused()), 1);
            QTRY_COMPARE(ended.size(), 1);
        } else {
            EventBus::instance().commit(QStringLiteral("Logout"));
        }
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().at(0).toULongLong(), number);
        QCOMPARE(ended.first().at(1).value<std::optional<QString>>(), message);
        QCOMPARE(UserSession::current(), quint64(0));
        QVERIFY(!UserModel::instance()->isLogin());
        QCOMPARE(JPushModel::instance()->unReadMessageCount(), 0);
        QVERIFY(CompanySelectModel::instance()->companies().isEmpty());

        // The held ones are answered late, refused: they were dropped at the
        // end, and none that waited for a connection goes out (one may have
        // taken the connection the first refusal freed, before the end).
        m_service.release(unreadCount, refused());
        m_service.release(myCompanies, refused());
        QTRY_VERIFY(testsupport::loadsEnded());
        qsizetype counts = 0;
        for (const auto &request : m_service.requests())
            counts += request.path == unreadCount;
        QVERIFY(counts <= 1 + 6);
        QCoreApplication::processEvents();
        QCOMPARE(m_sink.shown, QStringList());

        // Neither a second sign-out nor the next refusal tells anything again.
        QVERIFY(!session->signOut(number, QStringLiteral("登录已过期")));
        EventBus::instance().commit(QStringLiteral("Logout"), QStringLiteral("登录已过期"));
        QCOMPARE(ended.size(), 1);
    }

    // The ended session's listeners still find what they showed: the user,
    // the unread count and the organisations go only after it was told.
    void endedIsToldBeforeTheUsersDataGoes()
    {
        UserSession *session = UserSession::instance();
        const quint64 number = session->begin();
        m_service.replyData("GET", unreadCount, 4);
        runTask(JPushModel::instance()->getUnReadMessageCount());
        Company firm;
        firm.id = QStringLiteral("c1");
        firm.companyName = QStringLiteral("澄溪演示律师事务所");
        CompanySelectModel::instance()->setSelectedCompanies({ firm }, false);
        QVERIFY(UserModel::instance()->isLogin());
        struct Seen
        {
            bool signedIn = false;
            qint64 unread = 0;
            qsizetype companies = 0;
        };
        std::optional<Seen> seen;
        connect(session, &UserSession::ended, this, [&seen] {
            seen = Seen { UserModel::instance()->isLogin(), JPushModel::instance()->unReadMessageCount(),
                CompanySelectModel::instance()->companies().size() };
        });
        QVERIFY(session->signOut(number));
        disconnect(session, &UserSession::ended, this, nullptr);
        QVERIFY(seen);
        QVERIFY(seen->signedIn);
        QCOMPARE(seen->unread, 4);
        QCOMPARE(seen->companies, 1);
        QVERIFY(!UserModel::instance()->isLogin());
        QCOMPARE(JPushModel::instance()->unReadMessageCount(), 0);
        QVERIFY(CompanySelectModel::instance()->companies().isEmpty());
    }

    // The sign-out closes the notice channel: a notice pushed afterwards
    // reaches nobody, and no connection of the old user stays open.
    void aSignOutClosesTheNoticeChannel()
    {
        testsupport::FakeStompPeer peer(testsupport::FakeStompPeer::NoServer {});
        m_service.setWebSocketHandler([&peer](std::unique_ptr<QWebSocket> socket) { peer.accept(socket.release()); });
        UserSession *session = UserSession::instance();
        session->begin();
        kSocket().setUserIdSource([] { return QStringLiteral("u1"); });
        kSocket().setDeviceIdSource([]() -> QCoro::Task<QString> { co_return QStringLiteral("linux-test"); });
        int heard = 0;
        kSocket().init([&heard](SocketCmd) { ++heard; });
        QTRY_VERIFY(peer.connectionCount() == 1 && peer.connection(0).frames.size() >= 2);
        QVERIFY(peer.sendMessage(R"({"command":"1020202"})"));
        QTRY_COMPARE(heard, 1);

        EventBus::instance().commit(QStringLiteral("Logout"));
        QCOMPARE(UserSession::current(), quint64(0));
        QTRY_COMPARE(peer.openConnections(), 0);
        QVERIFY(!peer.sendMessage(R"({"command":"1020202"})"));
        QCoreApplication::processEvents();
        QCOMPARE(heard, 1);
    }

    // The ended session's requests that wait for a connection are refused
    // before any older one frees the connection they would leave by: none
    // of them goes out with the ended session's token.
    void theWaitingRequestsAreRefusedFirst()
    {
        UserSession *session = UserSession::instance();
        const quint64 number = session->begin();
        CannedReply held;
        held.never = true;
        m_service.reply("GET", unreadCount, held);
        // As many as the client opens connections to the service, and more.
        constexpr int connections = 6;
        constexpr int waiting = 3;
        auto order = std::make_shared<QList<int>>();
        for (int place = 0; place < connections + waiting; ++place)
            startDetached(askRefusedInTurn(place, order));
        QTRY_COMPARE(m_service.requests().size(), connections);
        QVERIFY(session->signOut(number));
        QTRY_COMPARE(order->size(), connections + waiting);
        QList<int> first = order->mid(0, waiting);
        std::sort(first.begin(), first.end());
        QCOMPARE(first, (QList<int> { connections, connections + 1, connections + 2 }));
        m_service.release(unreadCount, refused());
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_service.requests().size(), connections);
    }

    // An old root page that goes after the next person signed in, or a stale
    // sign-out of the session before, leaves the next session signed in.
    void aStaleNumberNeverEndsTheNextSession_data()
    {
        QTest::addColumn<bool>("signingOut");
        QTest::newRow("the old page goes") << false;
        QTest::newRow("the old session is signed out again") << true;
    }

    void aStaleNumberNeverEndsTheNextSession()
    {
        QFETCH(bool, signingOut);
        UserSession *session = UserSession::instance();
        const quint64 first = session->begin();
        QVERIFY(session->signOut(first));
        const quint64 next = session->begin();
        QVERIFY(next != first);
        QSignalSpy ended(session, &UserSession::ended);
        if (signingOut)
            QVERIFY(!session->signOut(first));
        else
            session->leave(first);
        QCOMPARE(UserSession::current(), next);
        QCOMPARE(SignInSession::current(), next);
        QCOMPARE(ended.size(), 0);
        // The next session still asks.
        m_service.replyData("GET", unreadCount, 2);
        runTask(JPushModel::instance()->getUnReadMessageCount());
        QCOMPARE(JPushModel::instance()->unReadMessageCount(), 2);
    }

private:
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<testsupport::SignedInStore> m_store;
    std::unique_ptr<AppModels> m_models;
};

} // namespace tst_user_session

CHENGXI_TEST(tst_user_session::TestUserSession);
#include "tst_user_session.moc"
