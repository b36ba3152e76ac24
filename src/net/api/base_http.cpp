#include "net/api/base_http.h"

#include "net/api/api_interceptor.h"
#include "net/api/cancel_token.h"
#include "net/api/header_interceptor.h"
#include "net/api/http_error.h"
#include "net/api/net_log.h"
#include "net/api/parse_json.h"
#include "net/api/sign_in_session.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSet>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

Q_LOGGING_CATEGORY(lcNet, "chengxi.net")

namespace base_http {

int inFlight = 0;

struct InFlight
{
    InFlight() { ++inFlight; }
    ~InFlight() { --inFlight; }
    Q_DISABLE_COPY_MOVE(InFlight)
};

} // namespace base_http

namespace {

constexpr int maxRedirects = 5;

struct Decoded
{
    std::shared_ptr<const Json> value;
    std::string error;
};

// A body taken a chunk at a time, in one piece.
QByteArray joined(const QList<QByteArray> &chunks)
{
    if (chunks.size() == 1)
        return chunks.first();
    qsizetype size = 0;
    for (const QByteArray &chunk : chunks)
        size += chunk.size();
    QByteArray body;
    body.reserve(size);
    for (const QByteArray &chunk : chunks)
        body.append(chunk);
    return body;
}

// Runs on a worker; reports a failure as a value so that it crosses threads plainly.
Decoded decodeOnWorker(const QList<QByteArray> &chunks)
{
    try {
        return { parseJson(joined(chunks)), {} };
    } catch (const std::exception &e) {
        return { nullptr, e.what() };
    }
}

HttpError otherFailure(const std::string &text)
{
    return HttpError::other(std::make_exception_ptr(std::runtime_error(text)));
}

int defaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort(a.scheme())) == b.port(defaultPort(b.scheme()));
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Errors that QNetworkReply derives from an HTTP status rather than from the transfer.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError || (error >= 201 && error <= 299) || (error >= 401 && error <= 499)
        || error == QNetworkReply::ProtocolInvalidOperationError;
}

bool isJsonType(const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').constFirst().trimmed().toLower();
    return type == "application/json" || type.endsWith("+json") || type == "text/json";
}

// Quoted file name of a form part; a quote or line break cannot end the header.
QByteArray formFileName(const QString &path)
{
    QByteArray name = QFileInfo(path).fileName().toUtf8();
    name.replace('\r', "%0D").replace('\n', "%0A").replace('"', "%22");
    return name;
}

