/*
 * Drives a KSocket against a fake STOMP peer and checks what reaches the peer and which commands
 * come back. Each test gets a fresh peer, whose address goes into CHENGXI_BASE_URL, and a socket
 * from makeSocket with fixed ids and short timings. Calling init() on the socket starts it and
 * hands over the callback that fills m_received. Connecting, receiving and closing happen in the
 * event loop, so the tests wait with the QTRY macros, mostly until a connection has sent its
 * CONNECT and SUBSCRIBE frames.
 */
#include "support/test_main.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/fake_stomp_peer.h"

#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>

// Needed for the QFETCH columns and comparisons below; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(SocketCmd)
Q_DECLARE_METATYPE(std::optional<SocketCmd>)
Q_DECLARE_METATYPE(testsupport::FakeStompPeer::Opening)

namespace tst_k_socket {

using namespace std::chrono_literals;
using testsupport::FakeStompPeer;


namespace {

// The user id joins the 42 from makeSocket and the text from testDeviceId, and the heart-beat is
// the 5000 ms of fastTimings, so these must change together. The closing NUL is added separately
// because a QByteArray built from a literal stops at the first NUL.
const QByteArray connectFrame = QByteArray("CONNECT\nuserId:zeriziVer_42_linux-0123456789\naccept-version:1.0,1.1,1.2\n"
                                           "heart-beat:5000,5000\n\n")
    + '\0';
const QByteArray subscribeFrame
    = QByteArray("SUBSCRIBE\ndestination:/user/exchange/stompUser/stompUserNotice\nid:sub-0\n\n") + '\0';

// A coroutine because the socket awaits its device id; this one finishes without waiting.
QCoro::Task<QString> testDeviceId()
{
    co_return QStringLiteral("linux-0123456789");
}

// True once the connection with this index, counted from 0, has sent at least two frames. The
// count is tested first, so a connection that does not exist yet is never looked up.
bool subscribed(const FakeStompPeer &peer, int connection)
{
    return peer.connectionCount() > connection && peer.connection(connection).frames.size() >= 2;
}

} // namespace

class TestKSocket : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void connectAndSubscribe();
    void commands_data();
    void commands();
    void reconnectsAfterDrop();
    void heartBeats();
    void startTwiceKeepsOneConnection();
    void deactivateDuringPause();
    void retriesAnOpeningThatFails_data();
    void retriesAnOpeningThatFails();
    void errorFramesAreLogged();

private:
    std::unique_ptr<KSocket> makeSocket(KSocket::Timings timings = fastTimings());
    // The first value is the heart-beat interval, long enough that beats play no part in the tests
    // that use these timings.
    static KSocket::Timings fastTimings() { return { 5000ms, 5ms, 30ms }; }

    std::unique_ptr<FakeStompPeer> m_peer;
    // Commands in the order the callback got them; emptied before each test.
    QList<SocketCmd> m_received;
    QByteArray m_baseUrlBefore;
};

void TestKSocket::init()
{
    // The peer comes first, since its address is what the variable is set to.
    m_peer = std::make_unique<FakeStompPeer>();
    m_received.clear();
    m_baseUrlBefore = qgetenv("CHENGXI_BASE_URL");
    qputenv("CHENGXI_BASE_URL", m_peer->baseUrl().toUtf8());
}

void TestKSocket::cleanup()
{
    // The sockets are locals of the test functions, so they are already gone when the peer is
    // destroyed.
    m_peer.reset();
    qputenv("CHENGXI_BASE_URL", m_baseUrlBefore);
}

// Returns a socket that is set up but not started: the timings and both id sources are in place
// before the caller runs init().
std::unique_ptr<KSocket> TestKSocket::makeSocket(KSocket::Timings timings)
{
    auto socket = std::make_unique<KSocket>();
    socket->setTimings(timings);
    socket->setUserIdSource([] { return QStringLiteral("42"); });
    socket->setDeviceIdSource(testDeviceId);
    return socket;
}

