/*
 * Answers a test's HTTP requests from canned replies on a loopback port and keeps a record of
 * them. handle() is the centre: it records a request, looks up its method and path, asks the
 * fallback when no route matches, and then writes the reply, holds it for release() or reset(), or
 * holds it until a timer fires. Routes, log, held requests and timers sit together in Private, and
 * reset() empties these four. loadsEnded() and loadsSettled() look from the other end, at the
 * requests the client still has under way.
 */
#include "support/fake_service.h"

#include <algorithm>

#include "net/api/base_http.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <list>
#include <map>

namespace testsupport {

namespace {

// These strings are half of the route key and are compared byte for byte, so a route registered
// under "get" is never found.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// Splits before decoding, so an encoded "%26" or "%3D" stays inside its name or value.
// "mobile=1&flag" gives mobile with "1" and flag with no value, while "flag=" gives an empty
// value. Only the first '=' divides: "a=b=c" is a with "b=c". A '+' is kept as it is.
QList<QPair<QString, std::optional<QString>>> splitQuery(const QByteArray &raw)
{
    QList<QPair<QString, std::optional<QString>>> items;
    // Splitting an empty array yields one empty piece, which would appear as an item without a
    // name.
    if (raw.isEmpty())
        return items;
    for (const QByteArray &pair : raw.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        const auto decode = [](const QByteArray &text) { return QUrl::fromPercentEncoding(text); };
        if (eq < 0)
            items.append({ decode(pair), std::nullopt });
        else
            items.append({ decode(pair.left(eq)), decode(pair.mid(eq + 1)) });
    }
    return items;
}

// Writes in wire order: status line, headers, body. It does not look at delayMs or never, which
// handle() has dealt with before, and the socket must still exist when it is called.
void answer(QHttpServerResponder &responder, const CannedReply &reply, QTcpSocket *socket)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    if (reply.truncated) {
        // A body of 20 bytes is announced as 1020, so the client is still waiting for 1000 bytes
        // when the connection closes.
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size() + 1000));
        responder.writeBody(reply.body);
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

} // namespace

// Named, not anonymous: Private holds them (and compiles in a unity batch).
namespace fake_service_detail {

class Server final : public QAbstractHttpServer
{
public:
    // Must be set before the server listens, since calling an empty std::function throws.
    std::function<bool(const QHttpServerRequest &, QTcpSocket *)> handler;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        return handler(request, socket);
    }
    // handle() claims every request, the 404 case included, so nothing is left to do here.
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { }

public:
    using QAbstractHttpServer::makeResponder;
};

struct Held
{
    std::unique_ptr<QHttpServerResponder> responder;
    // Becomes null when the socket is deleted, so a client that has gone away is noticed before
    // anything is written to it.
    QPointer<QTcpSocket> socket;
    // The path it was sent to, for release(); empty for a delayed one.
    QString path;
};

} // namespace fake_service_detail

struct FakeService::Private
{
    fake_service_detail::Server server;
    quint16 port = 0;
    std::map<std::pair<QByteArray, QString>, CannedReply> routes;
    QList<RecordedRequest> log;
    // A list, because each delay timer keeps an iterator to its entry, and that must stay valid
    // while other entries come and go.
    std::list<fake_service_detail::Held> held;
    // Parent of the delay timers, which lets reset() find and delete them together.
    QObject timers;
    FakeService::Fallback fallback;
    FakeService::WebSocketHandler webSocketHandler;
    QMetaObject::Connection webSockets;
    bool logging = true;
};

// Tells a missing header from an empty one; header() returns an empty array for both.
bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// A body that is not valid JSON makes parse() throw. An empty body is caught first, as it would
// throw too.
Json RecordedRequest::json() const
{
    if (body.isEmpty())
        return nullptr;
    return Json::parse(body.constBegin(), body.constEnd());
}

FakeService::FakeService(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->server.handler
        = [this](const QHttpServerRequest &request, QTcpSocket *socket) { return handle(request, socket); };
    // A folder's test program runs its classes one after another in one
    // process, whose clients keep the first base address: later services
    // take the first one's port again when it is free.
    static quint16 firstPort = 0;
    // A failed listen gives 0, so a port that is still taken leads on to the next attempt, where
    // the system picks one.
    if (firstPort != 0)
        d->port = d->server.listen(QHostAddress::LocalHost, firstPort);
    if (d->port == 0)
        d->port = d->server.listen(QHostAddress::LocalHost, 0);
    if (d->port == 0)
        qFatal("fake service: cannot listen on 127.0.0.1");
    // Set once only: a later service that had to take another port does not change it.
    if (firstPort == 0)
        firstPort = d->port;
}

