#pragma once

#include "net/socket/stomp_frame.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QWebSocket;

// A STOMP 1.2 client over one web socket at a time. While active it connects
// after a short pause, sends CONNECT, keeps the negotiated heart-beats, and
// after every loss of the connection tries again after the reconnect delay
// (again with the pause). An attempt that fails before the socket opens, or
// is not connected within the open time-out, counts as a loss. A peer silent
// for twice its heart-beat interval is taken as lost. Bad frames are dropped;
// ERROR frames are logged; the connection stays open.
class StompClient final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StompClient)

public:
    struct Config
    {
        QUrl url;
        // Headers of the web-socket opening request.
        QList<QPair<QByteArray, QByteArray>> openingHeaders;
        // Extra headers of CONNECT, before accept-version and heart-beat.
        QList<QPair<QByteArray, QByteArray>> connectHeaders;
        std::chrono::milliseconds heartBeat { 5000 };
        std::chrono::milliseconds pause { 200 };
        std::chrono::milliseconds reconnectDelay { 5000 };
        // An attempt not connected by then is given up and counts as failed.
        std::chrono::milliseconds openTimeout { 10000 };
    };

    explicit StompClient(Config config, QObject *parent = nullptr);
    ~StompClient() override;

    void activate();
    // Marks the client inactive, cancels a pending attempt, stops the
    // heart-beats and closes the connection. No reconnect follows.
    void deactivate();
    bool isActive() const { return m_active; }
    bool isConnected() const { return m_stompConnected; }

    // Sends SUBSCRIBE with the id "sub-" and the connection's counter, which
    // starts at 0 for every connection. Only while connected.
    void subscribe(const QByteArray &destination);

Q_SIGNALS:
    // The server's CONNECTED frame arrived (once per connection).
    void connected();
    // A MESSAGE frame of a subscription of this connection.
    void messageReceived(const StompFrame &frame);
    void webSocketError(const QString &text);
    void debugMessage(const QString &text);

private:
    void scheduleAttempt(std::chrono::milliseconds delay);
    void attempt();
    void onOpened();
    void onData(const QByteArray &data);
    void onClosed(QWebSocket *socket);
    void abandonAttempt(QWebSocket *socket);
    void handleFrame(const StompFrame &frame);
    void startHeartBeats(const QByteArray &serverHeader);
    void stopHeartBeats();
    void closeSocket();

    Config m_config;
    bool m_active = false;
    bool m_socketOpened = false; // m_socket emitted connected
    bool m_stompConnected = false;
    int m_subscriptionCounter = 0;
    QList<QByteArray> m_subscriptions;
    QPointer<QWebSocket> m_socket;
    QTimer m_attemptTimer;
    QTimer m_openWatch;
    QTimer m_pauseTimer;
    QTimer m_heartBeatSender;
    QTimer m_peerWatch;
};
