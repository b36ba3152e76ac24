// The stand-in service: answers the client's requests with demo data on
// 127.0.0.1 so the client can run where the real service is out of reach, and
// serves the notice channel on the same port. Prints its base address on the
// first line.
//
// Control routes (POST <base address>/standin/<name>) show what the client
// does when the service acts on its own:
//   passReviews       the demo reviewer passes every waiting step report;
//   expireSessions    every sign-in expires: the client's next request is
//                     answered 401 "登录已过期，请重新登录" (a new sign-in works);
//   signInElsewhere   the notice channel tells the connected client that the
//                     account signed in on another device (command 1010101).
#include "demo_world.h"
#include "support/fake_service.h"
#include "support/fake_stomp_peer.h"

#include <QGuiApplication>
#include <QWebSocket>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Fonts for the image codes it draws; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testsupport::FakeService service;
    service.setLogging(false);
    standin::DemoOptions options;
    // CHENGXI_STANDIN_UPDATE=1: the version check offers a new version.
    options.offerUpdate = qEnvironmentVariable("CHENGXI_STANDIN_UPDATE") == QLatin1String("1");
    // Long enough to see a reported step under review, short enough to wait
    // for; the control route passReviews passes it at once.
    options.reviewSeconds = 15;
    testsupport::FakeStompPeer channel(testsupport::FakeStompPeer::NoServer {});
    // On the latest connection: the client's current one.
    options.sendNotice = [&channel](const QByteArray &body) { return channel.sendMessage(body); };
    standin::DemoWorld world(options);
    service.setFallback([&world](const testsupport::RecordedRequest &request) { return world.answer(request); });
    service.setWebSocketHandler([&channel](std::unique_ptr<QWebSocket> socket) {
        if (socket->requestUrl().path() == QLatin1String("/api/web-socket/ws"))
            channel.accept(socket.release());
        else {
            QWebSocket *refused = socket.release();
            refused->close(QWebSocketProtocol::CloseCodePolicyViolated);
            refused->deleteLater();
        }
    });
    // The real base address ends in "/api"; the channel lives below it.
    std::printf("%s/api\n", qPrintable(service.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
