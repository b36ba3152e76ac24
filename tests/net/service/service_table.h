#pragma once

#include "util/json_transform_util.h"
#include "support/fake_service.h"
#include "support/run_task.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QTest>

#include <functional>
#include <optional>

// One operation of a service as a table row: `call` makes the request and
// sums up what it resolved to as a short text; the row names the request
// that must go out and the reply data to answer with.
using ServiceCall = std::function<QCoro::Task<QString>()>;
Q_DECLARE_METATYPE(ServiceCall)

// The reading of a failed call.
inline const QString failed = QStringLiteral("fails");
inline const QString ok = QStringLiteral("ok");

namespace servicetable {

// call, then the request columns below
void addColumns();
// method, wire path, raw query, body ("" for none; JSON text, or a multipart
// form starting with "--"), reply data (JSON text), reading
void addRequestColumns();
void addRow(const char *name, ServiceCall call, const QByteArray &method, const QString &path, const QByteArray &query,
    const QByteArray &body, const QByteArray &data, const QString &reading);
// Answers the row's request with its data, runs the row's call, checks the
// request and the reading.
void run(testsupport::FakeService &service);
// The same for a table whose rows name their call another way.
void run(testsupport::FakeService &service, const ServiceCall &call);

// Readings: a list to its length, a record to "record", a value to its text.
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

QCoro::Task<QString> done(QCoro::Task<void> task);
QCoro::Task<QString> json(QCoro::Task<Json> task);
QCoro::Task<QString> text(QCoro::Task<QString> task);

template<typename T> QCoro::Task<QString> number(QCoro::Task<T> task)
{
    const T value = co_await std::move(task);
    co_return QString::number(value);
}

template<typename T> QCoro::Task<QString> optional(QCoro::Task<std::optional<T>> task)
{
    const std::optional<T> value = co_await std::move(task);
    co_return value ? QStringLiteral("record") : QStringLiteral("none");
}

} // namespace servicetable