void TestKSocket::connectAndSubscribe()
{
    auto socket = makeSocket();
    socket->init([this](SocketCmd cmd) { m_received.append(cmd); });
    QTRY_VERIFY(subscribed(*m_peer, 0));
    const auto &connection = m_peer->connection(0);
    QCOMPARE(connection.request.url().path(), QStringLiteral("/api/web-socket/ws"));
    // The same id travels twice, as a header of the opening HTTP request and inside the CONNECT
    // frame.
    QCOMPARE(connection.request.rawHeader("userId"), QByteArray("zeriziVer_42_linux-0123456789"));
    QCOMPARE(connection.frames.value(0), connectFrame);
    QCOMPARE(connection.frames.value(1), subscribeFrame);
    // The wait above accepts more than two frames; this rules out an extra one.
    QCOMPARE(connection.frames.size(), 2);
}

// Rows with raw set hold complete bytes to send as they are, the others only a message body. An
// empty expected value means that the callback must not run. Text that matches no command still
// arrives as unknown, while a command that is missing or not a string is dropped.
void TestKSocket::commands_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<std::optional<SocketCmd>>("expected");
    // Keeps the value a QByteArray, as the column demands; Qt Test would store a bare literal as a
    // QString.
    const auto notice = [](const char *body) { return QByteArray(body); };
    QTest::newRow("join organisation") << notice(R"({"command":"1020202","x":1})") << false
                                       << std::optional(SocketCmd::joinOrgan);
    QTest::newRow("offline") << notice(R"({"command":"1010101"})") << false << std::optional(SocketCmd::offline);
    QTest::newRow("other text") << notice(R"({"command":"1030303"})") << false << std::optional(SocketCmd::unknown);
    QTest::newRow("empty text") << notice(R"({"command":""})") << false << std::optional(SocketCmd::unknown);
    // The same digits as the first row, but as a number, so nothing is reported.
    QTest::newRow("numeric command") << notice(R"({"command":1020202})") << false << std::optional<SocketCmd>();
    QTest::newRow("no command") << notice(R"({"cmd":"1020202"})") << false << std::optional<SocketCmd>();
    QTest::newRow("not JSON") << notice("1020202x") << false << std::optional<SocketCmd>();
    QTest::newRow("JSON list") << notice(R"(["1020202"])") << false << std::optional<SocketCmd>();
    QTest::newRow("no body") << QByteArray() << false << std::optional<SocketCmd>();
    // The body alone would give joinOrgan; the foreign subscription id is what makes the socket
    // ignore it.
    QTest::newRow("other subscription") << QByteArray("MESSAGE\nsubscription:sub-9\n\n{\"command\":\"1020202\"}") + '\0'
                                        << true << std::optional<SocketCmd>();
    QTest::newRow("not a STOMP frame") << QByteArray("hello there") << true << std::optional<SocketCmd>();
}

void TestKSocket::commands()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, raw);
    QFETCH(std::optional<SocketCmd>, expected);
    auto socket = makeSocket();
    socket->init([this](SocketCmd cmd) { m_received.append(cmd); });
    QTRY_VERIFY(subscribed(*m_peer, 0));

    if (raw)
        m_peer->sendRaw(message);
    else
        m_peer->sendMessage(message);
    // A marker afterwards shows that the channel still works.
    m_peer->sendMessage(R"({"command":"1010101"})");
    // The size matters in the "offline" row, where the message and the marker look alike: the
    // first offline gives size 1, and only the marker brings the 2 that is awaited. A command
    // reported against expectation would leave the size at 2 where 1 is needed.
    QTRY_VERIFY(
        !m_received.isEmpty() && m_received.last() == SocketCmd::offline && m_received.size() == (expected ? 2 : 1));
    if (expected)
        QCOMPARE(m_received.first(), *expected);
    // Even input that cannot be read must not cost the connection.
    QCOMPARE(m_peer->connectionCount(), 1);
    QVERIFY(m_peer->connection(0).open);
}

