/*
 * Plays the server end of a STOMP connection over web sockets. A plain TCP listener takes each
 * connection and, depending on the opening mode, passes it to the web-socket server or to
 * onOpeningRequest(), which refuses it. Opened sockets reach accept(), directly or through
 * onNewConnection(), and get a Peer entry that lasts as long as this object. onMessage() fills
 * that entry, while the sending methods work on the newest one only.
 */
#include "support/fake_stomp_peer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

namespace testsupport {

FakeStompPeer::FakeStompPeer(QObject *parent)
    : QObject(parent)
    , m_listener(new QTcpServer(this))
    , m_server(new QWebSocketServer(QStringLiteral("fake-stomp"), QWebSocketServer::NonSecureMode, this))
{
    // The port is the peer's own, so that an opening can be refused before
    // the web-socket server sees it.
    if (!m_listener->listen(QHostAddress::LocalHost, 0))
        qFatal("fake STOMP peer cannot listen: %s", qPrintable(m_listener->errorString()));
    // The web-socket server never listens itself; it only gets the sockets handed over here. The
    // mode is read as each connection is taken, so setOpening() leaves established ones alone.
    connect(m_listener, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
            if (m_opening == Opening::handshake)
                m_server->handleConnection(socket);
            else
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onOpeningRequest(socket); });
        }
    });
    connect(m_server, &QWebSocketServer::newConnection, this, &FakeStompPeer::onNewConnection);
}

FakeStompPeer::FakeStompPeer(NoServer, QObject *parent)
    : QObject(parent)
    , m_listener(nullptr)
    , m_server(nullptr)
{
}

// The sockets are children of this object and outlive m_connections, while their handlers point
// into its entries. Cutting the handlers first keeps a late signal from touching a freed Peer.
FakeStompPeer::~FakeStompPeer()
{
    for (auto &peer : m_connections) {
        if (peer->socket)
            peer->socket->disconnect(this);
    }
}

QString FakeStompPeer::baseUrl() const
{
    return m_listener ? QStringLiteral("http://127.0.0.1:%1/api").arg(m_listener->serverPort()) : QString();
}

// Read when a CONNECT arrives, so a change does not affect connections that have already been
// answered.
void FakeStompPeer::setHeartBeat(int outgoingMs, int incomingMs)
{
    m_outgoingMs = outgoingMs;
    m_incomingMs = incomingMs;
}

int FakeStompPeer::openConnections() const
{
    return int(
        std::count_if(m_connections.begin(), m_connections.end(), [](const auto &peer) { return peer->record.open; }));
}

void FakeStompPeer::onNewConnection()
{
    while (QWebSocket *socket = m_server->nextPendingConnection())
        accept(socket);
}

// Reads the opening request to its end and answers it as a proxy whose broker
// is away would; the connection stays open.
void FakeStompPeer::onOpeningRequest(QTcpSocket *socket)
{
    // This opening is already counted; whatever else the client sends is read and dropped.
    if (m_refused.contains(socket)) {
        socket->readAll();
        return;
    }
    // The request may arrive in pieces. Peeking leaves them in the buffer until the blank line
    // that ends the headers is there.
    if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
        return;
    socket->readAll();
    m_refused.append(socket);
    // An opening left without an answer is counted as refused as well, since it was added above.
    if (m_opening != Opening::badGateway)
        return;
    const QByteArray body = "<html><head><title>502 Bad Gateway</title></head><body>502 Bad Gateway</body></html>\r\n";
    socket->write("HTTP/1.1 502 Bad Gateway\r\nServer: fake-proxy\r\nContent-Type: text/html\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body);
}

void FakeStompPeer::accept(QWebSocket *socket)
{
    auto peer = std::make_unique<Peer>();
    peer->socket = socket;
    peer->record.request = socket->request();
    // Stays valid as the vector grows, because only the unique_ptr moves and entries are never
    // removed. For the same reason the index stays right.
    Peer *raw = peer.get();
    const int index = int(m_connections.size());
    m_connections.push_back(std::move(peer));
    socket->setParent(this);
    connect(socket, &QWebSocket::textMessageReceived, this,
        [this, raw, index](const QString &message) { onMessage(raw, index, message); });
    // The entry remains after closing, so its frames and heart-beats can still be read.
    connect(socket, &QWebSocket::disconnected, this, [raw] {
        raw->record.open = false;
        if (raw->beat)
            raw->beat->stop();
    });
}

void FakeStompPeer::onMessage(Peer *peer, int index, const QString &message)
{
    const QByteArray bytes = message.toUtf8();
    // A bare line end is a heart-beat: it is counted, but neither recorded as a frame nor
    // signalled.
    if (bytes == "\n" || bytes == "\r\n") {
        ++peer->record.heartBeats;
        return;
    }
    peer->record.frames.append(bytes);
    if (bytes.startsWith("CONNECT\n") || bytes.startsWith("STOMP\n")) {
        // setHeartBeat(100, 200) gives "100,200"; the first number is also the interval of the
        // timer below, and 0 starts none.
        const QByteArray beat = QByteArray::number(m_outgoingMs) + ',' + QByteArray::number(m_incomingMs);
        peer->socket->sendTextMessage(QString::fromUtf8(
            "CONNECTED\nversion:1.2\nheart-beat:" + beat + "\nserver:fake\n\n" + QByteArray(1, '\0')));
        if (m_outgoingMs > 0) {
            peer->beat = std::make_unique<QTimer>();
            QWebSocket *socket = peer->socket;
            // The silent flag is checked at each tick, so the timer runs on and heart-beats resume
            // once silence is lifted.
            connect(peer->beat.get(), &QTimer::timeout, socket, [this, socket] {
                if (!m_silent)
                    socket->sendTextMessage(QStringLiteral("\n"));
            });
            peer->beat->start(m_outgoingMs);
        }
    }
    // Emitted last, so a receiver finds the frame recorded and CONNECTED already handed to the
    // socket.
    Q_EMIT frameReceived(index, bytes);
}

// The newest connection even if it has closed; an older one that is still open is not used
// instead.
FakeStompPeer::Peer *FakeStompPeer::latest() const
{
    return m_connections.empty() ? nullptr : m_connections.back().get();
}

// Message ids run m-0, m-1 and so on across all connections, and a number is used up even when
// nothing could be sent.
bool FakeStompPeer::sendMessage(const QByteArray &body, const QByteArray &subscription)
{
    const QByteArray frame = "MESSAGE\ndestination:/user/exchange/stompUser/stompUserNotice\nsubscription:"
        + subscription + "\nmessage-id:m-" + QByteArray::number(m_messageCounter++)
        + "\ncontent-type:application/json\n\n" + body + QByteArray(1, '\0');
    return sendRaw(frame);
}

bool FakeStompPeer::sendRaw(const QByteArray &message)
{
    Peer *peer = latest();
    if (!peer || !peer->record.open)
        return false;
    peer->socket->sendTextMessage(QString::fromUtf8(message));
    return true;
}

// abort() skips the closing handshake, so the client sees the connection break off.
void FakeStompPeer::dropConnection()
{
    if (Peer *peer = latest(); peer && peer->record.open)
        peer->socket->abort();
}

} // namespace testsupport
