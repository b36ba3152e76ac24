/*
 * Keeps a STOMP session alive over a web socket and reconnects until it is deactivated. An attempt
 * opens a socket, sends CONNECT once it is open, and counts as connected only when the CONNECTED
 * frame arrives; subscriptions are possible from then on. Incoming data is decoded into frames,
 * and messages for known subscriptions are emitted. A lost or abandoned socket ends in onClosed,
 * which arranges the next attempt, while closeSocket drops one without arranging anything.
 */
#include "net/socket/stomp_client.h"

#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QWebSocket>

using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(lcStomp, "chengxi.net.socket.stomp")

StompClient::StompClient(Config config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    // These four each mark a single deadline; the heart-beat sender is left repeating.
    m_attemptTimer.setSingleShot(true);
    m_pauseTimer.setSingleShot(true);
    m_openWatch.setSingleShot(true);
    m_peerWatch.setSingleShot(true);
    // A reconnect waits twice, first reconnectDelay and then the pause: with 5000 ms and 200 ms
    // the next attempt starts about 5200 ms after the loss.
    connect(&m_attemptTimer, &QTimer::timeout, this, [this] { scheduleAttempt(m_config.pause); });
    connect(&m_pauseTimer, &QTimer::timeout, this, &StompClient::attempt);
    connect(&m_heartBeatSender, &QTimer::timeout, this, [this] {
        if (m_socket)
            m_socket->sendTextMessage(QStringLiteral("\n"));
    });
    connect(&m_openWatch, &QTimer::timeout, this, [this] {
        Q_EMIT debugMessage(QStringLiteral("not connected in time, giving up the attempt"));
        abandonAttempt(m_socket);
    });
    connect(&m_peerWatch, &QTimer::timeout, this, [this] {
        Q_EMIT debugMessage(QStringLiteral("heart-beat missed, closing"));
        // Aborts instead of closing, since a silent peer cannot be counted on to answer a closing
        // handshake.
        if (m_socket)
            m_socket->abort();
    });
}

StompClient::~StompClient()
{
    m_active = false;
    closeSocket();
}

void StompClient::activate()
{
    if (m_active)
        return;
    m_active = true;
    scheduleAttempt(m_config.pause);
}

// Both timers are stopped so that no attempt already planned still fires. activate may be called
// again later.
void StompClient::deactivate()
{
    m_active = false;
    m_attemptTimer.stop();
    m_pauseTimer.stop();
    closeSocket();
}

// Does nothing before CONNECTED has arrived. Subscriptions do not survive a reconnect, so the
// owner subscribes again on each connected signal. Ids run "sub-0", "sub-1" and so on within one
// connection, and are remembered because handleFrame lets through only messages that carry a known
// one.
void StompClient::subscribe(const QByteArray &destination)
{
    if (!m_socket || !m_stompConnected)
        return;
    const QByteArray id = "sub-" + QByteArray::number(m_subscriptionCounter++);
    m_subscriptions.append(id);
    StompFrame frame;
    frame.command = "SUBSCRIBE";
    frame.headers = { { "destination", destination }, { "id", id } };
    m_socket->sendTextMessage(QString::fromUtf8(frame.encode()));
}

void StompClient::scheduleAttempt(std::chrono::milliseconds delay)
{
    Q_EMIT debugMessage(QStringLiteral("waiting to connect..."));
    m_pauseTimer.start(delay);
}

void StompClient::attempt()
{
    Q_EMIT debugMessage(QStringLiteral("connecting..."));
    if (!m_active)
        return;
    // Drops any earlier socket first, so at most one is current. The handlers below that capture
    // their socket compare it with m_socket, which makes late signals from an old one harmless.
    closeSocket();
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, &StompClient::onOpened);
    connect(
        socket, &QWebSocket::textMessageReceived, this, [this](const QString &message) { onData(message.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, &StompClient::onData);
    // A pong carries no frame; the empty data only renews the peer watch in onData.
    connect(socket, &QWebSocket::pong, this, [this] { onData({}); });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this, socket](QAbstractSocket::SocketError) {
            Q_EMIT webSocketError(socket->errorString());
            // Before the socket opened, any error ends the attempt: a refused
            // opening (a proxy answering 502 while the broker is away) leaves
            // the socket "connecting" on a connection the proxy may keep for
            // a minute or more.
            if (socket == m_socket && !m_socketOpened)
                abandonAttempt(socket);
            else if (socket->state() == QAbstractSocket::UnconnectedState)
                onClosed(socket);
        });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { onClosed(socket); });

    QNetworkRequest request(m_config.url);
    for (const auto &[name, value] : m_config.openingHeaders)
        request.setRawHeader(name, value);
    // The watch covers the STOMP handshake too: it is stopped by CONNECTED, not by the socket
    // opening. A timeout of 0 switches it off.
    if (m_config.openTimeout > 0ms)
        m_openWatch.start(m_config.openTimeout);
    socket->open(request);
}

