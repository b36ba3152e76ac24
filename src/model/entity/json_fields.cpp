/*
 * Reads typed fields out of JSON values and turns texts back into JSON. Most readers that take a
 * key fetch the value through member(), which makes a missing key and an explicit null the same
 * case, then test its type before converting it. A mismatch goes to wrongType(), whose exception
 * ends the whole record read. A record reader calls requireObject() first, because member() itself
 * gives null for a value that is not an object.
 */
#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

namespace JsonFields {

namespace {

// Being noreturn, it lets callers convert the value straight after the type test. A number under
// "title" gives "title: unexpected number".
[[noreturn]] void wrongType(std::string_view what, const Json &value)
{
    throw JsonReadError(std::string(what) + ": unexpected " + value.type_name());
}

} // namespace

const Json &requireObject(const Json &value, std::string_view what)
{
    if (!value.is_object())
        wrongType(what, value);
    return value;
}

// The result refers into the object passed in, so that object must outlive it; a temporary would
// leave it dangling.
const Json &member(const Json &object, std::string_view key)
{
    // Static, so the reference handed out for an absent key stays valid after the call.
    static const Json null;
    if (!object.is_object())
        return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

std::optional<QString> text(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType("text", value);
    return QString::fromStdString(value.get_ref<const std::string &>());
}

// Takes the enclosing object, not the field's value: a string passed here reads as absent, since
// member() finds no key in it. The type is tested before text(value) is called, so that the
// failure names the key and not just "text".
std::optional<QString> text(const Json &object, std::string_view key)
{
    const Json &value = member(object, key);
    if (!value.is_null() && !value.is_string())
        wrongType(key, value);
    return text(value);
}

// Only absence brings in the fallback; an empty text in the reply is returned as it is.
QString textOr(const Json &object, std::string_view key, const QString &fallback)
{
    return text(object, key).value_or(fallback);
}

QString requiredText(const Json &object, std::string_view key)
{
    const auto value = text(object, key);
    if (!value)
        throw JsonReadError(std::string(key) + ": missing");
    return *value;
}

void checkText(const Json &object, std::string_view key)
{
    const Json &value = member(object, key);
    if (!value.is_null() && !value.is_string())
        wrongType(key, value);
}

std::optional<bool> flag(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_boolean())
        wrongType("flag", value);
    return value.get<bool>();
}

// Tests the type itself although flag() would too, so that the message carries the key.
bool flagOr(const Json &object, std::string_view key, bool fallback)
{
    const Json &value = member(object, key);
    if (!value.is_null() && !value.is_boolean())
        wrongType(key, value);
    return flag(value).value_or(fallback);
}

std::optional<qint64> integer(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    // Goes by how the number is written: 3 passes, 3.0 fails.
    if (!value.is_number_integer())
        wrongType("integer", value);
    return value.get<qint64>();
}

double realOr(const Json &object, std::string_view key, double fallback)
{
    const Json &value = member(object, key);
    if (value.is_null())
        return fallback;
    if (!value.is_number_float())
        wrongType(key, value);
    return value.get<double>();
}

QStringList textList(const Json &value)
{
    QStringList result;
    if (value.is_null())
        return result;
    if (!value.is_array())
        wrongType("text list", value);
    // A null element becomes an empty text, so positions are kept: ["a", null, "b"] gives three
    // entries. A number among them fails the whole list.
    for (const auto &element : value)
        result.append(text(element).value_or(QString()));
    return result;
}

// For a value already fetched with member(); the key serves only the failure message.
std::optional<QString> textValue(const Json &value, std::string_view key)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType(key, value);
    return QString::fromStdString(value.get_ref<const std::string &>());
}

void checkTextValue(const Json &value, std::string_view key)
{
    if (!value.is_null() && !value.is_string())
        wrongType(key, value);
}

bool flagValue(const Json &value, std::string_view key)
{
    if (value.is_null())
        return false;
    if (!value.is_boolean())
        wrongType(key, value);
    return value.get<bool>();
}

bool isTextOne(const Json &value)
{
    // The type test must come first, since get_ref throws on a value that is not a string. The
    // number 1 therefore gives false.
    return value.is_string() && value.get_ref<const std::string &>() == "1";
}

bool isTextTwo(const Json &value)
{
    return value.is_string() && value.get_ref<const std::string &>() == "2";
}

// Lets nested() choose between no record and a read; an array or text throws before that choice is
// made.
bool objectOrNull(const Json &value, std::string_view key)
{
    if (!value.is_null() && !value.is_object())
        wrongType(key, value);
    return value.is_object();
}

Json toJson(const std::optional<QString> &value)
{
    // Json() is null, so a key assigned from an absent text stays in the object with a null value.
    return value ? Json(value->toStdString()) : Json();
}

// toStdString gives UTF-8, the encoding nlohmann/json expects. A null QString and an empty one
// both become "".
Json toJson(const QString &value)
{
    return value.toStdString();
}

Json toJson(const QStringList &values)
{
    Json list = Json::array();
    for (const auto &value : values)
        list.push_back(value.toStdString());
    return list;
}

} // namespace JsonFields
