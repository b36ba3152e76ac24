#include "readback.h"

#include "net/api/api_client.h"

namespace readback {

void addColumns()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("reading");
}

void row(const char *name, Call call, const QString &reading)
{
    // The values go in the order of addColumns(), which must have run first.
    QTest::newRow(name) << std::move(call) << reading;
}

QCoro::Task<QString> kind(QCoro::Task<Json> task)
{
    const Json value = co_await std::move(task);
    co_return QString::fromLatin1(value.type_name());
}

QCoro::Task<void> passReviews()
{
    QString path = QStringLiteral("/standin/passReviews");
    Json body = Json::object();
    co_await apiClient().postJson(std::move(path), std::move(body));
}

QCoro::Task<void> expireSessions()
{
    QString path = QStringLiteral("/standin/expireSessions");
    Json body = Json::object();
    co_await apiClient().postJson(std::move(path), std::move(body));
}

} // namespace readback
