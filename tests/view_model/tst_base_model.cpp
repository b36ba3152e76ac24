/*
 * Exercises BaseModel: how failures become error records, log lines and toasts, and how its load
 * and submission steps behave when answers come late, out of order or after the model is gone.
 * Small models expose these steps, and a Gate lets a test decide when a request ends and how. Log
 * messages and toasts are caught in shared recorders, which init resets and cleanup detaches. A
 * typical test starts a task, opens or fails its gate, runs the task to its end and then compares
 * state, notifications and toasts.
 */
#include "model/entity/json_fields.h"
#include "net/api/http_error.h"
#include "support/error_model.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "view_model/base/base_model.h"
#include "view_model/base/toast_sink.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Needed for the table columns of these types. The macro must stand at global scope, so it cannot
// move into the test's namespace.
Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(ViewStateErrorType)

namespace tst_base_model {

namespace {

// Lives outside the test class because a Qt message handler is a plain function and has no object
// to write to.
QStringList printed;

// Messages of all levels land in one list, in the order they were written. While this handler is
// installed they are collected and not passed on.
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    printed.append(message);
}

// Builds the nested form of a failure: the exception itself sits inside an HttpError of the other
// kind. Being a template, it keeps the exact exception type, which setError and showErrorToast
// need to tell a refusal from a socket error.
template<typename E> std::exception_ptr wrapped(E failure)
{
    return std::make_exception_ptr(HttpError::other(std::make_exception_ptr(std::move(failure))));
}

} // namespace

// An answer the test gives by hand: the task waits until open or fail.
class Gate : public QObject
{
    Q_OBJECT
public:
    // A QCoro task runs at once up to its first wait, so calling this already connects to opened.
    // The gate must be opened after that call, since an earlier signal is missed, and it must live
    // until the task has resumed.
    QCoro::Task<QList<int>> wait()
    {
        co_await qCoro(this, &Gate::opened);
        // A stored failure decides the outcome: it is thrown out of the task, and the rows are
        // then not looked at.
        if (m_failure)
            std::rethrow_exception(m_failure);
        co_return m_rows;
    }
    // The rows are stored before the signal, so the waiting task finds them whenever it resumes.
    // The same order holds for a failure.
    void open(QList<int> rows)
    {
        m_rows = std::move(rows);
        Q_EMIT opened();
    }
    // For tests in which the kind of failure does not matter: a bad response with status 502.
    void fail() { fail(std::make_exception_ptr(HttpError::badResponse(502))); }
    void fail(std::exception_ptr failure)
    {
        m_failure = std::move(failure);
        Q_EMIT opened();
    }

Q_SIGNALS:
    void opened();

private:
    QList<int> m_rows;
    std::exception_ptr m_failure;
};

// A model with one list loaded through the load step.
class RowsModel : public BaseModel
{
public:
    // The request starts inside the call to load, when gate->wait() is evaluated as an argument.
    // Nothing after the await touches the model, so the coroutine can finish even if the model was
    // deleted meanwhile.
    QCoro::Task<bool> reload(Reload reload, Gate *gate)
    {
        // Takes over the rows and picks the state the model ends in: an empty answer is a success
        // of its own and not an error. It captures this, as clear does, so neither may run once
        // the model is deleted.
        const auto apply = [this](QList<int> &&rows) {
            m_rows = std::move(rows);
            return m_rows.isEmpty() ? ViewState::empty : ViewState::idle;
        };
        const auto clear = [this] { m_rows.clear(); };
        co_return co_await load(m_slot, reload, gate->wait(), apply, clear);
    }
    // Public so that a test can put rows in place before a load and compare them afterwards.
    QList<int> m_rows;

private:
    // One slot for all loads of this list, so that they count as successors of each other and the
    // newest one wins.
    LoadSlot m_slot;
};

