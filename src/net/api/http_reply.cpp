/*
 * Stores a reply's payload and answers lookups with empty values when nothing is there.
 */
#include "net/api/http_reply.h"

#include <nlohmann/json.hpp>

HttpReply::HttpReply() = default;

const Json &HttpReply::data() const
{
    // Static because data() returns a reference that must outlive the call.
    static const Json null;
    return m_data ? *m_data : null;
}

void HttpReply::setData(std::shared_ptr<const Json> data)
{
    m_data = std::move(data);
}

void HttpReply::setBody(QByteArray body, bool isBytes)
{
    m_body = std::move(body);
    m_isBytes = isBytes;
}

QByteArray HttpReply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        // The first match wins when a name repeats.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}