// Held requests are answered while the server and its sockets still exist; the members go
// afterwards.
FakeService::~FakeService()
{
    reset();
}

quint16 FakeService::port() const
{
    return d->port;
}

QString FakeService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

void FakeService::installAsBaseUrl()
{
    qputenv("CHENGXI_BASE_URL", baseUrl().toUtf8());
}

// The code here belongs to the envelope and is independent of the HTTP status. Without a message,
// msg is a JSON null, not an empty string.
QByteArray FakeService::envelope(const Json &data, int code, const std::optional<QString> &message)
{
    Json envelope = Json::object();
    envelope["code"] = code;
    envelope["msg"] = message ? Json(message->toStdString()) : Json(nullptr);
    envelope["data"] = data;
    return QByteArray::fromStdString(envelope.dump());
}

CannedReply FakeService::unauthorised(const QString &message)
{
    CannedReply refused;
    refused.status = 401;
    refused.body = envelope(nullptr, 401, message);
    return refused;
}

// A second reply for the same method and path replaces the first. A route is not used up: it
// answers until it is replaced or reset() clears it.
void FakeService::reply(const QByteArray &method, const QString &path, CannedReply reply)
{
    d->routes[{ method, path }] = std::move(reply);
}

void FakeService::replyData(const QByteArray &method, const QString &path, const Json &data)
{
    replyEnvelope(method, path, 200, QStringLiteral("success"), data);
}

void FakeService::replyEnvelope(
    const QByteArray &method, const QString &path, int code, const std::optional<QString> &message, const Json &data)
{
    // The HTTP status stays at its default of 200 whatever the code is: code 500 arrives as HTTP
    // 200 with 500 in the envelope.
    CannedReply canned;
    canned.body = envelope(data, code, message);
    reply(method, path, std::move(canned));
}

void FakeService::setWebSocketHandler(WebSocketHandler handler)
{
    d->webSocketHandler = std::move(handler);
    // Drops the earlier receiver first, so that replacing a handler never leaves two, and clearing
    // it leaves the signal without any.
    QObject::disconnect(d->webSockets);
    if (!d->webSocketHandler)
        return;
    // The server hands an upgrade on only while this signal has a receiver.
    d->webSockets = connect(&d->server, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (d->server.hasPendingWebSocketConnections()) {
            std::unique_ptr<QWebSocket> socket = d->server.nextPendingWebSocketConnection();
            if (socket && d->webSocketHandler)
                d->webSocketHandler(std::move(socket));
        }
    });
}

void FakeService::setFallback(Fallback fallback)
{
    d->fallback = std::move(fallback);
}

void FakeService::setLogging(bool enabled)
{
    d->logging = enabled;
}

const QList<RecordedRequest> &FakeService::requests() const
{
    return d->log;
}

// Counts across methods and ignores the query, as path does not contain it. Requests that came in
// while logging was off are not counted.
int FakeService::countOf(const QString &path) const
{
    return int(std::count_if(
        d->log.cbegin(), d->log.cend(), [&path](const RecordedRequest &request) { return request.path == path; }));
}

