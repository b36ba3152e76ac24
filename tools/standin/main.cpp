// The stand-in service: answers the client's requests with demo data on
// 127.0.0.1 so the client can run where the real service is out of reach, and
// serves the notice channel on the same port. Prints its base address on the
// first line.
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
    // for; "POST <base address>/standin/passReviews" passes it at once.
    options.reviewSeconds = 15;
    standin::DemoWorld world(options);
    service.setFallback([&world](const testsupport::RecordedRequest &request) { return world.answer(request); });
    testsupport::FakeStompPeer channel(testsupport::FakeStompPeer::NoServer {});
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
