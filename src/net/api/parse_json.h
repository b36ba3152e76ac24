#pragma once

#include "util/json_transform_util.h"

#include <QByteArray>

#include <memory>
#include <string_view>

// Decodes one reply text as JSON; malformed text fails with JsonReadError.
// Runs on a worker (QtConcurrent) for every JSON reply.
std::shared_ptr<const Json> parseJson(const QByteArray &text);

// The same value Json::parse gives (members in text order, a repeated key
// keeping its first place and its last value), built without the ordered
// map's linear search per inserted member.
Json decodeJson(std::string_view text);
