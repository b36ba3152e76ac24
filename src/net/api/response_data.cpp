/*
 * Reads a reply envelope in three ways that share the checks in head and differ in how they hold
 * data: copied, moved out, or pointed at inside a shared document.
 */
#include "net/api/response_data.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace {

// The code and the message, checked.
ResponseData head(const Json &json)
{
    JsonFields::requireObject(json, "envelope");
    const Json &code = JsonFields::member(json, "code");
    // Unsigned integers pass this test too, but 200.0 and "200" are refused.
    if (!code.is_number_integer())
        throw JsonReadError("envelope: \"code\" is not an integer");
    ResponseData envelope;
    envelope.code = code.get<qint64>();
    envelope.message = JsonFields::text(json, "msg");
    return envelope;
}

} // namespace

ResponseData ResponseData::fromJson(const Json &json)
{
    ResponseData envelope = head(json);
    envelope.data = std::make_shared<const Json>(JsonFields::member(json, "data"));
    return envelope;
}

ResponseData ResponseData::fromShared(std::shared_ptr<const Json> json)
{
    if (!json)
        return fromJson(Json());
    ResponseData envelope = head(*json);
    // Moving the shared pointer below hands over ownership only; the document stays at its
    // address, so this reference still holds.
    const Json &data = JsonFields::member(*json, "data");
    // Owns the whole reply, points at its data.
    envelope.data = std::shared_ptr<const Json>(std::move(json), &data);
    return envelope;
}

ResponseData ResponseData::fromJson(Json &&json)
{
    JsonFields::requireObject(json, "envelope");
    const auto data = json.find("data");
    if (data == json.end() || data->is_null())
        return fromJson(std::as_const(json));
    // Data is taken out first so that the const overload checks the envelope and copies only a
    // null, which the real value then replaces.
    Json taken = std::move(*data);
    *data = nullptr;
    ResponseData envelope = fromJson(std::as_const(json));
    envelope.data = std::make_shared<const Json>(std::move(taken));
    return envelope;
}

const Json &ResponseData::payload() const
{
    // Static, because a reference is returned; it serves a ResponseData whose data was never set.
    static const Json null;
    return data ? *data : null;
}

QString ResponseData::toString() const
{
    return QStringLiteral("BaseRespData{code: %1, message: %2, data: %3}")
        .arg(code)
        .arg(message.value_or(QStringLiteral("null")))
        .arg(QString::fromStdString(payload().dump()));
}