// The transfer's text without the address's query, which may carry codes or
// ids; for the log only.
QString safeErrorText(QNetworkReply *reply)
{
    QString text = reply->errorString();
    const QUrl url = reply->url();
    for (auto format : { QUrl::FullyEncoded, QUrl::PrettyDecoded })
        text.replace(url.toString(format), url.toString(format | QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    return text;
}

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// Watches one exchange: the phase timers (connect, send, receive), progress,
// cancellation and, for a download, writing the body as it arrives. The
// client keeps its own timers so that a time-out is told from a cancel.
class Exchange
{
public:
    Exchange(QNetworkReply *reply, const HttpTimeouts &limits, bool hasBody, const RequestOptions &options,
        QSaveFile *file, quint64 session)
        : m_reply(reply)
        , m_limits(limits)
        , m_hasBody(hasBody)
        , m_file(file)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_timedOut = m_phase == Phase::connecting ? HttpError::Kind::connectTimeout
                : m_phase == Phase::sending           ? HttpError::Kind::sendTimeout
                                                      : HttpError::Kind::receiveTimeout;
            end();
        });
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_timer,
            [this, progress = options.onSendProgress](qint64 sent, qint64 total) {
                if (m_phase == Phase::connecting && sent > 0)
                    enter(Phase::sending);
                else if (m_phase == Phase::sending)
                    m_timer.start();
                if (progress && total > 0)
                    progress(sent, total);
            });
        QObject::connect(reply, &QNetworkReply::requestSent, &m_timer, [this] { enter(Phase::receiving); });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_timer, [this] { received(); });
        QObject::connect(reply, &QNetworkReply::downloadProgress, &m_timer,
            [this, progress = options.onReceiveProgress](qint64 done, qint64 total) {
                received();
                if (progress && isSuccess())
                    progress(done, total);
            });
        QObject::connect(reply, &QNetworkReply::readyRead, &m_timer, [this] {
            received();
            writeAvailable();
        });
        if (options.cancelToken)
            QObject::connect(options.cancelToken.get(), &CancelToken::cancelled, &m_timer, [this] {
                m_cancelled = true;
                end();
            });
        if (session != 0)
            sessionExchanges().append({ this, session });
        enter(Phase::connecting);
    }
    ~Exchange()
    {
        sessionExchanges().removeIf([this](const Member &member) { return member.exchange == this; });
    }
    Q_DISABLE_COPY_MOVE(Exchange)

    void finish()
    {
        m_timer.stop();
        if (!m_timedOut && !m_cancelled && !m_sessionEnded)
            writeAvailable();
    }
    // Ends the exchanges of a session that ended, the newest first: one that
    // waits for a connection leaves as soon as an older one frees it, so it
    // goes before any of them, and nothing of the session goes out with its
    // token or holds a connection the next page waits for.
    static void endSession(quint64 session)
    {
        const QList<Member> members = sessionExchanges();
        for (auto it = members.crbegin(); it != members.crend(); ++it) {
            if (it->session == session && sessionExchanges().contains(*it)) {
                it->exchange->m_sessionEnded = true;
                it->exchange->end();
            }
        }
    }

    std::optional<HttpError::Kind> timedOut() const { return m_timedOut; }
    bool cancelled() const { return m_cancelled; }
    bool sessionEnded() const { return m_sessionEnded; }
    bool writeFailed() const { return m_writeFailed; }

private:
    enum class Phase { connecting, sending, receiving };
    struct Member
    {
        Exchange *exchange;
        quint64 session;
        bool operator==(const Member &) const = default;
    };
    // The exchanges under way that belong to a session, oldest first.
    static QList<Member> &sessionExchanges()
    {
        static QList<Member> members;
        static const QMetaObject::Connection ends
            = QObject::connect(SignInSession::notifier(), &SignInSession::ended, &Exchange::endSession);
        return members;
    }

    void enter(Phase phase)
    {
        if (phase == Phase::sending && !m_hasBody)
            phase = Phase::receiving;
        m_phase = phase;
        const std::optional<int> limit = phase == Phase::connecting ? m_limits.connectMs
            : phase == Phase::sending                               ? m_limits.sendMs
                                                                    : m_limits.receiveMs;
        if (limit && *limit > 0)
            m_timer.start(*limit);
        else
            m_timer.stop();
    }

    void received()
    {
        if (m_phase != Phase::receiving)
            enter(Phase::receiving);
        else if (m_timer.isActive())
            m_timer.start();
    }

    // Ends the transfer now, unless it already has its outcome: a reply
    // told its failure (a 401, say) finishes a moment later by itself, and
    // an abort in between would end it a second time (Qt 6.4 warns, even
    // after its own cancel). Qt's transfer thread hands the reply its answer
    // through queued calls: an answer already queued is taken first, or it
    // would arrive after the abort as that second end.
    void end()
    {
        if (m_reply->isFinished() || m_reply->error() != QNetworkReply::NoError)
            return;
        // Only Qt's calls wait here: the caller resumes on a call queued once
        // the reply has finished, and one queued during this is left queued.
        QCoreApplication::sendPostedEvents(m_reply, QEvent::MetaCall);
        if (!m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError)
            m_reply->abort();
    }

    bool isSuccess() const
    {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status <= 299;
    }

public:
    // The body, a chunk at a time; what a download wrote to its file is not
    // in it (its redirects' and failures' bodies are).
    QList<QByteArray> takeBody()
    {
        if (const QByteArray rest = m_reply->readAll(); !rest.isEmpty())
            m_chunks.append(rest);
        return std::exchange(m_chunks, {});
    }

