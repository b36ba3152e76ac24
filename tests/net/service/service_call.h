#pragma once

#include "support/fake_service.h"
#include "support/run_task.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// One service operation run against the fake service, reduced to a text: a
// list to its length, a record to "record", a value to its text, a failure to
// "fails". The request that went out is checked against the row.
namespace servicecall {

using Call = std::function<QCoro::Task<QString>()>;

template<typename T> QCoro::Task<QString> count(QCoro::Task<QList<T>> task)
{
    const QList<T> list = co_await std::move(task);
    co_return QString::number(list.size());
}

template<typename T> QCoro::Task<QString> record(QCoro::Task<T> task)
{
    const T value = co_await std::move(task);
    Q_UNUSED(value)
    co_return QStringLiteral("record");
}

inline QCoro::Task<QString> done(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return QStringLiteral("done");
}

inline QCoro::Task<QString> json(QCoro::Task<Json> task)
{
    const Json value = co_await std::move(task);
    co_return QString::fromStdString(value.dump());
}

template<typename T> QCoro::Task<QString> number(QCoro::Task<T> task)
{
    const T value = co_await std::move(task);
    co_return QString::number(value);
}

inline QCoro::Task<QString> text(QCoro::Task<QString> task)
{
    co_return co_await std::move(task);
}

template<typename T> QCoro::Task<QString> optional(QCoro::Task<std::optional<T>> task)
{
    const std::optional<T> value = co_await std::move(task);
    co_return value ? QStringLiteral("record") : QStringLiteral("none");
}

inline void addColumns()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reading");
}

// Stages `data` as the envelope's data of the row's route, runs the call and
// checks the request and the reading.
inline void check(testsupport::FakeService &fake, const QHash<QString, Call> &calls)
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, data);
    QFETCH(QString, reading);

    QVERIFY2(calls.contains(operation), qPrintable(operation));
    fake.reset();
    fake.replyData(method, path, Json::parse(data.constBegin(), data.constEnd()));
    QString result;
    try {
        result = testsupport::runTask(calls.value(operation)());
    } catch (const std::exception &e) {
        qInfo() << operation << "failed:" << e.what();
        result = QStringLiteral("fails");
    }
    const auto request = fake.last();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(request.rawQuery, query);
    QCOMPARE(request.body, body);
    if (!body.isEmpty() && !body.startsWith("--"))
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    QCOMPARE(result, reading);
}

} // namespace servicecall
