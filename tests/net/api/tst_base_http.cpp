#include "support/test_main.h"
#include "net/api/base_http.h"
#include "net/api/cancel_token.h"
#include "net/api/http_error.h"
#include "net/api/header_interceptor.h"
#include "net/api/sign_in_session.h"
#include "support/error_model.h"
#include "support/fake_service.h"
#include "support/fixed_identity.h"
#include "support/run_task.h"
#include "util/event_bus.h"
#include "util/sys/platform_utils.h"
#include "view_model/base/base_model.h"
#include "view_model/base/toast_sink.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>

#include <nlohmann/json.hpp>

Q_DECLARE_METATYPE(ViewStateErrorType)

namespace tst_base_http {

using testsupport::CannedReply;
using testsupport::FakeService;

namespace {

struct Outcome
{
    std::optional<HttpReply> reply;
    std::exception_ptr error;
};

Outcome run(QCoro::Task<HttpReply> task)
{
    try {
        return { testsupport::runTaskThrowing(std::move(task)), nullptr };
    } catch (...) {
        return { std::nullopt, std::current_exception() };
    }
}

const HttpError *httpError(const Outcome &outcome, HttpError &holder)
{
    if (!outcome.error)
        return nullptr;
    try {
        std::rethrow_exception(outcome.error);
    } catch (const HttpError &e) {
        holder = e;
        return &holder;
    } catch (...) {
        return nullptr;
    }
}

QString wrappedText(const HttpError &error)
{
    return error.wrapped() ? failureText(error.wrapped()) : QString();
}

// What a person is shown for a failure: the error toast's text and the view
// state's kind and text.
struct Shown
{
    std::optional<QString> toast;
    ViewStateErrorType kind = ViewStateErrorType::emptyError;
    std::optional<QString> viewText;
};

Shown shownFor(std::exception_ptr failure)
{
    Shown shown;
    shown.toast = errorToastText(failure, std::nullopt);
    testsupport::ErrorModel model;
    model.setError(failure);
    if (model.viewStateError()) {
        shown.kind = model.viewStateError()->errorType;
        shown.viewText = model.viewStateError()->message;
    }
    return shown;
}

// A self-signed certificate for 127.0.0.1 and its key, for tests only: no
// client trusts it.
const char selfSignedKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQghkhWtkZeMGyXmIa6
b/5cnRB/oLOBAZsyhTn+WWfaCqyhRANCAARzr7iLpHFTojcdrmNuEDMp38nX5SMG
/MEvv5BFMAivOL25dG1eqhGHOPhkhTC0WtpUXbw127NRICK9IvEtZlz6
-----END PRIVATE KEY-----
)";
const char selfSignedCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUO3Iy1LajHuZ6weMqENo6QQ8CoC8wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNTIzNDEyNFoYDzIxMjYxMTIx
MjM0MTI0WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARzr7iLpHFTojcdrmNuEDMp38nX5SMG/MEvv5BFMAivOL25dG1eqhGH
OPhkhTC0WtpUXbw127NRICK9IvEtZlz6o2QwYjAdBgNVHQ4EFgQUXhXk63qBr/bC
kiriePEVeoJa9AgwHwYDVR0jBBgwFoAUXhXk63qBr/bCkiriePEVeoJa9AgwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IQCJCm/ETqXznPOHAKhVW7G5rLJfC5yHZjogrq54N+dHJQIgE+D9c67K5FtNrd2m
/uFAVqWx3bFZ6Xr6naWnKny7uzg=
-----END CERTIFICATE-----
)";

// The order in which the "Logout" handler and the caller ran.
QStringList events;

QCoro::Task<void> callAndNote(BaseHttp *client, QString path)
{
    try {
        HttpReply reply = co_await client->get(path);
        events << QStringLiteral("caller resumed");
    } catch (...) {
        events << QStringLiteral("caller resumed");
    }
}

// Waits, running nothing of this thread (the reply's), until Qt's transfer
// thread has queued a reply's whole answer for it (its finish comes last):
// what a page does meanwhile finds the answer queued and not yet handed
// over. The slot is Qt 6.4's own.
bool finishQueued(QNetworkReply *reply)
{
    const int finish = reply->metaObject()->indexOfMethod("replyFinished()");
    if (finish < 0)
        return false;
    QThreadData *thread = QObjectPrivate::get(reply)->threadData.loadRelaxed();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        {
            const QMutexLocker lock(&thread->postEventList.mutex);
            for (const QPostEvent &posted : std::as_const(thread->postEventList)) {
                if (posted.receiver == reply && posted.event && posted.event->type() == QEvent::MetaCall
                    && static_cast<const QMetaCallEvent *>(posted.event)->id() == finish)
                    return true;
            }
        }
        QThread::yieldCurrentThread();
    }
    return false;
}

