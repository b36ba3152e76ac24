#pragma once

#include "net/socket/socket_cmd.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class StompClient;
struct StompFrame;

// The notice channel: one STOMP subscription over a web socket while a user
// is signed in. Every notice's command goes to the callback given to init.
// Nothing here ever fails its caller; problems go to the debug log.
class KSocket final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KSocket)

public:
    using CommandCallback = std::function<void(SocketCmd)>;
    using UserIdSource = std::function<QString()>;
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    struct Timings
    {
        std::chrono::milliseconds heartBeat { 5000 };
        std::chrono::milliseconds pause { 200 };
        std::chrono::milliseconds reconnectDelay { 5000 };
        std::chrono::milliseconds openTimeout { 10000 };
    };

    explicit KSocket(QObject *parent = nullptr);
    ~KSocket() override;

    // Starts the channel without waiting. A channel started earlier is
    // stopped first, so one user never holds two connections.
    void init(CommandCallback onCommand);
    // Stops the channel and forgets the callback; no reconnect follows and
    // no command is handed on. Also cancels an init still waiting for the
    // device id.
    void deactivate();

    StompClient *stompClient() const { return m_stompClient; }

    void setTimings(Timings timings) { m_timings = timings; }
    void setUserIdSource(UserIdSource source) { m_userId = std::move(source); }
    void setDeviceIdSource(DeviceIdSource source) { m_deviceId = std::move(source); }

private:
    QCoro::Task<void> start(quint64 generation);
    void onConnect();
    void onFrame(const StompFrame &frame);
    void stopClient();

    CommandCallback m_onCommand;
    QPointer<StompClient> m_stompClient;
    Timings m_timings;
    UserIdSource m_userId;
    DeviceIdSource m_deviceId;
    quint64 m_generation = 0;
};

KSocket &kSocket();