// A model with one submission through the submission step.
class SendModel : public BaseModel
{
public:
    using BaseModel::FailureToast;
    // Answers the rows, or nothing if the request failed or the model was deleted. The caller's
    // choice of toast is passed on unchanged.
    QCoro::Task<std::optional<QList<int>>> send(Gate *gate, FailureToast toast)
    {
        QCoro::Task<QList<int>> request = gate->wait();
        co_return co_await submitRequest(std::move(request), toast);
    }
};

} // namespace tst_base_model

// The enum is reached through SendModel, which must be complete here; hence the namespace is
// closed a second time.
Q_DECLARE_METATYPE(tst_base_model::SendModel::FailureToast)

namespace tst_base_model {

class TestBaseModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and again for each row of a
    // table, so rows do not see each other's messages or toasts.
    void init();
    void cleanup();
    void setError_data();
    void setError();
    void errorRecordFollowsState();
    void noNotificationAfterDispose();
    void showErrorMessage_data();
    void showErrorMessage();
    void errorToastText_data();
    void errorToastText();
    void textForms();
    void load_data();
    void load();
    void loadOfDeletedModel();
    void submitRequest_data();
    void submitRequest();
    void submitOfDeletedModel_data();
    void submitOfDeletedModel();

private:
    // Registered by address in init, so it must be taken out again before this object goes.
    testsupport::RecordingToastSink m_sink;
    // The handler that was active before init, put back by cleanup.
    QtMessageHandler m_previous = nullptr;
};

void TestBaseModel::init()
{
    printed.clear();
    // Assigning a new sink empties both lists while its address stays the same.
    m_sink = testsupport::RecordingToastSink();
    setToastSink(&m_sink);
    m_previous = qInstallMessageHandler(capture);
}

// Runs even after a failed check, so a broken test does not leave its message handler or a pointer
// to this object's sink behind.
void TestBaseModel::cleanup()
{
    qInstallMessageHandler(m_previous);
    setToastSink(nullptr);
}

// message is the text meant for the user and errorMessage the detailed one. tracePrinted is false
// for refusals and missing authorisation, which are answers and not faults to trace.
void TestBaseModel::setError_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<ViewStateErrorType>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("errorMessage");
    QTest::addColumn<bool>("tracePrinted");
    using T = ViewStateErrorType;
    const QString timeout = QStringLiteral("连接超时");
    // The three time-outs share their type and message; only errorMessage tells in which phase the
    // time ran out.
    QTest::newRow("connect time-out") << std::make_exception_ptr(HttpError::timeout(HttpError::Kind::connectTimeout))
                                      << T::networkTimeOutError << timeout << "Connecting timed out" << true;
    QTest::newRow("send time-out") << std::make_exception_ptr(HttpError::timeout(HttpError::Kind::sendTimeout))
                                   << T::networkTimeOutError << timeout << "Sending timed out" << true;
    QTest::newRow("receive time-out") << std::make_exception_ptr(HttpError::timeout(HttpError::Kind::receiveTimeout))
                                      << T::networkTimeOutError << timeout << "Receiving data timed out" << true;
    QTest::newRow("bad status") << std::make_exception_ptr(HttpError::badResponse(500)) << T::defaultError
                                << "Http status error [500]"
                                << "Http status error [500]" << true;
    QTest::newRow("cancelled") << std::make_exception_ptr(HttpError::cancelled()) << T::defaultError
                               << "Request cancelled"
                               << "Request cancelled" << true;
    // The refusal's own text becomes the message, while errorMessage wraps it in the exception's
    // text form.
    QTest::newRow("refusal") << wrapped(NotSuccessException(QStringLiteral("余额不足"))) << T::defaultError
                             << "余额不足"
                             << "NotExpectedException{respData: 余额不足}" << false;
    // An empty message is kept as it is. Only a refusal with no message at all, in the next row,
    // falls back to the long text form.
    QTest::newRow("refusal with empty message") << wrapped(NotSuccessException(QString())) << T::defaultError << ""
                                                << "NotExpectedException{respData: }" << false;
    QTest::newRow("refusal without message")
        << wrapped(NotSuccessException(std::nullopt)) << T::defaultError << "NotExpectedException{respData: null}"
        << "NotExpectedException{respData: null}" << false;
    // Treated as the time-out type but with its own message, and unlike a refusal it does print
    // the trace.
    QTest::newRow("socket error") << wrapped(SocketError(QStringLiteral("Connection refused")))
                                  << T::networkTimeOutError << "网络错误"
                                  << "Connection refused" << true;
    QTest::newRow("unauthorised") << wrapped(UnauthorizedException()) << T::unauthorizedError << "UnauthorizedException"
                                  << "UnauthorizedException" << false;
    QTest::newRow("other wrapped failure") << wrapped(std::runtime_error("disk full")) << T::defaultError << "disk full"
                                           << "disk full" << true;
    // This failure and the next are not wrapped in an HttpError, so setError must cope with
    // whatever was thrown.
    QTest::newRow("record that failed to read")
        << std::make_exception_ptr(JsonReadError("id: expected a text")) << T::defaultError << "id: expected a text"
        << "id: expected a text" << true;
    // An int carries no text to read, so a fixed one takes its place.
    QTest::newRow("not an exception") << std::make_exception_ptr(42) << T::defaultError << "unknown failure"
                                      << "unknown failure" << true;
}