// The call's failure, kept for the test to read once the task ends.
QCoro::Task<void> callAndKeep(BaseHttp *client, QString path, RequestOptions options, std::exception_ptr *failure)
{
    try {
        HttpReply reply = co_await client->get(path, HttpQuery(), options);
    } catch (...) {
        *failure = std::current_exception();
    }
}

} // namespace

class TestBaseHttp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void headersOnEveryRequest();
    void hooks_data();
    void hooks();
    void logoutRunsBeforeTheCallerResumes();
    void refusalAfterTheSessionEndedSignsNobodyOut_data();
    void refusalAfterTheSessionEndedSignsNobodyOut();
    void noHopLeavesAfterTheSessionEnded_data();
    void noHopLeavesAfterTheSessionEnded();
    void aFailedReplyIsEndedOnce_data();
    void aFailedReplyIsEndedOnce();
    void queryAndPathEncoding();
    void jsonBodies();
    void redirects_data();
    void redirects();
    void tokenStaysOnTheServiceOrigin_data();
    void tokenStaysOnTheServiceOrigin();
    void multipartUpload();
    void unreadableFileSendsNothing();
    void byteReplyPassesUnchanged();
    void bigBodiesReadWhole_data();
    void bigBodiesReadWhole();
    void downloadWritesTheWholeFile();
    void failedDownloadLeavesNoFile_data();
    void failedDownloadLeavesNoFile();
    void transferFailures_data();
    void transferFailures();
    void refusedTlsHandshake();

private:
    FakeService m_fake;
    FakeService m_elsewhere;
    std::unique_ptr<BaseHttp> m_client;
    QList<std::optional<QString>> m_logouts;
    QString m_token;
    quint64 m_session = 0;
};

void TestBaseHttp::initTestCase()
{
    // Limits a busy machine keeps; the row that times out sets its own.
    m_client = std::make_unique<BaseHttp>(m_fake.baseUrl(), HttpTimeouts { 5000, std::nullopt, 30000 });
    HeaderInterceptor::setTokenSource([this] { return m_token; });
    EventBus::instance().addListener(QStringLiteral("Logout"), [this](const std::optional<QString> &message) {
        m_logouts.append(message);
        events << QStringLiteral("Logout");
    });
}

void TestBaseHttp::init()
{
    // A signed-in session, as the root page begins one.
    SignInSession::end(m_session);
    m_session = SignInSession::begin();
    m_fake.reset();
    m_elsewhere.reset();
    m_logouts.clear();
    events.clear();
    m_token = QStringLiteral("token-abc");
}

void TestBaseHttp::headersOnEveryRequest()
{
    const testsupport::FixedIdentity identity(QStringLiteral("macos"));
    m_fake.replyData("GET", "/a", nullptr);
    m_token.clear();
    run(m_client->get("/a"));
    m_token = QStringLiteral("token-abc");
    run(m_client->get("/a"));

    QCOMPARE(m_fake.requests().size(), 2);
    const auto before = m_fake.requests().at(0);
    QVERIFY(before.hasHeader("Authorization"));
    QCOMPARE(before.header("Authorization"), QByteArray());
    const auto after = m_fake.requests().at(1);
    QCOMPARE(after.header("Authorization"), QByteArray("token-abc"));
    // The version is the build's; the header's shape is checked here.
    QCOMPARE(after.header("version"), "{appVersion: " + PlatformUtils::getAppVersion().toUtf8() + "}");
    QCOMPARE(HeaderInterceptor::versionHeader(QStringLiteral("1.2.3")), QByteArray("{appVersion: 1.2.3}"));
    QCOMPARE(after.header("platform"), QByteArray("macos"));
}

