/*
 * Holds the non-template half of the table-driven service tests: it declares the columns, adds
 * rows and plays one row against the fake service. A run clears the fake, stages the reply for the
 * row's method and path, drives the call to its end and then compares the recorded request and the
 * text reading with the row. Since a thrown error is also turned into a reading, a row can expect
 * a failure like any other result.
 */
#include "service_table.h"

#include <nlohmann/json.hpp>

namespace servicetable {

void addRequestColumns()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reading");
}

void addColumns()
{
    QTest::addColumn<ServiceCall>("call");
    addRequestColumns();
}

// The values must be streamed in the order and with the types of addColumns(), `call` first,
// because Qt Test matches them to columns by position.
void addRow(const char *name, ServiceCall call, const QByteArray &method, const QString &path, const QByteArray &query,
    const QByteArray &body, const QByteArray &data, const QString &reading)
{
    QTest::newRow(name) << call << method << path << query << body << data << reading;
}

QCoro::Task<QString> done(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return QStringLiteral("done");
}

QCoro::Task<QString> json(QCoro::Task<Json> task)
{
    const Json value = co_await std::move(task);
    co_return QString::fromStdString(value.dump());
}

QCoro::Task<QString> text(QCoro::Task<QString> task)
{
    co_return co_await std::move(task);
}

namespace {
// Takes the call by value so that the function object, and whatever its lambda captured, lives in
// this coroutine's frame until the awaited task ends. Every exception becomes `failed`, so the
// request checks in run() still happen for a failing row.
QCoro::Task<QString> settle(ServiceCall call)
{
    try {
        co_return co_await call();
    } catch (const std::exception &e) {
        qInfo() << "failed:" << e.what();
        co_return failed;
    } catch (...) {
        co_return failed;
    }
}
} // namespace

void run(testsupport::FakeService &service)
{
    QFETCH(ServiceCall, call);
    run(service, call);
}

void run(testsupport::FakeService &service, const ServiceCall &call)
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, data);
    QFETCH(QString, reading);

    service.reset();
    service.replyData(method, path, Json::parse(data.toStdString()));
    const QString got = testsupport::runTask(settle(call));

    // Must come before last(): it stops the row when nothing was sent, and it also catches an
    // operation that sends a second request.
    QCOMPARE(service.requests().size(), 1);
    const testsupport::RecordedRequest request = service.last();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(request.rawQuery, query);
    if (body.isEmpty()) {
        QCOMPARE(request.body, QByteArray());
    } else if (body.startsWith("--")) {
        // A multipart form: its boundaries and parts byte for byte.
        QCOMPARE(request.body, body);
    } else {
        // Dumping both sides keeps key order, so the order is checked too.
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        const Json expected = Json::parse(body.toStdString());
        QCOMPARE(QString::fromStdString(request.json().dump()), QString::fromStdString(expected.dump()));
    }
    QCOMPARE(got, reading);
}

} // namespace servicetable