void TestKSocket::reconnectsAfterDrop()
{
    auto socket = makeSocket();
    socket->init([this](SocketCmd cmd) { m_received.append(cmd); });
    QTRY_VERIFY(subscribed(*m_peer, 0));

    m_peer->dropConnection();
    // Index 1 is the new connection, which has to send both frames again before messages can
    // arrive.
    QTRY_VERIFY(subscribed(*m_peer, 1));
    QCOMPARE(m_peer->connection(1).frames.value(0), connectFrame);
    QCOMPARE(m_peer->connection(1).frames.value(1), subscribeFrame);
    m_peer->sendMessage(R"({"command":"1020202"})");
    QTRY_COMPARE(m_received, QList<SocketCmd> { SocketCmd::joinOrgan });

    // Once stopped, a lost connection is not tried again: the client goes
    // with the channel, and with it every attempt it could still make.
    QPointer<StompClient> client = socket->stompClient();
    socket->deactivate();
    QTRY_COMPARE(m_peer->openConnections(), 0);
    QTRY_VERIFY(!client);
    // Checked only after the client is gone, when no further attempt can raise the count.
    QCOMPARE(m_peer->connectionCount(), 2);
}

void TestKSocket::heartBeats()
{
    // Beats far apart enough that a busy machine's stalls do not pass for a lost peer.
    auto socket = makeSocket({ 150ms, 5ms, 30ms });
    // Set before the start, so that the peer already has these values when the client connects.
    m_peer->setHeartBeat(150, 150);
    socket->init([this](SocketCmd cmd) { m_received.append(cmd); });
    QTRY_VERIFY(subscribed(*m_peer, 0));
    QVERIFY(m_peer->connection(0).frames.first().contains("\nheart-beat:150,150\n"));

    // The client beats, and a peer that beats keeps the connection.
    QTRY_VERIFY(m_peer->connection(0).heartBeats >= 4);
    QCOMPARE(m_peer->connectionCount(), 1);
    QVERIFY(m_peer->connection(0).open);

    // A silent peer is taken as lost: the client closes and connects anew.
    m_peer->setSilent(true);
    QTRY_VERIFY(!m_peer->connection(0).open);
    // Lifted only after the first connection has closed; a peer that stayed silent would lose the
    // next one too.
    m_peer->setSilent(false);
    QTRY_VERIFY(subscribed(*m_peer, 1));
}

void TestKSocket::startTwiceKeepsOneConnection()
{
    // Declared before the socket, so the list outlives the callback that refers to it.
    QList<SocketCmd> first;
    auto socket = makeSocket();
    socket->init([&first](SocketCmd cmd) { first.append(cmd); });
    QTRY_VERIFY(subscribed(*m_peer, 0));

    // A second start replaces both the callback and the connection, so the command sent below must
    // reach m_received and leave the first list empty.
    socket->init([this](SocketCmd cmd) { m_received.append(cmd); });
    QTRY_VERIFY(subscribed(*m_peer, 1));
    QTRY_VERIFY(!m_peer->connection(0).open);
    QCOMPARE(m_peer->openConnections(), 1);
    m_peer->sendMessage(R"({"command":"1020202"})");
    QTRY_COMPARE(m_received, QList<SocketCmd> { SocketCmd::joinOrgan });
    QVERIFY(first.isEmpty());

    // Two starts in a row, before any connection, also give one: the first
    // start's client goes before it connects.
    socket->init([](SocketCmd) {});
    // Taken between the two starts, because afterwards stompClient() gives the second client.
    QPointer<StompClient> abandoned = socket->stompClient();
    QVERIFY(abandoned);
    socket->init([](SocketCmd) {});
    QTRY_VERIFY(subscribed(*m_peer, 2));
    QTRY_VERIFY(!abandoned);
    // Two connections came from the first part and one from the two starts; a fourth would mean
    // that the abandoned client had connected.
    QCOMPARE(m_peer->connectionCount(), 3);
    // The connection before the two starts closes; its close may reach the
    // peer after the new one.
    QTRY_COMPARE(m_peer->openConnections(), 1);
}