// Each row: the reply staged, then either the data the caller receives (JSON
// text) or the failure's kind and text; and the "Logout" events published.
void TestBaseHttp::hooks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("never");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("logouts");

    const QByteArray json = "application/json";
    const int none = -1;
    const int other = int(HttpError::Kind::other);
    const int bad = int(HttpError::Kind::badResponse);
    QTest::newRow("envelope 200 unwraps data") << 200 << json << FakeService::envelope(Json::array({ 1, 2 })) << false
                                               << "[1,2]" << none << "" << QStringList();
    QTest::newRow("envelope with another code")
        << 200 << json << FakeService::envelope(nullptr, 500, QStringLiteral("服务繁忙")) << false << "" << other
        << "NotExpectedException{respData: 服务繁忙}" << QStringList();
    QTest::newRow("envelope code 401 inside HTTP 200 is a plain refusal")
        << 200 << json << FakeService::envelope(nullptr, 401, QStringLiteral("无权限")) << false << "" << other
        << "NotExpectedException{respData: 无权限}" << QStringList();
    QTest::newRow("code as text is no envelope")
        << 200 << json << QByteArray(R"({"code":"200","msg":null,"data":1})") << false
        << R"({"code":"200","msg":null,"data":1})" << none << "" << QStringList();
    QTest::newRow("list is no envelope") << 200 << json << QByteArray("[3]") << false << "[3]" << none << ""
                                         << QStringList();
    QTest::newRow("text reply stays text") << 200 << QByteArray("text/plain") << QByteArray("hello") << false
                                           << R"("hello")" << none << "" << QStringList();
    QTest::newRow("malformed JSON") << 200 << json << QByteArray("{\"code\":") << false << "" << other
                                    << "reply is not valid JSON (at byte 9)" << QStringList();
    QTest::newRow("HTTP 401 with an envelope")
        << 401 << json << FakeService::envelope(nullptr, 401, QStringLiteral("登录已过期")) << false << "" << bad
        << "Http status error [401]" << QStringList { QStringLiteral("登录已过期") };
    QTest::newRow("HTTP 401 without a body") << 401 << json << QByteArray() << false << "" << bad
                                             << "Http status error [401]" << QStringList { QStringLiteral("null") };
    QTest::newRow("HTTP 500") << 500 << json << FakeService::envelope(nullptr, 500, QStringLiteral("x")) << false << ""
                              << bad << "Http status error [500]" << QStringList();
    QTest::newRow("no answer in time") << 200 << json << QByteArray() << true << ""
                                       << int(HttpError::Kind::receiveTimeout) << "Receiving data timed out"
                                       << QStringList();
}

void TestBaseHttp::hooks()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, never);
    QFETCH(QString, data);
    QFETCH(int, kind);
    QFETCH(QString, failure);
    QFETCH(QStringList, logouts);

    CannedReply canned;
    canned.status = status;
    canned.contentType = contentType;
    canned.body = body;
    canned.never = never;
    m_fake.reply("GET", "/hook", canned);
    // A held request times out quickly.
    RequestOptions options;
    options.receiveTimeoutMs = never ? std::optional<int>(300) : std::nullopt;
    const Outcome outcome = run(m_client->get("/hook", {}, options));

    QStringList published;
    for (const auto &message : std::as_const(m_logouts))
        published << message.value_or(QStringLiteral("null"));
    QCOMPARE(published, logouts);
    if (kind < 0) {
        QVERIFY2(outcome.reply, qPrintable(failureText(outcome.error)));
        QCOMPARE(QString::fromStdString(outcome.reply->data().dump()), data);
        return;
    }
    HttpError holder = HttpError::cancelled();
    const HttpError *error = httpError(outcome, holder);
    QVERIFY(error);
    QCOMPARE(int(error->kind()), kind);
    QCOMPARE(kind == int(HttpError::Kind::other) ? wrappedText(*error) : error->message(), failure);
}

void TestBaseHttp::logoutRunsBeforeTheCallerResumes()
{
    m_fake.reply("GET", "/expired", FakeService::unauthorised(QStringLiteral("请重新登录")));
    testsupport::runTask(callAndNote(m_client.get(), QStringLiteral("/expired")));
    QCOMPARE(events, QStringList({ "Logout", "caller resumed" }));
}

// A 401 that answers a request of a session already signed out (or sent
// with none) is the caller's failure only: the person was told once.
void TestBaseHttp::refusalAfterTheSessionEndedSignsNobodyOut_data()
{
    QTest::addColumn<bool>("sentSignedIn");
    QTest::addColumn<bool>("endedInFlight");
    QTest::addColumn<bool>("nextSession");
    QTest::addColumn<int>("logouts");
    QTest::newRow("signed in throughout") << true << false << false << 1;
    QTest::newRow("sent with no session") << false << false << false << 0;
    QTest::newRow("signed out while in flight") << true << true << false << 0;
    QTest::newRow("the next person signed in meanwhile") << true << true << true << 0;
}