private:
    // A download streams only a successful body into the file; redirects and
    // failures keep theirs in the reply. A body kept in memory is taken as it
    // arrives: taken whole at the end it would be one copy as big as the body
    // on the UI thread, into pages fresh from the system.
    void writeAvailable()
    {
        if (!m_file) {
            if (const QByteArray chunk = m_reply->readAll(); !chunk.isEmpty())
                m_chunks.append(chunk);
            return;
        }
        if (m_writeFailed || !isSuccess())
            return;
        const QByteArray chunk = m_reply->readAll();
        if (!chunk.isEmpty() && m_file->write(chunk) != chunk.size()) {
            m_writeFailed = true;
            end();
        }
    }

    QNetworkReply *m_reply;
    HttpTimeouts m_limits;
    bool m_hasBody;
    QSaveFile *m_file;
    QTimer m_timer;
    Phase m_phase = Phase::connecting;
    std::optional<HttpError::Kind> m_timedOut;
    bool m_cancelled = false;
    bool m_sessionEnded = false;
    bool m_writeFailed = false;
    QList<QByteArray> m_chunks;
};

} // namespace

struct BaseHttp::Outgoing
{
    QByteArray method;
    QUrl url;
    std::optional<QByteArray> json;
    QList<FormFile> files;
    QString savePath;
};

BaseHttp::BaseHttp(QString baseUrl, HttpTimeouts timeouts, QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_baseUrl(std::move(baseUrl))
    , m_origin(m_baseUrl)
    , m_timeouts(timeouts)
{
    // Qt's own redirect handling forwards every header, Authorization included.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

BaseHttp::~BaseHttp()
{
    // A transfer still under way ends now, as cancelled, while the client is
    // whole. Its coroutine resumes through a queued call on the reply, which
    // would go with the reply unanswered and leave the coroutine waiting for
    // ever: the call is delivered here. A caller that answers by sending
    // again is ended the same way.
    QSet<QNetworkReply *> ended;
    for (bool more = true; more;) {
        more = false;
        const auto replies = m_manager->findChildren<QNetworkReply *>();
        for (QNetworkReply *reply : replies) {
            if (ended.contains(reply))
                continue;
            ended.insert(reply);
            more = true;
            reply->abort();
            QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
        }
    }
}

HttpError transferFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return HttpError::cancelled();
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return HttpError::other(std::make_exception_ptr(SocketError(QStringLiteral("网络连接失败"))));
    default:
        return otherFailure("网络请求失败");
    }
}

QString pathSegment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString pathSegment(qint64 value)
{
    return QString::number(value);
}

QByteArray encodeQuery(const HttpQuery &query)
{
    QByteArray encoded;
    for (const auto &[name, value] : query) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += QUrl::toPercentEncoding(name);
        if (value.text())
            encoded += '=' + QUrl::toPercentEncoding(*value.text());
    }
    return encoded;
}

QUrl BaseHttp::urlFor(const QString &path, const HttpQuery &query) const
{
    QUrl url(m_baseUrl + path);
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(encodeQuery(query)));
    return url;
}

QCoro::Task<HttpReply> BaseHttp::get(QString path, HttpQuery query, RequestOptions options)
{
    Outgoing outgoing { "GET", urlFor(path, query), std::nullopt, {}, {} };
    co_return co_await send(std::move(outgoing), std::move(options));
}

QCoro::Task<HttpReply> BaseHttp::post(QString path, HttpQuery query, RequestOptions options)
{
    Outgoing outgoing { "POST", urlFor(path, query), std::nullopt, {}, {} };
    co_return co_await send(std::move(outgoing), std::move(options));
}

QCoro::Task<HttpReply> BaseHttp::postJson(QString path, Json body, HttpQuery query, RequestOptions options)
{
    Outgoing outgoing { "POST", urlFor(path, query), QByteArray::fromStdString(body.dump()), {}, {} };
    co_return co_await send(std::move(outgoing), std::move(options));
}

