#pragma once

#include "util/json_transform_util.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QHttpServerRequest;
class QTcpSocket;
class QWebSocket;

namespace testsupport {

// One request as the fake service received it.
struct RecordedRequest
{
    QByteArray method; // "GET", "POST", ...
    QString path; // as sent, percent-encoding kept ("/a/x%2Fy")
    QByteArray rawQuery; // as sent ("mobile=1&flag")
    // In order; a bare name has no value.
    QList<QPair<QString, std::optional<QString>>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    bool hasHeader(const QByteArray &name) const;
    QByteArray header(const QByteArray &name) const;
    // The body parsed as JSON (keys in wire order); null for an empty body.
    Json json() const;
};

// A canned answer for one route.
struct CannedReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0; // answer later (the responder waits on the heap)
    bool never = false; // hold the request until reset() or destruction (then 503)
    bool truncated = false; // announce more bytes than sent, then close the connection
};

// The service stand-in for tests: QHttpServer-based, 127.0.0.1 on a port the
// system picks. Routes are method + path (percent-encoding as sent); a request
// with no route gets 404. Every request is logged. Point the clients at it
// (installAsBaseUrl) before their first use: the process-wide clients read
// their base address once. A later service in the same process (the next
// test class) gets the first one's port while that is free.
class FakeService : public QObject
{
    Q_OBJECT
public:
    explicit FakeService(QObject *parent = nullptr);
    ~FakeService() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>"; routes are the service paths as they are.
    QString baseUrl() const;
    // Points CHENGXI_BASE_URL here (before the process-wide clients' first use).
    void installAsBaseUrl();

    // The envelope {code, msg, data} as a JSON text.
    static QByteArray envelope(const Json &data, int code = 200, const std::optional<QString> &message = {});
    // HTTP 401 with the service's envelope and message: the refusal that signs a user out.
    static CannedReply unauthorised(const QString &message);
    void reply(const QByteArray &method, const QString &path, CannedReply reply);
    // A 200 reply carrying the envelope of `data`.
    void replyData(const QByteArray &method, const QString &path, const Json &data);
    void replyEnvelope(const QByteArray &method, const QString &path, int code, const std::optional<QString> &message,
        const Json &data);

    // Answers requests that have no route (the stand-in service answers
    // every path); none keeps the 404.
    using Fallback = std::function<std::optional<CannedReply>(const RecordedRequest &)>;
    void setFallback(Fallback fallback);
    // Takes the web-socket upgrades of this port (any path); the handler
    // receives each opened socket and owns it. None refuses them.
    using WebSocketHandler = std::function<void(std::unique_ptr<QWebSocket>)>;
    void setWebSocketHandler(WebSocketHandler handler);

    // Keeps the request log from growing (a long-running stand-in).
    void setLogging(bool enabled);

    const QList<RecordedRequest> &requests() const;
    // How many requests went to exactly `path`.
    int countOf(const QString &path) const;
    // The last request; fails the running test when there was none.
    RecordedRequest last() const;
    // The last request to `path`; fails the running test when there was none.
    // Pages that go on loading in the background make last() a race.
    RecordedRequest lastTo(const QString &path) const;
    // Answers the requests to `path` held by a `never` reply, now, with
    // `reply`; answers how many there were. A test orders answers so. The
    // answers leave at once, before this thread runs any event.
    int release(const QString &path, const CannedReply &reply);
    // Forgets routes and the log; held and delayed requests are answered
    // with 503 "reset" (a closed connection would make Qt send them again).
    void reset();

private:
    struct Private;
    bool handle(const QHttpServerRequest &request, QTcpSocket *socket);
    std::unique_ptr<Private> d;
};

// True when no request of the client is on its way: every one sent was
// answered and the code that awaited it has run on, starting at once whatever
// it starts next. Tests wait for it where the loads under way must have
// ended (a request held with `never` keeps it false).
bool loadsEnded();
// Waits until no load is on its way, nor starts from what was due once they
// ended (an answer's code that asks again, a queued reload), and `alsoDone`
// holds the while; false after `timeoutMs`.
bool loadsSettled(const std::function<bool()> &alsoDone = {}, int timeoutMs = 30000);

} // namespace testsupport