void StompClient::abandonAttempt(QWebSocket *socket)
{
    if (!socket || socket != m_socket)
        return;
    // Cut off first: whatever the abort emits must not end the attempt twice.
    socket->disconnect(this);
    socket->abort();
    onClosed(socket);
}

void StompClient::onOpened()
{
    if (!m_socket)
        return;
    m_socketOpened = true;
    StompFrame frame;
    frame.command = "CONNECT";
    frame.headers = m_config.connectHeaders;
    // The same interval is offered for sending and wished for receiving; 5000 ms gives
    // "5000,5000".
    const QByteArray beat = QByteArray::number(qint64(m_config.heartBeat.count()));
    frame.headers.append(qMakePair(QByteArray("accept-version"), QByteArray("1.0,1.1,1.2")));
    frame.headers.append(qMakePair(QByteArray("heart-beat"), beat + ',' + beat));
    m_socket->sendTextMessage(QString::fromUtf8(frame.encode()));
}

void StompClient::onData(const QByteArray &data)
{
    // Any traffic from the peer counts as a sign of life.
    if (m_peerWatch.interval() > 0 && m_stompConnected)
        m_peerWatch.start();
    if (data.isEmpty())
        return;
    const StompDecoded decoded = decodeStompFrames(data);
    for (const StompFrame &frame : decoded.frames) {
        handleFrame(frame);
        // A listener may deactivate the client while a frame is handled, which clears m_socket;
        // the remaining frames are then dropped.
        if (!m_socket)
            return;
    }
    if (decoded.malformed)
        Q_EMIT debugMessage(QStringLiteral("malformed frame dropped (%1 bytes)").arg(data.size()));
}

void StompClient::handleFrame(const StompFrame &frame)
{
    if (frame.command == "CONNECTED") {
        // A repeated CONNECTED is ignored; handling it would wipe the live subscriptions.
        if (m_stompConnected)
            return;
        m_stompConnected = true;
        m_openWatch.stop();
        m_subscriptionCounter = 0;
        m_subscriptions.clear();
        startHeartBeats(frame.header("heart-beat"));
        // Emitted last, because a listener may subscribe right inside this signal and the reset
        // above would otherwise erase its id.
        Q_EMIT connected();
    } else if (frame.command == "MESSAGE") {
        if (m_stompConnected && m_subscriptions.contains(frame.header("subscription")))
            Q_EMIT messageReceived(frame);
    } else if (frame.command == "ERROR") {
        // Otherwise ignored; logged so that a refused subscription shows.
        qCWarning(lcStomp).noquote() << "STOMP ERROR frame:" << QString::fromUtf8(frame.header("message"));
    }
    // RECEIPT and anything else: nothing to do.
}

void StompClient::startHeartBeats(const QByteArray &serverHeader)
{
    const int ms = int(m_config.heartBeat.count());
    const StompHeartBeat beat = negotiateHeartBeat(ms, ms, serverHeader);
    if (beat.outgoingMs > 0)
        m_heartBeatSender.start(beat.outgoingMs);
    // Silence is tolerated for two agreed intervals: 5000 ms gives a limit of 10000 ms. An
    // interval of 0 means no watch, and onData checks for that.
    m_peerWatch.setInterval(beat.incomingMs > 0 ? 2 * beat.incomingMs : 0);
    if (beat.incomingMs > 0)
        m_peerWatch.start();
}

void StompClient::stopHeartBeats()
{
    m_heartBeatSender.stop();
    m_peerWatch.stop();
    // Without the zero, onData would still see the interval of the ended session.
    m_peerWatch.setInterval(0);
}

void StompClient::onClosed(QWebSocket *socket)
{
    // One loss can be reported by both error and disconnected. The first report clears m_socket,
    // so the second finds no match and cannot plan another attempt.
    if (socket != m_socket)
        return;
    socket->disconnect(this);
    // Deletion is deferred because this may run inside one of the socket's own signals.
    socket->deleteLater();
    m_socket = nullptr;
    m_socketOpened = false;
    m_stompConnected = false;
    m_subscriptions.clear();
    m_openWatch.stop();
    stopHeartBeats();
    if (m_active)
        m_attemptTimer.start(m_config.reconnectDelay);
}

void StompClient::closeSocket()
{
    m_openWatch.stop();
    stopHeartBeats();
    m_stompConnected = false;
    m_subscriptions.clear();
    if (!m_socket)
        return;
    QWebSocket *socket = m_socket;
    m_socket = nullptr;
    m_socketOpened = false;
    // Cut off before closing, so that the disconnected signal cannot reach onClosed and start a
    // reconnect.
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
}

#include "moc_stomp_client.cpp"