void TestKSocket::deactivateDuringPause()
{
    auto socket = makeSocket({ 5000ms, 50ms, 30ms });
    socket->init([this](SocketCmd cmd) { m_received.append(cmd); });
    QPointer<StompClient> client = socket->stompClient();
    // The client exists right after init(), though it is still pausing before its first
    // connection.
    QVERIFY(client);
    socket->deactivate();
    // The socket lets go of the client at once, while the object itself may take a turn of the
    // event loop to disappear.
    QCOMPARE(socket->stompClient(), nullptr);
    // Gone, the client can no longer end its pause by connecting.
    QTRY_VERIFY(!client);
    QCOMPARE(m_peer->connectionCount(), 0);
}

// The opening reaches a proxy whose broker is away: it answers 502, or not at
// all, and keeps the connection open. The client tries again, and once the
// broker is back it connects and subscribes.
void TestKSocket::retriesAnOpeningThatFails_data()
{
    QTest::addColumn<FakeStompPeer::Opening>("opening");
    QTest::addColumn<int>("openTimeoutMs");

    // A bound far beyond the wait: only the refusal itself may end the attempt.
    QTest::newRow("answered 502") << FakeStompPeer::Opening::badGateway << 3600 * 1000;
    // Here nothing comes back, so the 100 ms bound is what ends each attempt.
    QTest::newRow("never answered") << FakeStompPeer::Opening::noAnswer << 100;
}

void TestKSocket::retriesAnOpeningThatFails()
{
    QFETCH(FakeStompPeer::Opening, opening);
    QFETCH(int, openTimeoutMs);
    // Has to precede init(), so that the very first opening is refused.
    m_peer->setOpening(opening);
    KSocket::Timings timings = fastTimings();
    timings.openTimeout = std::chrono::milliseconds(openTimeoutMs);
    auto socket = makeSocket(timings);
    socket->init([this](SocketCmd cmd) { m_received.append(cmd); });
    QTRY_COMPARE(m_peer->refusedOpenings(), 1);
    // A second refusal shows that the client tried again by itself. More may happen between two
    // polls, hence at least 2.
    QTRY_VERIFY(m_peer->refusedOpenings() >= 2);
    QVERIFY(!socket->stompClient()->isConnected());

    m_peer->setOpening(FakeStompPeer::Opening::handshake);
    // Refused openings are not counted as connections, so the first one that succeeds has index 0
    // and the final count is 1.
    QTRY_VERIFY(subscribed(*m_peer, 0));
    QCOMPARE(m_peer->connection(0).frames.value(0), connectFrame);
    QCOMPARE(m_peer->connection(0).frames.value(1), subscribeFrame);
    m_peer->sendMessage(R"({"command":"1020202"})");
    QTRY_COMPARE(m_received, QList<SocketCmd> { SocketCmd::joinOrgan });
    QCOMPARE(m_peer->connectionCount(), 1);
}

void TestKSocket::errorFramesAreLogged()
{
    auto socket = makeSocket();
    socket->init([this](SocketCmd cmd) { m_received.append(cmd); });
    QTRY_VERIFY(subscribed(*m_peer, 0));

    // Announced before the frame is sent, since the warning may come as soon as events run. Qt
    // Test also fails the test if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ERROR frame.*unknown destination /x"));
    m_peer->sendRaw(QByteArray("ERROR\nmessage:unknown destination /x\ncontent-type:text/plain\n\ndetails") + '\0');
    // Otherwise ignored: the channel goes on.
    m_peer->sendMessage(R"({"command":"1010101"})");
    QTRY_COMPARE(m_received, QList<SocketCmd> { SocketCmd::offline });
    QCOMPARE(m_peer->connectionCount(), 1);
    QVERIFY(m_peer->connection(0).open);
}

} // namespace tst_k_socket

CHENGXI_TEST(tst_k_socket::TestKSocket);
#include "tst_k_socket.moc"
