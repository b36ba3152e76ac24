#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>

using Json = nlohmann::ordered_json;

// The one failure of reading a record or a reply from JSON: a wrong type for a
// strict field, a missing required value, malformed JSON text.
class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Lenient readers for values the service sends in more than one JSON type.
class JsonTransformUtil
{
public:
    // null → 0; whole → itself (clamped to 64 bits); real → truncated toward
    // zero; a text spelling a whole number → it; other text → 0;
    // truth value, list or object → JsonReadError.
    static qint64 parseInt(const Json &value);
    static std::optional<double> parseDoubleOrNull(const Json &value);
    static double parseDouble(const Json &value);
    // Object → itself; text → decoded, must be an object; anything else → {}.
    static Json transformMap(const Json &value);
    // List → the very list; anything else → an empty list.
    static const Json &transformList(const Json &value);
    // Object → its "content" when that is a list; null or other object → [];
    // text, list, number or truth value → JsonReadError.
    static const Json &transformListFromContent(const Json &value);
};