void TestBaseModel::setError()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(ViewStateErrorType, type);
    QFETCH(QString, message);
    QFETCH(QString, errorMessage);
    QFETCH(bool, tracePrinted);
    testsupport::ErrorModel model;
    model.setError(failure, QStringLiteral("#0 somewhere"));
    QVERIFY(model.isError());
    // Ends the test if there is no record, before the lines below read through it.
    QVERIFY(model.viewStateError());
    QCOMPARE(model.viewStateError()->errorType, type);
    QCOMPARE(model.viewStateError()->message, std::optional<QString>(message));
    QCOMPARE(model.viewStateError()->errorMessage, std::optional<QString>(errorMessage));

    // The frame is compared to the letter, arrows and line breaks included, with errorMessage and
    // not message in the middle.
    const QString errorFrame = QStringLiteral("<-----↓↓↓↓↓↓↓↓↓↓-----error-----↓↓↓↓↓↓↓↓↓↓----->\n") + errorMessage
        + QStringLiteral("\n<-----↑↑↑↑↑↑↑↑↑↑-----error-----↑↑↑↑↑↑↑↑↑↑----->");
    // The closing line is followed by a line break and four blanks, which belong to the expected
    // text.
    const QString traceFrame = QStringLiteral("<-----↓↓↓↓↓↓↓↓↓↓-----trace-----↓↓↓↓↓↓↓↓↓↓----->\n#0 somewhere\n"
                                              "<-----↑↑↑↑↑↑↑↑↑↑-----trace-----↑↑↑↑↑↑↑↑↑↑----->\n    ");
    QStringList expected { errorFrame };
    if (tracePrinted)
        expected.append(traceFrame);
    // Comparing the whole list also settles the order, error before trace, and fails on any
    // further message written during the call.
    QCOMPARE(printed, expected);
}

void TestBaseModel::errorRecordFollowsState()
{
    testsupport::ErrorModel model;
    std::optional<bool> recordSeenDuringNotification;
    int notifications = 0;
    // Reads the record from inside the notification, as a listener would, to learn whether it was
    // already there.
    connect(&model, &BaseModel::changed, this, [&] {
        ++notifications;
        recordSeenDuringNotification = model.viewStateError().has_value();
    });
    model.setError(std::make_exception_ptr(HttpError::badResponse(502)));
    QCOMPARE(notifications, 1);
    // Stored before the one notification, as every setter does.
    QCOMPARE(recordSeenDuringNotification, std::optional<bool>(true));
    QVERIFY(model.viewStateError());

    // Leaving the error state drops the record too, so an old failure cannot be shown beside a
    // later state.
    model.setIdle();
    QCOMPARE(notifications, 2);
    QVERIFY(!model.viewStateError());
    QCOMPARE(model.viewState(), ViewState::idle);
}