void TestBaseHttp::refusalAfterTheSessionEndedSignsNobodyOut()
{
    QFETCH(bool, sentSignedIn);
    QFETCH(bool, endedInFlight);
    QFETCH(bool, nextSession);
    QFETCH(int, logouts);
    CannedReply held;
    held.never = true;
    m_fake.reply("GET", "/expired", held);
    if (!sentSignedIn)
        SignInSession::end(m_session);
    QCoro::Task<void> call = callAndNote(m_client.get(), QStringLiteral("/expired"));
    QTRY_COMPARE(m_fake.requests().size(), 1);
    if (endedInFlight)
        SignInSession::end(m_session);
    if (nextSession)
        m_session = SignInSession::begin();
    QCOMPARE(m_fake.release(QStringLiteral("/expired"), FakeService::unauthorised(QStringLiteral("请重新登录"))), 1);
    testsupport::runTask(std::move(call));
    QCOMPARE(m_logouts.size(), logouts);
    QCOMPARE(events.last(), QStringLiteral("caller resumed"));
}

// A redirected call of a session that ends before its next hop sends that
// hop nowhere (it would carry the ended session's token): the call fails as
// the session's end, however the end meets the first hop.
void TestBaseHttp::noHopLeavesAfterTheSessionEnded_data()
{
    QTest::addColumn<bool>("whileHeld");
    QTest::newRow("ended while the first hop waits for its answer") << true;
    QTest::newRow("ended as the first hop's answer arrives") << false;
}

void TestBaseHttp::noHopLeavesAfterTheSessionEnded()
{
    QFETCH(bool, whileHeld);
    CannedReply redirect;
    redirect.status = 302;
    redirect.contentType = "text/plain";
    redirect.headers = { { "Location", "/end" } };
    CannedReply held;
    held.never = true;
    m_fake.reply("GET", "/start", whileHeld ? held : redirect);
    m_fake.replyData("GET", "/end", 1);
    // The client's own manager tells of the answer before the call goes on.
    auto *manager = m_client->findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    const QMetaObject::Connection ending = whileHeld
        ? QMetaObject::Connection()
        : connect(manager, &QNetworkAccessManager::finished, this, [this] { SignInSession::end(m_session); });
    QCoro::Task<HttpReply> call = m_client->get("/start");
    if (whileHeld) {
        QTRY_COMPARE(m_fake.requests().size(), 1);
        SignInSession::end(m_session);
        m_fake.release(QStringLiteral("/start"), redirect);
    }
    const Outcome outcome = run(std::move(call));
    disconnect(ending);
    HttpError holder = HttpError::cancelled();
    const HttpError *error = httpError(outcome, holder);
    QVERIFY(error);
    QVERIFY(error->isSessionEnded());
    QVERIFY(testsupport::loadsSettled());
    QCOMPARE(m_fake.countOf(QStringLiteral("/start")), 1);
    QCOMPARE(m_fake.countOf(QStringLiteral("/end")), 0);
}

// A reply is told its failure (a 401) a moment before it finishes. A
// sign-out or a cancel that comes between (another request's 401 answered
// first) leaves it to finish by itself: ended again, Qt warns that a reply
// was ended twice. So does one whose answer Qt's transfer thread has queued
// for it and not yet handed over: aborted, it still gets that answer.
void TestBaseHttp::aFailedReplyIsEndedOnce_data()
{
    QTest::addColumn<bool>("bySignOut");
    QTest::addColumn<bool>("answerQueued");
    QTest::newRow("the session ends when it is told") << true << false;
    QTest::newRow("the caller cancels when it is told") << false << false;
    QTest::newRow("the session ends with its answer queued") << true << true;
    QTest::newRow("the caller cancels with its answer queued") << false << true;
}

