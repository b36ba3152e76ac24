#pragma once

#include "util/json_transform_util.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// Strict field readers shared by the record readers: a value of the wrong
// JSON type fails the whole read with JsonReadError; a missing key reads as
// null. The lenient number, list and map readers are JsonTransformUtil's.
namespace JsonFields {

// The object itself; anything else fails the read.
const Json &requireObject(const Json &value, std::string_view what);
// The member, or a null value when the key is absent.
const Json &member(const Json &object, std::string_view key);

std::optional<QString> text(const Json &value, std::string_view key);
std::optional<QString> text(const Json &value);
QString textOr(const Json &object, std::string_view key, const QString &fallback = {});
// A text that must be present: missing or null fails too.
QString requiredText(const Json &object, std::string_view key);
// A key that is part of the reply's shape but not kept: text or null only.
void checkText(const Json &object, std::string_view key);
std::optional<bool> flag(const Json &value);
bool flagOr(const Json &object, std::string_view key, bool fallback = false);
std::optional<qint64> integer(const Json &value);
// A number written as a real (12.0, 1e3); null or missing gives the fallback,
// a whole number or anything else fails.
double realOr(const Json &object, std::string_view key, double fallback = 0.0);
// A list of texts; null or missing gives an empty list; anything else fails.
QStringList textList(const Json &value);

// Value readers that name the key in their failure.
// Text or null; anything else fails.
std::optional<QString> textValue(const Json &value, std::string_view key);
// Tests that the value is text or null, and drops it.
void checkTextValue(const Json &value, std::string_view key);
// true or false; null gives false; anything else fails.
bool flagValue(const Json &value, std::string_view key);
// true exactly when the value is the text "1"; never fails.
bool isTextOne(const Json &value);
// true exactly when the value is the text "2"; never fails.
bool isTextTwo(const Json &value);
// true for an object, false for null; anything else fails.
bool objectOrNull(const Json &value, std::string_view key);

// Writers: null for an absent text.
Json toJson(const std::optional<QString> &value);
Json toJson(const QString &value);
Json toJson(const QStringList &values);

// Maps every element of a list through a record reader (elements must be
// objects). Use where nlohmann/json.hpp is included.
template<typename T, typename J = Json> QList<T> readList(const J &list)
{
    QList<T> result;
    result.reserve(qsizetype(JsonTransformUtil::transformList(list).size()));
    for (const auto &element : JsonTransformUtil::transformList(list))
        result.append(T::fromJson(element));
    return result;
}

// A nested record: none for null, the record for an object; anything else fails.
template<typename T> std::optional<T> nested(const Json &value, std::string_view key)
{
    if (!objectOrNull(value, key))
        return std::nullopt;
    return T::fromJson(value);
}

} // namespace JsonFields
