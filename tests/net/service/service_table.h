#pragma once

#include "support/fake_service.h"
#include "support/run_task.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <functional>

// One operation of a service as a table row: `call` makes the request and
// sums up what it resolved to as a short text; the row names the request
// that must go out and the reply data to answer with.
using ServiceCall = std::function<QCoro::Task<QString>()>;
Q_DECLARE_METATYPE(ServiceCall)

// The reading of a failed call.
inline const QString failed = QStringLiteral("<failed>");
inline const QString ok = QStringLiteral("ok");

namespace servicetable {

void addColumns();
// method, wire path, raw query, JSON body (compact text, "" for none), reply data (JSON text), reading
void addRow(const char *name, ServiceCall call, const QByteArray &method, const QString &path, const QByteArray &query,
    const QByteArray &body, const QByteArray &data, const QString &reading);
// Answers the row's request with its data, runs the call, checks the request and the reading.
void run(testsupport::FakeService &service);

} // namespace servicetable