void TestBaseHttp::aFailedReplyIsEndedOnce()
{
    QFETCH(bool, bySignOut);
    QFETCH(bool, answerQueued);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("must only be called once")));
    CannedReply held;
    held.never = true;
    m_fake.reply("GET", "/expired", held);
    RequestOptions options;
    options.cancelToken = std::make_shared<CancelToken>();
    std::exception_ptr failure;
    QCoro::Task<void> call = callAndKeep(m_client.get(), QStringLiteral("/expired"), options, &failure);
    QTRY_COMPARE(m_fake.requests().size(), 1);
    QNetworkReply *reply = nullptr;
    for (QNetworkReply *one : m_client->findChild<QNetworkAccessManager *>()->findChildren<QNetworkReply *>()) {
        if (!one->isFinished())
            reply = one;
    }
    QVERIFY(reply);
    const quint64 session = m_session;
    const std::shared_ptr<CancelToken> token = options.cancelToken;
    const auto end = [bySignOut, session, token] {
        if (bySignOut)
            SignInSession::end(session);
        else
            token->cancel();
    };
    if (!answerQueued)
        connect(reply, &QNetworkReply::errorOccurred, this, end);
    QCOMPARE(m_fake.release(QStringLiteral("/expired"), FakeService::unauthorised(QStringLiteral("请重新登录"))), 1);
    if (answerQueued) {
        QVERIFY(finishQueued(reply));
        QVERIFY(!reply->isFinished());
        end();
    }
    testsupport::runTask(std::move(call));
    HttpError holder = HttpError::cancelled();
    const HttpError *error = httpError(Outcome { std::nullopt, failure }, holder);
    QVERIFY(error);
    // It failed as what ended it, and the 401 of a session ended signs nobody out.
    QCOMPARE(int(error->kind()), int(HttpError::Kind::cancel));
    QCOMPARE(error->isSessionEnded(), bySignOut);
    QVERIFY(m_logouts.isEmpty());
}

void TestBaseHttp::queryAndPathEncoding()
{
    m_fake.replyData("GET", "/items/a%2Fb%3Fc%20d/true", nullptr);
    HttpQuery query;
    query.append({ QStringLiteral("selectMonth"), QStringLiteral("2024-05") });
    query.append({ QStringLiteral("selectDate"), nullptr });
    query.append({ QStringLiteral("pc"), false });
    query.append({ QStringLiteral("name"), QStringLiteral("张 & =") });
    const Outcome outcome = run(m_client->get("/items/" + pathSegment(QStringLiteral("a/b?c d")) + "/true", query));
    QVERIFY2(outcome.reply, qPrintable(failureText(outcome.error)));

    const auto request = m_fake.last();
    QCOMPARE(request.path, QStringLiteral("/items/a%2Fb%3Fc%20d/true"));
    QCOMPARE(request.rawQuery, QByteArray("selectMonth=2024-05&selectDate&pc=false&name=%E5%BC%A0%20%26%20%3D"));
    QCOMPARE(request.query.at(3).second, std::optional<QString>(QStringLiteral("张 & =")));
}

void TestBaseHttp::jsonBodies()
{
    m_fake.replyData("POST", "/list", nullptr);
    run(m_client->postJson("/list", Json::array({ "a", "b" })));
    Json object = Json::object();
    object["pageNumber"] = 1;
    object["pageSize"] = 20;
    object["searchExample"] = Json::object({ { "type", nullptr } });
    run(m_client->postJson("/list", object));

    QCOMPARE(m_fake.requests().size(), 2);
    for (const auto &request : m_fake.requests())
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    QCOMPARE(m_fake.requests().at(0).body, QByteArray(R"(["a","b"])"));
    QCOMPARE(
        m_fake.requests().at(1).body, QByteArray(R"({"pageNumber":1,"pageSize":20,"searchExample":{"type":null}})"));
}

// Each row: the Location of a redirect from "/start", the status, and whether
// the call succeeds (reaching "/end" with the same method and body for 307).
void TestBaseHttp::redirects_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QByteArray>("finalMethod");
    QTest::addColumn<QString>("failure");

    QTest::newRow("302 after POST becomes GET") << 302 << "/end" << QByteArray("GET") << "";
    QTest::newRow("307 keeps the method") << 307 << "/end" << QByteArray("POST") << "";
    QTest::newRow("unsafe scheme") << 302 << "ftp://127.0.0.1/end" << QByteArray()
                                   << "Redirect to a less safe address refused";
    QTest::newRow("loop stops after five") << 302 << "/start" << QByteArray() << "Too many redirects";
}

