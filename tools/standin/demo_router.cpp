/*
 * Turns a raw request into values a route can use, picks the route by path, and builds the
 * replies. DemoRequest parses the body once, and its accessors fall back to defaults for missing
 * members. DemoRouter tries an exact path first and then the prefixes, storing the decoded rest of
 * the path in the request before it calls the route. Whether a path is open is only recorded here;
 * answer() does not check it.
 */
#include "demo_router.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::RecordedRequest;

namespace standin {

// Keeps a reference to raw, which must therefore outlive this object; copies share the parsed
// body.
DemoRequest::DemoRequest(const RecordedRequest &raw, QString path, const DemoUser *user)
    : m_raw(raw)
    , m_path(std::move(path))
    , m_user(user)
{
    auto parsed = std::make_shared<Json>();
    if (!raw.body.isEmpty()) {
        try {
            *parsed = raw.json();
        } catch (const nlohmann::json::exception &) {
            // A form upload or a broken body: no JSON to read.
        }
    }
    m_body = std::move(parsed);
}

std::optional<QString> DemoRequest::query(const QString &name) const
{
    // A parameter sent without a value gives an empty string, and only an absent one gives
    // nullopt, so queryOr uses its fallback only for absent names.
    for (const auto &[key, value] : m_raw.query) {
        if (key == name)
            return value.value_or(QString());
    }
    return std::nullopt;
}

QString DemoRequest::queryOr(const QString &name, const QString &fallback) const
{
    return query(name).value_or(fallback);
}

const Json &DemoRequest::body() const
{
    return *m_body;
}

QString DemoRequest::criterion(const char *name) const
{
    const Json &all = body();
    if (!all.is_object())
        return {};
    const auto example = all.find("searchExample");
    // Once searchExample is an object, only it is searched; a member of the same name in the outer
    // body is ignored.
    const Json &holder = example != all.end() && example->is_object() ? *example : all;
    const auto value = holder.find(name);
    if (value == holder.end() || value->is_null())
        return {};
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    // Other values become their JSON text: 2 gives "2", true gives "true".
    return QString::fromStdString(value->dump());
}

int DemoRequest::pageNumber() const
{
    const Json &all = body();
    if (all.is_object() && all.contains("pageNumber") && all["pageNumber"].is_number_integer())
        return std::max(1, all["pageNumber"].get<int>());
    return 1;
}

int DemoRequest::pageSize() const
{
    const Json &all = body();
    // The lower bound of 1 also keeps pageOf from dividing by zero.
    if (all.is_object() && all.contains("pageSize") && all["pageSize"].is_number_integer())
        return std::clamp(all["pageSize"].get<int>(), 1, 1000);
    return 20;
}

void DemoRouter::on(const QString &path, Route route)
{
    m_exact.insert(path, std::move(route));
}

void DemoRouter::onOpen(const QString &path, Route route)
{
    m_open.insert(path);
    on(path, std::move(route));
}

void DemoRouter::onPrefix(const QString &prefix, Route route)
{
    // Equal lengths keep their registration order, so the first of two identical prefixes wins,
    // whereas on() replaces an earlier route.
    m_prefixes.append({ prefix, std::move(route) });
    // The longest prefix wins.
    std::stable_sort(m_prefixes.begin(), m_prefixes.end(),
        [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

std::optional<CannedReply> DemoRouter::answer(DemoRequest &request) const
{
    const auto exact = m_exact.constFind(request.path());
    if (exact != m_exact.constEnd())
        return (*exact)(request);
    for (const auto &[prefix, route] : m_prefixes) {
        if (!request.path().startsWith(prefix))
            continue;
        QStringList tail;
        // Split before decoding, so an encoded slash stays inside its segment: "a%2Fb/c" gives
        // {"a/b", "c"}.
        const QStringList parts = request.path().mid(prefix.size()).split(u'/');
        for (const QString &part : parts)
            tail.append(QUrl::fromPercentEncoding(part.toUtf8()));
        request.setTail(tail);
        return route(request);
    }
    return std::nullopt;
}

CannedReply ok(const Json &data)
{
    CannedReply reply;
    reply.body = FakeService::envelope(data, 200, QStringLiteral("success"));
    return reply;
}

CannedReply refused(const QString &message)
{
    CannedReply reply;
    reply.body = FakeService::envelope(nullptr, 500, message);
    return reply;
}

CannedReply forbidden()
{
    CannedReply reply;
    reply.body = FakeService::envelope(nullptr, 403, QStringLiteral("暂无权限，请联系机构管理员"));
    return reply;
}

CannedReply bytes(QByteArray body, QByteArray contentType)
{
    CannedReply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

Json pageOf(const Json &rows, const DemoRequest &request)
{
    const qsizetype total = rows.is_array() ? qsizetype(rows.size()) : 0;
    const qsizetype size = request.pageSize();
    // A page past the end gives empty content. With 45 rows, page 3 and size 20, first is 40, last
    // is 45, totalPages is 64 / 20 = 3, and number, counted from 0, is 2.
    const qsizetype first = std::min(total, (request.pageNumber() - 1) * size);
    const qsizetype last = std::min(total, first + size);
    Json content = Json::array();
    for (qsizetype i = first; i < last; ++i)
        content.push_back(rows[size_t(i)]);
    return Json { { "content", std::move(content) }, { "totalElements", total },
        { "totalPages", (total + size - 1) / size }, { "number", request.pageNumber() - 1 }, { "size", size } };
}

Json text(const QString &value)
{
    return value.toStdString();
}

} // namespace standin