void TestBaseModel::noNotificationAfterDispose()
{
    testsupport::ErrorModel model;
    int notifications = 0;
    connect(&model, &BaseModel::changed, this, [&] { ++notifications; });
    // After dispose the model still accepts new states but no longer tells anyone. The three calls
    // below try the different ways to a notification.
    model.dispose();
    QCOMPARE(printed.last(), QStringLiteral("view_state_model dispose -->BaseModel"));
    model.setBusy();
    model.setError(std::make_exception_ptr(HttpError::cancelled()));
    model.notifyListeners();
    QCOMPARE(notifications, 0);
    // The last error was taken in although nobody was told.
    QVERIFY(model.isError());
}

void TestBaseModel::showErrorMessage_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QStringList>("shown");
    // A null pointer here means that setError is not called, so showErrorMessage finds no record
    // and shows nothing.
    QTest::newRow("no error record") << std::exception_ptr() << QStringList();
    // Network failures show one fixed text and not their own message. For a refusal the message
    // itself is shown.
    QTest::newRow("socket error") << wrapped(SocketError(QStringLiteral("Network unreachable")))
                                  << QStringList { QStringLiteral("网络连接异常,请检查网络或稍后重试") };
    QTest::newRow("time-out") << std::make_exception_ptr(HttpError::timeout(HttpError::Kind::receiveTimeout))
                              << QStringList { QStringLiteral("网络连接异常,请检查网络或稍后重试") };
    QTest::newRow("refusal") << wrapped(NotSuccessException(QStringLiteral("验证码错误")))
                             << QStringList { QStringLiteral("验证码错误") };
}

void TestBaseModel::showErrorMessage()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QStringList, shown);
    testsupport::ErrorModel model;
    if (failure)
        model.setError(failure);
    model.showErrorMessage();
    // Shown after the current work, not inside the call.
    QVERIFY(m_sink.shown.isEmpty());
    // The toast is put off to the event loop, so it appears only once the pending events are
    // handled.
    QCoreApplication::processEvents();
    QCOMPARE(m_sink.shown, shown);
    QVERIFY(m_sink.errors.isEmpty());
}

void TestBaseModel::errorToastText_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("errorMessage");
    QTest::addColumn<QStringList>("shown");
    const QStringList timeout { QStringLiteral("网络连接超时") };
    QTest::newRow("connect time-out") << std::make_exception_ptr(HttpError::timeout(HttpError::Kind::connectTimeout))
                                      << QString() << timeout;
    QTest::newRow("send time-out") << std::make_exception_ptr(HttpError::timeout(HttpError::Kind::sendTimeout))
                                   << QString() << timeout;
    QTest::newRow("receive time-out") << std::make_exception_ptr(HttpError::timeout(HttpError::Kind::receiveTimeout))
                                      << QString() << timeout;
    // A cancelled request gets the same text as a time-out here, while its error record has a
    // message of its own.
    QTest::newRow("cancelled") << std::make_exception_ptr(HttpError::cancelled()) << QString() << timeout;
    // For an HttpError the passed text is not used: the failure's own text goes first.
    QTest::newRow("bad status") << std::make_exception_ptr(HttpError::badResponse(500)) << QStringLiteral("ignored")
                                << QStringList { QStringLiteral("Http status error [500]") };
    QTest::newRow("refusal") << wrapped(NotSuccessException(QStringLiteral("已绑定"))) << QString()
                             << QStringList { QStringLiteral("已绑定") };
    // Neither an empty nor an absent message produces a toast, and the passed text does not step
    // in.
    QTest::newRow("refusal with empty message")
        << wrapped(NotSuccessException(QString())) << QStringLiteral("ignored") << QStringList();
    QTest::newRow("refusal without message")
        << wrapped(NotSuccessException(std::nullopt)) << QString() << QStringList();
    QTest::newRow("socket error") << wrapped(SocketError(QStringLiteral("Host not found"))) << QString() << timeout;
    // Wrapped in an HttpError but of no known type: a general text hides the detail "x".
    QTest::newRow("other client error") << wrapped(std::runtime_error("x")) << QString()
                                        << QStringList { QStringLiteral("出现未知错误") };
    // Outside an HttpError the passed text is what counts, whatever the exception says.
    QTest::newRow("not a client error") << std::make_exception_ptr(std::runtime_error("x"))
                                        << QStringLiteral("保存失败") << QStringList { QStringLiteral("保存失败") };
    QTest::newRow("no error, a text") << std::exception_ptr() << QStringLiteral("请选择文件")
                                      << QStringList { QStringLiteral("请选择文件") };
    QTest::newRow("no error, empty text") << std::exception_ptr() << QString() << QStringList();
}

