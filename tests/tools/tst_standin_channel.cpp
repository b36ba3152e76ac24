/*
 * Checks that one port carries both HTTP requests and the STOMP notice channel. FakeService passes
 * an upgraded WebSocket to a FakeStompPeer that runs no server of its own, and the peer answers
 * the client's CONNECT and sends notices as further frames. Each test counts frames from the
 * handshake on, so the signal spy must exist before the channel is opened.
 */
#include "demo_world.h"
#include "support/fake_service.h"
#include "support/fake_stomp_peer.h"
#include "support/test_main.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <memory>

namespace tst_standin_channel {

using testsupport::FakeService;
using testsupport::FakeStompPeer;

// Opens the notice channel on the port as the client does, and waits for
// the peer's first frame.
bool openChannel(QWebSocket &client, const QSignalSpy &received, quint16 port)
{
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/web-socket/ws").arg(port)));
    // Waiting this way keeps the event loop running, which the service needs too, as it lives in
    // the same thread as the client.
    if (!QTest::qWaitFor([&client] { return client.state() == QAbstractSocket::ConnectedState; }))
        return false;
    // A STOMP frame is a command, its headers, an empty line and a closing NUL; without the NUL
    // the peer could not tell that the frame is complete.
    client.sendTextMessage(QStringLiteral("CONNECT\naccept-version:1.2\n\n") + QChar(0));
    return QTest::qWaitFor([&received] { return received.count() == 1; });
}

// The stand-in serves the notice channel on its HTTP port.
class TestStandinChannel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void upgradeOnTheHttpPortReachesThePeer()
    {
        FakeService service;
        FakeStompPeer peer(FakeStompPeer::NoServer {});
        // The handler owns the socket it is given, and release() passes that ownership on to the
        // peer.
        service.setWebSocketHandler([&peer](std::unique_ptr<QWebSocket> socket) { peer.accept(socket.release()); });

        QWebSocket client;
        QSignalSpy received(&client, &QWebSocket::textMessageReceived);
        QVERIFY(openChannel(client, received, service.port()));
        QVERIFY(received.at(0).at(0).toString().startsWith(QStringLiteral("CONNECTED\n")));
        QCOMPARE(peer.connectionCount(), 1);
        QCOMPARE(peer.connection(0).request.url().path(), QStringLiteral("/api/web-socket/ws"));

        peer.sendMessage(R"({"command":"1020202"})");
        // The second frame, as openChannel() already waited for the first one, CONNECTED.
        QTRY_COMPARE(received.count(), 2);
        QVERIFY(received.at(1).at(0).toString().contains(QStringLiteral("1020202")));
        // The upgrade is no request of the service.
        QVERIFY(service.requests().isEmpty());
    }

    // The control route signInElsewhere sends the connected client the
    // command of a sign-in on another device; with none connected it is
    // refused.
    void signInElsewhereReachesTheConnectedClient()
    {
        FakeService service;
        service.setLogging(false);
        FakeStompPeer peer(FakeStompPeer::NoServer {});
        service.setWebSocketHandler([&peer](std::unique_ptr<QWebSocket> socket) { peer.accept(socket.release()); });
        standin::DemoOptions options;
        // The result of sendMessage goes back to the world, which can thus tell whether a client
        // was there to receive the notice.
        options.sendNotice = [&peer](const QByteArray &body) { return peer.sendMessage(body); };
        standin::DemoWorld world(options);
        service.setFallback([&world](const testsupport::RecordedRequest &request) { return world.answer(request); });
        QNetworkAccessManager http;
        const QNetworkRequest control(QUrl(service.baseUrl() + QStringLiteral("/api/standin/signInElsewhere")));
        // Reads the code from the JSON body, with 0 if there is none. It consumes the reply, so it
        // can be used once per reply.
        const auto codeOf
            = [](QNetworkReply &reply) { return Json::parse(reply.readAll().toStdString()).value("code", 0); };

        // Sent before any client connects, so the route must answer 500; the same request after
        // openChannel() gets 200.
        std::unique_ptr<QNetworkReply> alone(http.post(control, QByteArray()));
        QTRY_VERIFY(alone->isFinished());
        QCOMPARE(codeOf(*alone), 500);

        QWebSocket client;
        QSignalSpy received(&client, &QWebSocket::textMessageReceived);
        QVERIFY(openChannel(client, received, service.port()));

        std::unique_ptr<QNetworkReply> sent(http.post(control, QByteArray()));
        QTRY_VERIFY(sent->isFinished());
        QCOMPARE(codeOf(*sent), 200);
        QTRY_COMPARE(received.count(), 2);
        const QString frame = received.at(1).at(0).toString();
        QVERIFY2(frame.startsWith(QStringLiteral("MESSAGE\n")), qPrintable(frame));
        // Checks the end of the frame exactly: the empty line after the headers, the body with
        // nothing added, and the closing NUL.
        QVERIFY2(frame.endsWith(QStringLiteral("\n\n{\"command\":\"1010101\"}") + QChar(0)), qPrintable(frame));
    }
};

} // namespace tst_standin_channel

CHENGXI_TEST(tst_standin_channel::TestStandinChannel);
#include "tst_standin_channel.moc"
