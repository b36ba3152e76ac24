#pragma once

#include "net/api/http_error.h"
#include "net/api/http_reply.h"

#include <QCoro/QCoroTask>
#include <QNetworkReply>
#include <QObject>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

struct HttpTimeouts
{
    std::optional<int> connectMs;
    std::optional<int> sendMs;
    std::optional<int> receiveMs;
};

// A configured HTTP client: one base address (read once, at construction),
// phase time-outs and the request hooks (headers, then envelope, then errors).
//
// Every operation resolves to the reply after the hooks or throws HttpError:
// a time-out of its phase, cancel, a bad HTTP status (401 publishes "Logout"
// before the caller resumes, while the session it was sent in is signed in),
// or other wrapping NotSuccessException, SocketError or any other failure.
// A request belongs to the SignInSession current when it was made: when that
// session ends it is aborted, or refused before it leaves, and its caller
// receives HttpError::sessionEnded(), as does the caller of the refusal that
// ended it. JSON replies are decoded on a worker.
// Redirects (at most 5) are followed by hand to the same or a safer scheme;
// `Authorization` is dropped once a redirect leaves the base address's origin.
class BaseHttp : public QObject
{
    Q_OBJECT
public:
    BaseHttp(QString baseUrl, HttpTimeouts timeouts, QObject *parent = nullptr);
    ~BaseHttp() override;

    const QString &baseUrl() const { return m_baseUrl; }
    const HttpTimeouts &timeouts() const { return m_timeouts; }
    // Off: a plain client that sends none of the service's headers and
    // neither unwraps envelopes nor publishes "Logout" (downloads from
    // addresses outside the service).
    void setServiceHooks(bool on) { m_serviceHooks = on; }

    // Requests of every client sent and not yet answered to their caller;
    // none means every load under way has ended (tests wait for that).
    static int requestsInFlight();

    // `path` is appended to the base address as it is: encode values with pathSegment().
    [[nodiscard]] QCoro::Task<HttpReply> get(QString path, HttpQuery query = {}, RequestOptions options = {});
    // A POST without a body.
    [[nodiscard]] QCoro::Task<HttpReply> post(QString path, HttpQuery query = {}, RequestOptions options = {});
    // A POST whose body (an object or a list) goes out as JSON.
    [[nodiscard]] QCoro::Task<HttpReply> postJson(
        QString path, Json body, HttpQuery query = {}, RequestOptions options = {});
    // A multipart form of file parts; a file that cannot be read fails before anything is sent.
    [[nodiscard]] QCoro::Task<HttpReply> postForm(QString path, QList<FormFile> files, RequestOptions options = {});
    [[nodiscard]] QCoro::Task<HttpReply> put(QString path);
    // Streams an absolute address into `savePath` through QSaveFile: the file
    // appears only when the whole body arrived; a failure or cancel leaves none.
    [[nodiscard]] QCoro::Task<HttpReply> download(QString url, QString savePath, RequestOptions options = {});

private:
    struct Outgoing;
    QCoro::Task<HttpReply> send(Outgoing outgoing, RequestOptions options);
    QCoro::Task<HttpReply> transfer(Outgoing outgoing, RequestOptions options, quint64 session);
    QUrl urlFor(const QString &path, const HttpQuery &query) const;

    QNetworkAccessManager *m_manager;
    QString m_baseUrl;
    QUrl m_origin;
    HttpTimeouts m_timeouts;
    bool m_serviceHooks = true;
};

// The client error for a transfer that QNetworkReply ended with `error`
// rather than with an HTTP status: a failure to reach the service or keep the
// connection (a refused TLS handshake included) wraps SocketError, Qt's own
// cancel is a cancel, and anything else wraps a plain failure. The texts are
// the client's own, never Qt's, as they may reach a person.
HttpError transferFailure(QNetworkReply::NetworkError error);

// A value as one percent-encoded path segment ("a/b" → "a%2Fb"), so that no
// value can change the path; letters and digits are unchanged.
QString pathSegment(const QString &value);
QString pathSegment(qint64 value);
// Query parameters as they go out: a null value as the bare name.
QByteArray encodeQuery(const HttpQuery &query);
