#pragma once

#include "support/fake_service.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace standin {

struct DemoUser;
class DemoSession;

// One request as a route sees it: the service path without the "/api" of
// the base address, its query, body and the demo user it was sent for.
class DemoRequest
{
public:
    DemoRequest(const testsupport::RecordedRequest &raw, QString path, const DemoUser *user);

    const testsupport::RecordedRequest &raw() const { return m_raw; }
    const QString &path() const { return m_path; }
    // The decoded path segments after a prefix route's prefix ("a/b" → {"a", "b"}).
    const QStringList &tail() const { return m_tail; }
    QString tailAt(qsizetype index) const { return m_tail.value(index); }
    void setTail(QStringList tail) { m_tail = std::move(tail); }

    std::optional<QString> query(const QString &name) const;
    QString queryOr(const QString &name, const QString &fallback = {}) const;
    // The body as JSON; null for an empty or unreadable body.
    const Json &body() const;
    // A member of the body's "searchExample" (or of the body itself), as text.
    QString criterion(const char *name) const;
    // The paged request's page (from 1) and size (20 unless sent).
    int pageNumber() const;
    int pageSize() const;

    // The signed-in demo user the Authorization header names; null before sign-in.
    const DemoUser *user() const { return m_user; }

private:
    const testsupport::RecordedRequest &m_raw;
    QString m_path;
    QStringList m_tail;
    const DemoUser *m_user;
    std::shared_ptr<const Json> m_body;
};

using Route = std::function<testsupport::CannedReply(const DemoRequest &)>;

// The stand-in's route table: exact service paths, and prefixes for paths
// that end in values ("/x/findById/<id>"). Any method.
class DemoRouter
{
public:
    void on(const QString &path, Route route);
    // A path served whatever token the request carries: one that signs in,
    // or a control route of the stand-in.
    void onOpen(const QString &path, Route route);
    void onPrefix(const QString &prefix, Route route);
    bool isOpen(const QString &path) const { return m_open.contains(path); }
    // None when no route matches.
    std::optional<testsupport::CannedReply> answer(DemoRequest &request) const;

private:
    QHash<QString, Route> m_exact;
    QSet<QString> m_open;
    QList<QPair<QString, Route>> m_prefixes;
};

// The envelope {code 200, data}.
testsupport::CannedReply ok(const Json &data);
// The envelope of a refusal: code 500 with the message the client shows.
testsupport::CannedReply refused(const QString &message);
// The envelope of a right the user does not hold: code 403 with the service's message.
testsupport::CannedReply forbidden();
// Raw bytes (a document preview).
testsupport::CannedReply bytes(QByteArray body, QByteArray contentType);
// One page of `rows` as the request asks for it (pageNumber from 1, pageSize),
// with the counts the service sends along.
Json pageOf(const Json &rows, const DemoRequest &request);
// Text for JSON.
Json text(const QString &value);

} // namespace standin