void TestBaseModel::errorToastText()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, errorMessage);
    QFETCH(QStringList, shown);
    BaseModel model;
    // A null QString in the table stands for an argument that is left out, as the model tells the
    // two apart by the optional.
    model.showErrorToast(failure, errorMessage.isNull() ? std::nullopt : std::optional<QString>(errorMessage));
    // Compared without handling events first, so these toasts come within the call, unlike those
    // of showErrorMessage. An error toast is in both lists of the sink, so equal lists mean that
    // no plain one was added.
    QCOMPARE(m_sink.errors, shown);
    QCOMPARE(m_sink.shown, shown); // nothing as a plain toast
}

void TestBaseModel::textForms()
{
    testsupport::ErrorModel model;
    // The text names BaseModel although the object is a derived model.
    QCOMPARE(model.toString(), QStringLiteral("BaseModel{_viewState: ViewState.idle, _viewStateError: null}"));
    model.setError(wrapped(SocketError(QStringLiteral("reset"))));
    QCOMPARE(model.toString(),
        QStringLiteral("BaseModel{_viewState: ViewState.error, _viewStateError: ViewStateError{errorType: "
                       "ViewStateErrorType.networkTimeOutError, message: 网络错误, errorMessage: reset}}"));
    // A record made without arguments has the default type and neither of its texts.
    QCOMPARE(ViewStateError {}.toString(),
        QStringLiteral("ViewStateError{errorType: ViewStateErrorType.defaultError, message: null, "
                       "errorMessage: null}"));
}

void TestBaseModel::load_data()
{
    // Rows [9] are shown; the loads start in order, and each load i answers
    // i rows of i (or fails) in the order of `ends`: load 0 answers none.
    QTest::addColumn<QList<Reload>>("loads");
    QTest::addColumn<QList<int>>("ends");
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<ViewState>("state");
    // Indexed by the order in which the loads start, not the order in which they end.
    QTest::addColumn<QList<bool>>("applied");
    using R = Reload;
    const QList<int> shown { 9 };
    // Load 1 answers first and its [1] is shown. Load 0 then answers no rows; were it applied, the
    // list would be empty and the state too. It reports false instead and changes nothing.
    QTest::newRow("answers out of order") << QList<R> { R::query, R::query } << QList<int> { 1, 0 } << QList<int> {}
                                          << QList<int> { 1 } << ViewState::idle << QList<bool> { false, true };
    // The failure of a load that has been replaced is dropped as well: no error state, and the
    // newer rows stay.
    QTest::newRow("earlier load fails last")
        << QList<R> { R::query, R::query } << QList<int> { 1, 0 } << QList<int> { 0 } << QList<int> { 1 }
        << ViewState::idle << QList<bool> { false, true };
    // The rows are gone because a query clears them at its start, not because of the failure.
    QTest::newRow("query load fails") << QList<R> { R::query } << QList<int> { 0 } << QList<int> { 0 } << QList<int> {}
                                      << ViewState::error << QList<bool> { false };
    // An answer without rows was still applied, so the task gives true.
    QTest::newRow("first load answers nothing") << QList<R> { R::first } << QList<int> { 0 } << QList<int> {}
                                                << QList<int> {} << ViewState::empty << QList<bool> { true };
    // A failed pull keeps [9] on show, yet the state becomes an error.
    QTest::newRow("pull fails") << QList<R> { R::pull } << QList<int> { 0 } << QList<int> { 0 } << shown
                                << ViewState::error << QList<bool> { false };
    QTest::newRow("pulls answer out of order") << QList<R> { R::pull, R::pull } << QList<int> { 1, 0 } << QList<int> {}
                                               << QList<int> { 1 } << ViewState::idle << QList<bool> { false, true };
}

