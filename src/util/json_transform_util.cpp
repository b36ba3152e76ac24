/*
 * Turns loosely typed JSON values into numbers, objects and lists. The number readers share
 * stringText for values sent as text, and the list readers share one static empty list as their
 * fallback. Mismatches either give a neutral value or throw JsonReadError, depending on how strict
 * the reader is.
 */
#include "util/json_transform_util.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

// The list readers return references, so their fallback has to outlive the call; a temporary would
// dangle.
const Json &emptyList()
{
    static const Json list = Json::array();
    return list;
}

qint64 clampToInt64(double value)
{
    // Converting a real beyond the 64-bit range is undefined behaviour.
    if (std::isnan(value))
        return 0;
    // This literal has no exact double and rounds up to 2^63, one above the largest qint64. Hence
    // >= rather than >: 2^63 itself must be caught before the cast.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QString stringText(const Json &value)
{
    return QString::fromStdString(value.get_ref<const std::string &>());
}

} // namespace

qint64 JsonTransformUtil::parseInt(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return 0;
    case Json::value_t::number_integer:
        return value.get<qint64>();
    case Json::value_t::number_unsigned: {
        const auto number = value.get<quint64>();
        // Compared as unsigned, because converting first would turn a number above the signed
        // maximum negative.
        return number > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                     : qint64(number);
    }
    case Json::value_t::number_float:
        return clampToInt64(std::trunc(value.get<double>()));
    case Json::value_t::string: {
        bool ok = false;
        // The whole trimmed text must be an integer within 64 bits: " 42 " gives 42, while "12.5"
        // and an overlong number give 0.
        const qint64 number = stringText(value).trimmed().toLongLong(&ok);
        return ok ? number : 0;
    }
    default:
        throw JsonReadError(std::string("parseInt: expected a number, got ") + value.type_name());
    }
}

std::optional<double> JsonTransformUtil::parseDoubleOrNull(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string: {
        bool ok = false;
        const double number = stringText(value).trimmed().toDouble(&ok);
        return ok ? std::optional(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

double JsonTransformUtil::parseDouble(const Json &value)
{
    return parseDoubleOrNull(value).value_or(0.0);
}

Json JsonTransformUtil::transformMap(const Json &value)
{
    if (value.is_object())
        return value;
    if (value.is_string()) {
        // With exceptions switched off, malformed text comes back as a discarded value, which is
        // turned into JsonReadError below.
        Json decoded = Json::parse(value.get_ref<const std::string &>(), nullptr, false);
        if (decoded.is_discarded())
            throw JsonReadError("transformMap: the text is not JSON");
        if (!decoded.is_object())
            throw JsonReadError("transformMap: the text is not a JSON object");
        return decoded;
    }
    return Json::object();
}

// The result may refer into the argument, so the caller must keep that value alive and unchanged
// while using the list.
const Json &JsonTransformUtil::transformList(const Json &value)
{
    return value.is_array() ? value : emptyList();
}

const Json &JsonTransformUtil::transformListFromContent(const Json &value)
{
    if (value.is_null())
        return emptyList();
    if (!value.is_object())
        throw JsonReadError(std::string("transformListFromContent: expected an object, got ") + value.type_name());
    const auto content = value.find("content");
    return content != value.end() && content->is_array() ? *content : emptyList();
}
