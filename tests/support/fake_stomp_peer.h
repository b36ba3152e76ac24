#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace testsupport {

// A STOMP peer on 127.0.0.1 (port chosen by the system) for the notice
// channel. It answers CONNECT with CONNECTED, records every text message it
// receives, counts heart-beats, and on demand sends MESSAGE frames, stays
// silent, or drops the connection. Its openings can also be refused the way a
// reverse proxy refuses them while the broker behind it is away.
class FakeStompPeer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeStompPeer)

public:
    struct Connection
    {
        QNetworkRequest request; // the opening request as received
        QList<QByteArray> frames; // every received message but heart-beats
        int heartBeats = 0; // bare EOLs received
        bool open = true;
    };

    // Listens on a web-socket server of its own.
    explicit FakeStompPeer(QObject *parent = nullptr);
    enum class NoServer {};
    // Serves only the connections handed to accept().
    FakeStompPeer(NoServer, QObject *parent = nullptr);
    ~FakeStompPeer() override;

    // "http://127.0.0.1:<port>/api": the base address to give the client.
    QString baseUrl() const;
    // Serves a connection opened elsewhere (the stand-in's HTTP port).
    void accept(QWebSocket *socket);

    // The "heart-beat" header of CONNECTED ("0,0" unless set). Unless
    // silent, the peer sends a heart-beat at its announced interval.
    void setHeartBeat(int outgoingMs, int incomingMs);
    void setSilent(bool silent) { m_silent = silent; }

    int connectionCount() const { return int(m_connections.size()); }
    const Connection &connection(int index) const { return m_connections.at(index)->record; }
    int openConnections() const;

    // How the web-socket openings on the peer's own port are answered from
    // now on: with the handshake; with "502 Bad Gateway" on a connection that
    // stays open; or not at all, the connection again staying open.
    enum class Opening { handshake, badGateway, noAnswer };
    void setOpening(Opening opening) { m_opening = opening; }
    // The opening requests answered otherwise than with the handshake.
    int refusedOpenings() const { return int(m_refused.size()); }

    // Sends a MESSAGE frame on the latest connection; false when there is
    // none or it has closed.
    bool sendMessage(const QByteArray &body, const QByteArray &subscription = "sub-0");
    // Sends these bytes as one text message on the latest connection; false
    // as for sendMessage.
    bool sendRaw(const QByteArray &message);
    // Closes the latest connection abruptly.
    void dropConnection();

Q_SIGNALS:
    void frameReceived(int connection, const QByteArray &frame);

private:
    struct Peer
    {
        Connection record;
        QWebSocket *socket = nullptr;
        std::unique_ptr<QTimer> beat;
    };

    void onNewConnection();
    void onOpeningRequest(QTcpSocket *socket);
    void onMessage(Peer *peer, int index, const QString &message);
    Peer *latest() const;

    QTcpServer *m_listener;
    QWebSocketServer *m_server;
    Opening m_opening = Opening::handshake;
    QList<QTcpSocket *> m_refused;
    std::vector<std::unique_ptr<Peer>> m_connections;
    int m_outgoingMs = 0;
    int m_incomingMs = 0;
    bool m_silent = false;
    int m_messageCounter = 0;
};

} // namespace testsupport