void TestBaseModel::load()
{
    QFETCH(QList<Reload>, loads);
    QFETCH(QList<int>, ends);
    QFETCH(QList<int>, failing);
    QFETCH(QList<int>, rows);
    QFETCH(ViewState, state);
    QFETCH(QList<bool>, applied);
    RowsModel model;
    model.m_rows = { 9 };
    // Held by pointer because a QObject cannot be moved, and because the waiting tasks keep the
    // gates' addresses while the list grows. Declared before the tasks, so the gates are destroyed
    // after them.
    std::vector<std::unique_ptr<Gate>> gates;
    std::vector<QCoro::Task<bool>> tasks;
    for (const Reload reload : loads) {
        gates.push_back(std::make_unique<Gate>());
        // The load runs to its first wait within this call, so the checks below see its immediate
        // effect without an event loop.
        tasks.push_back(model.reload(reload, gates.back().get()));
        // What the earlier query showed goes at once; a pull keeps it.
        QCOMPARE(model.m_rows.isEmpty(), reload != Reload::pull);
        QCOMPARE(model.isBusy(), reload != Reload::pull);
    }
    // The round brackets matter: QList<int>(i, i) is i copies of i, so load 0 gives no rows and
    // load 1 gives [1]. Braces would make a list of two numbers.
    for (const int i : ends) {
        if (failing.contains(i))
            gates[i]->fail();
        else
            gates[i]->open(QList<int>(i, i));
    }
    // The tasks are collected in starting order, whatever order they ended in, to match the column
    // of results.
    for (size_t i = 0; i < tasks.size(); ++i)
        QCOMPARE(testsupport::runTask(std::move(tasks[i])), applied.at(int(i)));
    QCOMPARE(model.m_rows, rows);
    QCOMPARE(model.viewState(), state);
    // The step tells nothing itself: a pull-down gesture toasts.
    QCoreApplication::processEvents();
    QVERIFY(m_sink.shown.isEmpty());
}

void TestBaseModel::loadOfDeletedModel()
{
    auto gate = std::make_unique<Gate>();
    // A bare pointer, because the test itself deletes the model while its load is waiting.
    auto *model = new RowsModel;
    int notified = 0;
    connect(model, &BaseModel::changed, this, [&] { ++notified; });
    auto task = model->reload(Reload::query, gate.get());
    // This one notification is the change to busy at the start; the count must not rise after the
    // delete.
    QCOMPARE(notified, 1);
    // The gate outlives the model, as the suspended wait still runs on it. Opening it afterwards
    // resumes a load whose model no longer exists.
    delete model;
    gate->open({ 1 });
    // The rows did arrive, but with no model to take them the load counts as not applied.
    QCOMPARE(testsupport::runTask(std::move(task)), false);
    QCoreApplication::processEvents();
    QCOMPARE(notified, 1);
    QVERIFY(m_sink.shown.isEmpty());
}