void TestBaseHttp::redirects()
{
    QFETCH(int, status);
    QFETCH(QString, location);
    QFETCH(QByteArray, finalMethod);
    QFETCH(QString, failure);

    CannedReply redirect;
    redirect.status = status;
    redirect.contentType = "text/plain";
    redirect.headers = { { "Location", location.toUtf8() } };
    m_fake.reply("POST", "/start", redirect);
    m_fake.reply("GET", "/start", redirect);
    m_fake.replyData("GET", "/end", 1);
    m_fake.replyData("POST", "/end", 2);

    const Outcome outcome = run(m_client->postJson("/start", Json::object({ { "k", 1 } })));
    if (!failure.isEmpty()) {
        HttpError holder = HttpError::cancelled();
        const HttpError *error = httpError(outcome, holder);
        QVERIFY(error);
        QCOMPARE(wrappedText(*error), failure);
        if (location == "/start")
            QCOMPARE(m_fake.requests().size(), 6);
        return;
    }
    QVERIFY2(outcome.reply, qPrintable(failureText(outcome.error)));
    const auto last = m_fake.last();
    QCOMPARE(last.path, QStringLiteral("/end"));
    QCOMPARE(last.method, finalMethod);
    QCOMPARE(last.header("Authorization"), QByteArray("token-abc"));
    QCOMPARE(last.body, finalMethod == "POST" ? QByteArray(R"({"k":1})") : QByteArray());
}

// Each row: how the exchange reaches another origin ("/hop" there, which
// sends the client back to the service's "/end").
void TestBaseHttp::tokenStaysOnTheServiceOrigin_data()
{
    QTest::addColumn<bool>("firstRequestAway");
    QTest::newRow("redirected away") << false;
    QTest::newRow("first request away") << true;
}

void TestBaseHttp::tokenStaysOnTheServiceOrigin()
{
    QFETCH(bool, firstRequestAway);
    CannedReply away;
    away.status = 302;
    away.headers = { { "Location", (m_elsewhere.baseUrl() + "/hop").toUtf8() } };
    m_fake.reply("GET", "/away", away);
    CannedReply back;
    back.status = 302;
    back.headers = { { "Location", (m_fake.baseUrl() + "/end").toUtf8() } };
    m_elsewhere.reply("GET", "/hop", back);
    m_fake.replyData("GET", "/end", "done");

    QTemporaryDir dir;
    const Outcome outcome = firstRequestAway
        ? run(m_client->download(m_elsewhere.baseUrl() + "/hop", dir.filePath("end.json")))
        : run(m_client->get("/away"));
    QVERIFY2(outcome.reply, qPrintable(failureText(outcome.error)));
    if (firstRequestAway) {
        QFile saved(dir.filePath("end.json"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), FakeService::envelope("done", 200, QStringLiteral("success")));
    } else {
        QVERIFY(outcome.reply->data() == Json("done"));
    }
    QCOMPARE(m_elsewhere.requests().size(), 1);
    const auto hop = m_elsewhere.last();
    QVERIFY(!hop.hasHeader("Authorization"));
    QCOMPARE(hop.header("version"), "{appVersion: " + PlatformUtils::getAppVersion().toUtf8() + "}");
    // Back on the service's origin the token stays off.
    QCOMPARE(m_fake.last().path, QStringLiteral("/end"));
    QVERIFY(!m_fake.last().hasHeader("Authorization"));
    if (!firstRequestAway)
        QCOMPARE(m_fake.requests().constFirst().header("Authorization"), QByteArray("token-abc"));
}

void TestBaseHttp::multipartUpload()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("甲.pdf");
    const QString second = dir.filePath("b.png");
    for (const auto &[path, content] : { std::pair { first, QByteArray("PDF-1") }, { second, QByteArray("PNG-2") } }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    m_fake.replyData("POST", "/up", Json::array());
    qint64 lastSent = 0;
    qint64 lastTotal = 0;
    RequestOptions options;
    options.onSendProgress = [&](qint64 sent, qint64 total) {
        lastSent = sent;
        lastTotal = total;
    };
    QList<FormFile> files { { QStringLiteral("files"), first }, { QStringLiteral("files"), second } };
    const Outcome outcome = run(m_client->postForm("/up", files, options));
    QVERIFY2(outcome.reply, qPrintable(failureText(outcome.error)));

    const auto request = m_fake.last();
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    const QByteArray body = request.body;
    const qsizetype firstPart = body.indexOf("name=\"files\"; filename=\"甲.pdf\"");
    const qsizetype secondPart = body.indexOf("name=\"files\"; filename=\"b.png\"");
    QVERIFY(firstPart >= 0);
    QVERIFY(secondPart > firstPart);
    QVERIFY(body.indexOf("PDF-1") > firstPart && body.indexOf("PDF-1") < secondPart);
    QVERIFY(body.indexOf("PNG-2") > secondPart);
    QVERIFY(lastTotal > 0);
    QCOMPARE(lastSent, lastTotal);
}