RecordedRequest FakeService::lastTo(const QString &path) const
{
    for (auto it = d->log.crbegin(); it != d->log.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    // qFail() marks the test as failed but does not leave the function, so the caller goes on with
    // an empty record.
    QTest::qFail(qPrintable(QStringLiteral("the fake service received no request to ") + path), __FILE__, __LINE__);
    return {};
}

RecordedRequest FakeService::last() const
{
    if (d->log.isEmpty()) {
        QTest::qFail("the fake service received no request", __FILE__, __LINE__);
        return {};
    }
    return d->log.constLast();
}

// The fallback, the web-socket handler and the logging switch are kept; only routes, log and
// waiting requests go.
void FakeService::reset()
{
    d->routes.clear();
    d->log.clear();
    // Held and delayed requests get an answer now: a connection closed
    // without one makes Qt send the request again, into the next test.
    CannedReply gone;
    gone.status = 503;
    gone.contentType = "text/plain";
    gone.body = "reset";
    for (fake_service_detail::Held &held : d->held) {
        if (held.socket)
            answer(*held.responder, gone, held.socket);
    }
    d->held.clear();
    // The timers' handlers hold iterators into the list just cleared, so they must go before any
    // event can fire them. The list of children is copied because deleting a child changes the
    // original.
    const auto children = d->timers.children();
    qDeleteAll(children);
}

bool FakeService::handle(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Qt 6.4 hands an upgrade to the web-socket server only when this handler
    // claims the request, and the socket must stay untouched for the
    // handshake: any answer written here reaches the client first and the
    // handshake never completes.
    if (d->webSocketHandler
        && request.value(QByteArrayLiteral("upgrade")).compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive)
            == 0)
        return true;
    RecordedRequest recorded;
    recorded.method = methodName(request.method());
    // Kept encoded, so that "/a/x%2Fy" and "/a/x/y" remain different routes.
    recorded.path = request.url().path(QUrl::FullyEncoded);
    recorded.rawQuery = request.url().query(QUrl::FullyEncoded).toLatin1();
    recorded.query = splitQuery(recorded.rawQuery);
    recorded.headers = request.headers();
    recorded.body = request.body();
    // Logged before the reply is chosen, so a test can see a request that is still held.
    if (d->logging)
        d->log.append(recorded);

    QHttpServerResponder responder = fake_service_detail::Server::makeResponder(request, socket);
    const auto route = d->routes.find({ recorded.method, recorded.path });
    CannedReply canned;
    std::optional<CannedReply> fallback;
    // A route takes precedence over the fallback, and a fallback that returns no value leads to
    // the 404 below.
    if (route == d->routes.end() && d->fallback)
        fallback = d->fallback(recorded);
    if (fallback) {
        canned = std::move(*fallback);
    } else if (route == d->routes.end()) {
        canned.status = 404;
        canned.contentType = "text/plain";
        canned.body = "no route";
    } else {
        canned = route->second;
    }
    // Checked before the delay, so never wins when a reply sets both.
    if (canned.never) {
        d->held.push_back({ std::make_unique<QHttpServerResponder>(std::move(responder)), socket, recorded.path });
        return true;
    }
    if (canned.delayMs > 0) {
        // The empty path keeps release() from taking this entry, whose iterator the timer still
        // needs.
        d->held.push_back({ std::make_unique<QHttpServerResponder>(std::move(responder)), socket, QString() });
        const auto held = std::prev(d->held.end());
        auto *timer = new QTimer(&d->timers);
        timer->setSingleShot(true);
        // The timer is also the context object, so deleting it in reset() removes this handler.
        // The reply is captured by value and does not depend on the route staying registered.
        connect(timer, &QTimer::timeout, timer, [this, timer, held, canned] {
            if (held->socket)
                answer(*held->responder, canned, held->socket);
            d->held.erase(held);
            timer->deleteLater();
        });
        timer->start(canned.delayMs);
        return true;
    }
    answer(responder, canned, socket);
    return true;
}

// Gives the same reply to every request held for the path. Entries whose socket is gone are
// removed but not counted: three held with one client gone gives 2.
int FakeService::release(const QString &path, const CannedReply &reply)
{
    int answered = 0;
    for (auto it = d->held.begin(); it != d->held.end();) {
        if (it->path.isEmpty() || it->path != path) {
            ++it;
            continue;
        }
        if (it->socket) {
            answer(*it->responder, reply, it->socket);
            // Out now, not when this thread next runs its events.
            it->socket->flush();
            ++answered;
        }
        it = d->held.erase(it);
    }
    return answered;
}

bool loadsEnded()
{
    return BaseHttp::requestsInFlight() == 0;
}

// Being done once is not enough: one round of events runs, and the condition must still hold after
// it. A queued reload that starts a request in that round makes the wait go on. alsoDone may be
// called many times, so it should only look.
bool loadsSettled(const std::function<bool()> &alsoDone, int timeoutMs)
{
    const auto done = [&alsoDone] { return loadsEnded() && (!alsoDone || alsoDone()); };
    return QTest::qWaitFor(
        [&done] {
            if (!done())
                return false;
            QCoreApplication::processEvents();
            return done();
        },
        timeoutMs);
}

} // namespace testsupport