void TestBaseModel::submitRequest_data()
{
    // The model is busy when the submission starts; `message` is the error
    // record's (none when there is no record).
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<SendModel::FailureToast>("toast");
    QTest::addColumn<ViewState>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("shown");
    using F = SendModel::FailureToast;
    const auto refusal = wrapped(NotSuccessException(QStringLiteral("验证码错误")));
    const auto timeout = std::make_exception_ptr(HttpError::timeout(HttpError::Kind::receiveTimeout));
    // A success leaves the model busy, so the caller must set the next state itself.
    QTest::newRow("answered") << std::exception_ptr() << F::message << ViewState::busy << QString() << QStringList();
    // Without a toast the failure is still recorded, and the page can read it from there.
    QTest::newRow("refused, the page reads the record")
        << refusal << F::none << ViewState::error << "验证码错误" << QStringList();
    QTest::newRow("refused, its message toasted")
        << refusal << F::message << ViewState::error << "验证码错误" << QStringList { QStringLiteral("验证码错误") };
    // This row and the next have the same failure and the same record; only the toast choice
    // differs, between the record's message and the text of showErrorMessage.
    QTest::newRow("time-out, its message toasted")
        << timeout << F::message << ViewState::error << "连接超时" << QStringList { QStringLiteral("连接超时") };
    QTest::newRow("time-out, as the error message")
        << timeout << F::errorMessage << ViewState::error << "连接超时"
        << QStringList { QStringLiteral("网络连接异常,请检查网络或稍后重试") };
}

void TestBaseModel::submitRequest()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(SendModel::FailureToast, toast);
    QFETCH(ViewState, state);
    QFETCH(QString, message);
    QFETCH(QStringList, shown);
    SendModel model;
    model.setBusy();
    int notified = 0;
    std::optional<QString> messageSeen;
    // Notes the message during the notification, so a record stored too late would leave
    // messageSeen empty.
    connect(&model, &BaseModel::changed, this, [&] {
        ++notified;
        if (model.viewStateError())
            messageSeen = model.viewStateError()->message;
    });
    Gate gate;
    auto task = model.send(&gate, toast);
    // Starting a submission does not notify: busy was set by the caller, not by this step.
    QCOMPARE(notified, 0);
    if (failure)
        gate.fail(failure);
    else
        gate.open({ 1, 2 });
    const std::optional<QList<int>> answer = testsupport::runTask(std::move(task));
    // The toast is put off to the event loop, so events are handled before the sink is compared.
    QCoreApplication::processEvents();
    QCOMPARE(answer, failure ? std::nullopt : std::optional<QList<int>>(QList<int> { 1, 2 }));
    QCOMPARE(model.viewState(), state);
    // A null message in the table means that no record is expected.
    QCOMPARE(model.viewStateError().has_value(), !message.isNull());
    if (model.viewStateError())
        QCOMPARE(model.viewStateError()->message, std::optional<QString>(message));
    // A failure notifies once, with its record in place; a success leaves
    // the telling to the caller.
    QCOMPARE(notified, failure ? 1 : 0);
    QCOMPARE(messageSeen, message.isNull() ? std::nullopt : std::optional<QString>(message));
    QCOMPARE(m_sink.shown, shown);
    QVERIFY(m_sink.errors.isEmpty());
}

void TestBaseModel::submitOfDeletedModel_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("answered") << false;
    QTest::newRow("failed") << true;
}

void TestBaseModel::submitOfDeletedModel()
{
    QFETCH(bool, fails);
    auto gate = std::make_unique<Gate>();
    auto *model = new SendModel;
    int notified = 0;
    connect(model, &BaseModel::changed, this, [&] { ++notified; });
    // The toast choice is one that would show something for a live model, so silence in the
    // failing row comes from the deletion.
    auto task = model->send(gate.get(), SendModel::FailureToast::errorMessage);
    delete model;
    if (fails)
        gate->fail(wrapped(NotSuccessException(QStringLiteral("验证码错误"))));
    else
        gate->open({ 1 });
    // Nothing comes back in either row, even though the gate answered [1] in the first: the caller
    // cannot act on a result for a deleted model.
    QCOMPARE(testsupport::runTask(std::move(task)), std::optional<QList<int>>());
    QCoreApplication::processEvents();
    QCOMPARE(notified, 0);
    QVERIFY(m_sink.shown.isEmpty());
}

} // namespace tst_base_model

// The include below is needed because the Q_OBJECT classes are defined in this source and not in a
// header.
CHENGXI_TEST(tst_base_model::TestBaseModel);
#include "tst_base_model.moc"