QCoro::Task<HttpReply> BaseHttp::postForm(QString path, QList<FormFile> files, RequestOptions options)
{
    Outgoing outgoing { "POST", urlFor(path, {}), std::nullopt, std::move(files), {} };
    co_return co_await send(std::move(outgoing), std::move(options));
}

QCoro::Task<HttpReply> BaseHttp::put(QString path)
{
    Outgoing outgoing { "PUT", urlFor(path, {}), std::nullopt, {}, {} };
    RequestOptions options;
    co_return co_await send(std::move(outgoing), std::move(options));
}

QCoro::Task<HttpReply> BaseHttp::download(QString url, QString savePath, RequestOptions options)
{
    Outgoing outgoing { "GET", QUrl(url), std::nullopt, {}, std::move(savePath) };
    co_return co_await send(std::move(outgoing), std::move(options));
}

int BaseHttp::requestsInFlight()
{
    return base_http::inFlight;
}

QCoro::Task<HttpReply> BaseHttp::send(Outgoing outgoing, RequestOptions options)
{
    // Counted until the caller resumes with the answer or the failure.
    const base_http::InFlight counted;
    // The session this request belongs to (0 for none: the sign-in pages).
    const quint64 session = m_serviceHooks ? SignInSession::current() : 0;
    std::exception_ptr failure;
    try {
        HttpReply reply = co_await transfer(std::move(outgoing), std::move(options), session);
        // Answered, but decoded only after the sign-out: it is not the next person's.
        if (SignInSession::hasEnded(session))
            throw HttpError::sessionEnded();
        if (m_serviceHooks)
            ApiInterceptor::onResponse(reply);
        co_return reply;
    } catch (const HttpError &) {
        failure = std::current_exception();
    } catch (...) {
        failure = std::make_exception_ptr(HttpError::other(std::current_exception()));
    }
    // Runs before the caller resumes: a 401 publishes "Logout" first.
    if (m_serviceHooks)
        ApiInterceptor::onError(failure, session);
    // The sign-out is the message: a refusal that ended the session, or any
    // failure after it, shows nothing of its own.
    if (SignInSession::hasEnded(session))
        throw HttpError::sessionEnded();
    std::rethrow_exception(failure);
}

