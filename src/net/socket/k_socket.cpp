#include "net/socket/k_socket.h"

#include "config/build_config.h"
#include "net/api/http_error.h"
#include "net/socket/stomp_client.h"
#include "util/app_scoped.h"
#include "util/json_transform_util.h"
#include "util/sys/platform_utils.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcSocket, "chengxi.net.socket")

namespace {

const QByteArray noticeDestination = "/user/exchange/stompUser/stompUserNotice";

QString storedUserId()
{
    return {};
}

// A fresh id each time; the application gives the stored one.
QCoro::Task<QString> socketDeviceId()
{
    co_return PlatformUtils::getDeviceId(QString());
}

// The notice's command; fails with a short reason that quotes nothing of the
// body, which may carry personal data.
QString readCommand(const QByteArray &body)
{
    if (body.isEmpty())
        throw JsonReadError("notice has no body");
    Json json;
    try {
        json = Json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::exception &) {
        throw JsonReadError("notice is not JSON");
    }
    if (!json.is_object())
        throw JsonReadError("notice is not a JSON object");
    const auto command = json.find("command");
    if (command == json.end() || !command->is_string())
        throw JsonReadError("notice has no text \"command\"");
    return QString::fromStdString(command->get<std::string>());
}

} // namespace

KSocket::KSocket(QObject *parent)
    : QObject(parent)
    , m_userId(storedUserId)
    , m_deviceId(socketDeviceId)
{
}

KSocket::~KSocket()
{
    stopClient();
}

void KSocket::init(CommandCallback onCommand)
{
    stopClient();
    m_onCommand = std::move(onCommand);
    // Runs on by itself; start() lets no failure escape.
    start(m_generation);
}

void KSocket::deactivate()
{
    stopClient();
    // A signed-out user's handler hears nothing more, not even a notice
    // already on its way.
    m_onCommand = {};
}

void KSocket::stopClient()
{
    // A start still waiting for the device id sees the new generation and
    // gives up.
    ++m_generation;
    if (!m_stompClient)
        return;
    StompClient *client = m_stompClient;
    m_stompClient = nullptr;
    client->deactivate();
    client->disconnect(this);
    // A command callback may stop the channel from inside the client's own
    // signal, so the client goes once control is back in the event loop.
    client->deleteLater();
}

QCoro::Task<void> KSocket::start(quint64 generation)
{
    QPointer self(this);
    const DeviceIdSource deviceIdSource = m_deviceId;
    QString deviceId;
    try {
        deviceId = co_await deviceIdSource();
    } catch (...) {
        if (self)
            qCDebug(lcSocket).noquote() << "KSocket error" << failureText(std::current_exception());
        co_return;
    }
    if (!self || generation != m_generation)
        co_return;

    const QString userId = m_userId ? m_userId() : QString();
    const QString userKey = QStringLiteral("zeriziVer_") + userId + u'_' + deviceId;
    // The device id stays out of the log.
    qCDebug(lcSocket).noquote() << "KSocket userId:" + QStringLiteral("zeriziVer_") + userId + u'_';

    StompClient::Config config;
    config.url = QUrl(buildConfig().socketUrl());
    config.openingHeaders = { { "userId", userKey.toUtf8() } };
    config.connectHeaders = { { "userId", userKey.toUtf8() } };
    config.heartBeat = m_timings.heartBeat;
    config.pause = m_timings.pause;
    config.reconnectDelay = m_timings.reconnectDelay;
    config.openTimeout = m_timings.openTimeout;

    auto *client = new StompClient(std::move(config), this);
    connect(client, &StompClient::connected, this, &KSocket::onConnect);
    connect(client, &StompClient::messageReceived, this, &KSocket::onFrame);
    connect(client, &StompClient::webSocketError, this,
        [](const QString &text) { qCDebug(lcSocket).noquote() << "KSocket onWebSocketError:" + text; });
    connect(client, &StompClient::debugMessage, this,
        [](const QString &text) { qCDebug(lcSocket).noquote() << "KSocket" << text; });
    m_stompClient = client;
    client->activate();
}

void KSocket::onConnect()
{
    qCDebug(lcSocket) << "KSocket connect success ";
    if (m_stompClient)
        m_stompClient->subscribe(noticeDestination);
}

void KSocket::onFrame(const StompFrame &frame)
{
    // The size only: the body may carry personal data.
    qCDebug(lcSocket).noquote() << "KSocket frame:" << frame.body.size() << "bytes";
    try {
        const SocketCmd command = covertSocketCmd(readCommand(frame.body));
        if (m_onCommand)
            m_onCommand(command);
    } catch (...) {
        qCDebug(lcSocket).noquote() << "KSocket error" << failureText(std::current_exception());
    }
}

KSocket &kSocket()
{
    return appScoped<KSocket>([] { return new KSocket; });
}

#include "moc_k_socket.cpp"