void TestBaseHttp::unreadableFileSendsNothing()
{
    m_fake.replyData("POST", "/up", nullptr);
    QList<FormFile> files { { QStringLiteral("file"), QStringLiteral("/nonexistent/x.pdf") } };
    const Outcome outcome = run(m_client->postForm("/up", files));
    HttpError holder = HttpError::cancelled();
    const HttpError *error = httpError(outcome, holder);
    QVERIFY(error);
    QCOMPARE(int(error->kind()), int(HttpError::Kind::other));
    QVERIFY(m_fake.requests().isEmpty());
}

void TestBaseHttp::byteReplyPassesUnchanged()
{
    const QByteArray envelope = FakeService::envelope(nullptr, 500, QStringLiteral("无文件"));
    m_fake.replyEnvelope("GET", "/bytes", 500, QStringLiteral("无文件"), nullptr);
    RequestOptions options;
    options.responseBytes = true;
    const Outcome outcome = run(m_client->get("/bytes", {}, options));
    QVERIFY2(outcome.reply, qPrintable(failureText(outcome.error)));
    QVERIFY(outcome.reply->isBytes());
    QCOMPARE(outcome.reply->body(), envelope);
}

void TestBaseHttp::bigBodiesReadWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("decoded") << "json";
    QTest::newRow("bytes") << "bytes";
    QTest::newRow("a failure's body") << "failure";
}

// Megabytes arrive in many pieces, taken as they come: each body is read
// whole and in order.
void TestBaseHttp::bigBodiesReadWhole()
{
    QFETCH(QString, kind);
    Json rows = Json::array();
    for (int i = 0; i < 200000; ++i)
        rows.push_back("row" + std::to_string(i));
    CannedReply big;
    big.body = QByteArray::fromStdString(rows.dump());
    RequestOptions options;
    if (kind == u"json") {
        m_fake.replyData("GET", "/big", rows);
    } else {
        big.status = kind == u"failure" ? 500 : 200;
        big.contentType = "application/octet-stream";
        options.responseBytes = kind == u"bytes";
        m_fake.reply("GET", "/big", big);
    }
    const Outcome outcome = run(m_client->get("/big", {}, options));
    if (kind == u"failure") {
        HttpError holder = HttpError::cancelled();
        const HttpError *error = httpError(outcome, holder);
        QVERIFY(error);
        QCOMPARE(error->body(), big.body);
        return;
    }
    QVERIFY2(outcome.reply, qPrintable(failureText(outcome.error)));
    if (kind == u"json")
        QVERIFY(outcome.reply->data() == rows);
    else
        QCOMPARE(outcome.reply->body(), big.body);
}

void TestBaseHttp::downloadWritesTheWholeFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("doc.pdf");
    CannedReply file;
    file.contentType = "application/pdf";
    file.body = QByteArray(200000, 'x');
    m_fake.reply("GET", "/file-service/file/downLoad/7", file);
    qint64 received = 0;
    RequestOptions options;
    options.onReceiveProgress = [&](qint64 done, qint64) { received = done; };
    const Outcome outcome
        = run(m_client->download(m_fake.baseUrl() + "/file-service/file/downLoad/7", target, options));
    QVERIFY2(outcome.reply, qPrintable(failureText(outcome.error)));
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), file.body);
    QCOMPARE(received, qint64(file.body.size()));
    QCOMPARE(m_fake.last().header("Authorization"), QByteArray("token-abc"));
}

void TestBaseHttp::failedDownloadLeavesNoFile_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("kind");
    QTest::newRow("bad status") << 500 << false << false << int(HttpError::Kind::badResponse);
    QTest::newRow("connection lost mid-body") << 200 << true << false << int(HttpError::Kind::other);
    QTest::newRow("cancelled") << 200 << false << true << int(HttpError::Kind::cancel);
}