QCoro::Task<HttpReply> BaseHttp::transfer(Outgoing out, RequestOptions options, quint64 session)
{
    if (options.cancelToken && options.cancelToken->isCancelled())
        throw HttpError::cancelled();
    for (const FormFile &file : std::as_const(out.files)) {
        QFile probe(file.path);
        if (!probe.open(QIODevice::ReadOnly))
            throw otherFailure("Cannot read the file " + QFileInfo(file.path).fileName().toStdString());
    }
    std::unique_ptr<QSaveFile> saveFile;
    if (!out.savePath.isEmpty()) {
        saveFile = std::make_unique<QSaveFile>(out.savePath);
        if (!saveFile->open(QIODevice::WriteOnly))
            throw otherFailure("Cannot write the file " + QFileInfo(out.savePath).fileName().toStdString());
    }

    const auto hookHeaders
        = m_serviceHooks ? HeaderInterceptor::onRequest() : decltype(HeaderInterceptor::onRequest())();
    bool sendAuthorization = sameOrigin(out.url, m_origin);
    HttpTimeouts limits = m_timeouts;
    if (options.sendTimeoutMs)
        limits.sendMs = options.sendTimeoutMs;
    if (options.receiveTimeoutMs)
        limits.receiveMs = options.receiveTimeoutMs;

    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(out.url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto &[name, value] : hookHeaders) {
            // An empty value must still go out (Authorization before sign-in); a null one would not.
            if (name != "Authorization" || sendAuthorization)
                request.setRawHeader(name, value.isNull() ? QByteArray("") : value);
        }
        std::unique_ptr<QNetworkReply, DeleteLater> reply;
        const bool hasBody = out.json || !out.files.isEmpty();
        if (out.json) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
            reply.reset(m_manager->sendCustomRequest(request, out.method, *out.json));
        } else if (!out.files.isEmpty()) {
            auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            for (const FormFile &file : std::as_const(out.files)) {
                auto *device = new QFile(file.path, form);
                if (!device->open(QIODevice::ReadOnly)) {
                    delete form;
                    throw otherFailure("Cannot read the file " + QFileInfo(file.path).fileName().toStdString());
                }
                QHttpPart part;
                part.setRawHeader("Content-Disposition",
                    "form-data; name=\"" + file.field.toUtf8() + "\"; filename=\"" + formFileName(file.path) + '"');
                part.setBodyDevice(device);
                form->append(part);
            }
            reply.reset(m_manager->sendCustomRequest(request, out.method, form));
            form->setParent(reply.get());
        } else {
            reply.reset(m_manager->sendCustomRequest(request, out.method));
        }

        Exchange exchange(reply.get(), limits, hasBody, options, saveFile.get(), session);
        if (!reply->isFinished())
            co_await qCoro(reply.get(), &QNetworkReply::finished);
        exchange.finish();

        // Ended by the session's end, while under way or after its answer
        // came and before the next hop: nothing more of it leaves.
        if (exchange.sessionEnded())
            throw HttpError::sessionEnded();
        if (exchange.timedOut())
            throw HttpError::timeout(*exchange.timedOut());
        if (exchange.cancelled())
            throw HttpError::cancelled();
        if (exchange.writeFailed())
            throw otherFailure("Cannot write the file " + QFileInfo(out.savePath).fileName().toStdString());
        const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusValue.isValid() || !isStatusError(reply->error())) {
            // Qt's wording (a certificate's fault, say) goes to the log only.
            qCWarning(lcNet).noquote() << out.method << out.url.path() << "failed:" << reply->error()
                                       << safeErrorText(reply.get());
            throw transferFailure(reply->error());
        }
        const int status = statusValue.toInt();
        qCDebug(lcNet).noquote() << out.method << out.url.path() << status;

        if (isRedirect(status) && reply->hasRawHeader("Location")) {
            if (redirects == maxRedirects)
                throw otherFailure("Too many redirects");
            const QUrl next = out.url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            const QString scheme = next.scheme().toLower();
            const bool wasSecure = out.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
            if (!next.isValid() || (scheme != QLatin1String("https") && (wasSecure || scheme != QLatin1String("http"))))
                throw otherFailure("Redirect to a less safe address refused");
            // Once the token would leave the service's origin it stays off for every later hop.
            sendAuthorization = sendAuthorization && sameOrigin(next, m_origin);
            if (status == 303 || ((status == 301 || status == 302) && out.method == "POST")) {
                out.method = "GET";
                out.json.reset();
                out.files.clear();
            }
            out.url = next;
            continue;
        }

        HttpReply result;
        result.statusCode = status;
        result.headers = reply->rawHeaderPairs();
        QList<QByteArray> chunks = exchange.takeBody();
        if (status < 200 || status > 299)
            throw HttpError::badResponse(status, joined(chunks));
        if (saveFile) {
            if (!saveFile->commit())
                throw otherFailure("Cannot write the file " + QFileInfo(out.savePath).fileName().toStdString());
        } else if (options.responseBytes) {
            result.setBody(joined(chunks), true);
        } else if (chunks.isEmpty()) {
            // An empty body reads as null.
        } else if (isJsonType(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray())) {
            // Joined and decoded on a worker.
            QFuture<Decoded> decoding = QtConcurrent::run(decodeOnWorker, std::move(chunks));
            Decoded decoded = co_await decoding;
            if (!decoded.value)
                throw HttpError::other(std::make_exception_ptr(JsonReadError(decoded.error)));
            result.setData(std::move(decoded.value));
        } else {
            const QByteArray body = joined(chunks);
            result.setBody(body, false);
            result.setData(std::make_shared<const Json>(body.toStdString()));
        }
        co_return result;
    }
}

#include "moc_base_http.cpp"
