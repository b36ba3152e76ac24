#pragma once

#include "net/service/service_table.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QTest>

#include <functional>

#include <nlohmann/json.hpp>

// The stand-in read-back: each row runs one service operation against the
// stand-in's demo world and names what the client must read from the answer
// (the service tables' readings: a list's length, "record", a value's text,
// "fails"). Each area's rows live in readback_<area>.cpp.
namespace readback {

using Call = ServiceCall;
// Every row file reads its answers with these.
using namespace servicetable;

void addColumns();
void row(const char *name, Call call, const QString &reading);

// The JSON kind of a raw answer ("null", "string", "boolean", "number", ...).
QCoro::Task<QString> kind(QCoro::Task<Json> task);
// The stand-in's control routes: the demo reviewer passes every waiting step
// report; every sign-in expires.
QCoro::Task<void> passReviews();
QCoro::Task<void> expireSessions();
// The rows of a page record that has a "content" list.
template<typename Page> QCoro::Task<QString> content(QCoro::Task<Page> task)
{
    const Page page = co_await std::move(task);
    co_return QString::number(page.content.size());
}

void userRows();
void organisationRows();
void messageRows();
void caseRows();
void mediationRows();
void litigationRows();
void todoRows();
void moneyRows();
void fileRows();

} // namespace readback