void TestBaseHttp::failedDownloadLeavesNoFile()
{
    QFETCH(int, status);
    QFETCH(bool, truncated);
    QFETCH(bool, cancel);
    QFETCH(int, kind);

    QTemporaryDir dir;
    const QString target = dir.filePath("doc.pdf");
    CannedReply file;
    file.status = status;
    file.contentType = "application/pdf";
    file.body = QByteArray(5000, 'x');
    file.truncated = truncated;
    file.never = cancel;
    m_fake.reply("GET", "/dl", file);
    RequestOptions options;
    options.cancelToken = std::make_shared<CancelToken>();
    if (cancel)
        QTimer::singleShot(0, options.cancelToken.get(), &CancelToken::cancel);
    const Outcome outcome = run(m_client->download(m_fake.baseUrl() + "/dl", target, options));

    HttpError holder = HttpError::cancelled();
    const HttpError *error = httpError(outcome, holder);
    QVERIFY(error);
    QCOMPARE(int(error->kind()), kind);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Each row: how Qt ended a transfer, and what a person is shown for it.
void TestBaseHttp::transferFailures_data()
{
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<ViewStateErrorType>("kind");
    QTest::addColumn<QString>("viewText");

    const QString timedOut = QStringLiteral("网络连接超时");
    const QString networkError = QStringLiteral("网络错误");
    const QString unknown = QStringLiteral("出现未知错误");
    const auto socket = ViewStateErrorType::networkTimeOutError;
    const auto other = ViewStateErrorType::defaultError;
    using E = QNetworkReply;
    QTest::newRow("connection refused") << E::ConnectionRefusedError << timedOut << socket << networkError;
    QTest::newRow("remote host closed") << E::RemoteHostClosedError << timedOut << socket << networkError;
    QTest::newRow("host not found") << E::HostNotFoundError << timedOut << socket << networkError;
    QTest::newRow("socket time-out") << E::TimeoutError << timedOut << socket << networkError;
    QTest::newRow("TLS handshake refused") << E::SslHandshakeFailedError << timedOut << socket << networkError;
    QTest::newRow("network session failed") << E::NetworkSessionFailedError << timedOut << socket << networkError;
    QTest::newRow("unknown network error") << E::UnknownNetworkError << timedOut << socket << networkError;
    QTest::newRow("proxy refused") << E::ProxyConnectionRefusedError << timedOut << socket << networkError;
    QTest::newRow("proxy wants credentials")
        << E::ProxyAuthenticationRequiredError << timedOut << socket << networkError;
    QTest::newRow("unknown proxy error") << E::UnknownProxyError << timedOut << socket << networkError;
    QTest::newRow("cancelled by Qt") << E::OperationCanceledError << timedOut << other << "Request cancelled";
    QTest::newRow("protocol failure") << E::ProtocolFailure << unknown << other << "网络请求失败";
    QTest::newRow("unknown scheme") << E::ProtocolUnknownError << unknown << other << "网络请求失败";
    QTest::newRow("too many redirects") << E::TooManyRedirectsError << unknown << other << "网络请求失败";
}

void TestBaseHttp::transferFailures()
{
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(QString, toast);
    QFETCH(ViewStateErrorType, kind);
    QFETCH(QString, viewText);

    const Shown shown = shownFor(std::make_exception_ptr(transferFailure(error)));
    QCOMPARE(shown.toast, std::optional(toast));
    QCOMPARE(shown.kind, kind);
    QCOMPARE(shown.viewText, std::optional(viewText));
}

// A service behind a certificate that nobody trusts: the handshake is refused,
// and the person is told the connection failed, in the client's words.
void TestBaseHttp::refusedTlsHandshake()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(selfSignedCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(selfSignedKey), QSsl::Ec));
    QVERIFY(!tls.localCertificate().isNull());
    QVERIFY(!tls.privateKey().isNull());
    QSslServer server;
    server.setSslConfiguration(tls);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));

    BaseHttp client(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()), { 5000, std::nullopt, 5000 });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("GET /a failed: QNetworkReply::SslHandshakeFailedError"));
    const Outcome outcome = run(client.get("/a"));
    HttpError holder = HttpError::cancelled();
    const HttpError *error = httpError(outcome, holder);
    QVERIFY2(error, qPrintable(failureText(outcome.error)));
    QCOMPARE(int(error->kind()), int(HttpError::Kind::other));
    QCOMPARE(wrappedText(*error), QStringLiteral("网络连接失败"));

    const Shown shown = shownFor(outcome.error);
    QCOMPARE(shown.toast, std::optional(QStringLiteral("网络连接超时")));
    QCOMPARE(shown.kind, ViewStateErrorType::networkTimeOutError);
    QCOMPARE(shown.viewText, std::optional(QStringLiteral("网络错误")));
}

} // namespace tst_base_http

CHENGXI_TEST(tst_base_http::TestBaseHttp);
#include "tst_base_http.moc"
