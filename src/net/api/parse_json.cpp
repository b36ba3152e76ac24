#include "net/api/parse_json.h"

#include <nlohmann/json.hpp>

std::shared_ptr<const Json> parseJson(const QByteArray &text)
{
    try {
        return std::make_shared<const Json>(Json::parse(text.constBegin(), text.constEnd()));
    } catch (const Json::parse_error &e) {
        // The parser's own text quotes the body, which may carry personal data.
        throw JsonReadError("reply is not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
}
