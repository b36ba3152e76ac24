#pragma once

#include "util/json_transform_util.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CancelToken;

// One query value: null goes out as the bare name, a truth value as true or false.
class QueryValue
{
public:
    QueryValue(std::nullptr_t) { }
    QueryValue(const QString &text)
        : m_text(text)
    {
    }
    QueryValue(const char16_t *text)
        : m_text(QString::fromUtf16(text))
    {
    }
    QueryValue(std::optional<QString> text)
        : m_text(std::move(text))
    {
    }
    QueryValue(bool value)
        : m_text(value ? QStringLiteral("true") : QStringLiteral("false"))
    {
    }
    QueryValue(int value)
        : m_text(QString::number(value))
    {
    }
    QueryValue(qint64 value)
        : m_text(QString::number(value))
    {
    }
    const std::optional<QString> &text() const { return m_text; }

private:
    std::optional<QString> m_text;
};

// Query parameters in the order they go out on the wire.
using HttpQuery = QList<QPair<QString, QueryValue>>;

// (bytes done, bytes in total); total is -1 while unknown.
using ProgressCallback = std::function<void(qint64, qint64)>;

struct RequestOptions
{
    // Override the client's send and receive time-outs for this request.
    std::optional<int> sendTimeoutMs;
    std::optional<int> receiveTimeoutMs;
    // Keep the reply body as bytes instead of decoding it.
    bool responseBytes = false;
    ProgressCallback onSendProgress;
    ProgressCallback onReceiveProgress;
    // Aborts the request when cancelled; the caller then receives HttpError cancel.
    std::shared_ptr<CancelToken> cancelToken;
};

// One file part of a multipart form, sent under the file's base name.
struct FormFile
{
    QString field;
    QString path;
};

// What a client operation resolves to: the HTTP status, the headers and the
// payload. After the envelope hook the payload of an envelope is its data.
class HttpReply
{
public:
    HttpReply();

    int statusCode = 0;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The decoded payload; null for an empty body or a byte reply.
    const Json &data() const;
    // The same, shared (null for null data).
    const std::shared_ptr<const Json> &sharedData() const { return m_data; }
    void setData(std::shared_ptr<const Json> data);
    // The raw body of a byte reply (RequestOptions::responseBytes); also set,
    // undecoded, on a reply whose content type is not JSON.
    const QByteArray &body() const { return m_body; }
    void setBody(QByteArray body, bool isBytes);
    bool isBytes() const { return m_isBytes; }
    QByteArray header(const QByteArray &name) const;

private:
    std::shared_ptr<const Json> m_data;
    QByteArray m_body;
    bool m_isBytes = false;
};
