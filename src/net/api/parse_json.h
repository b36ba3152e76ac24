#pragma once

#include "util/json_transform_util.h"

#include <QByteArray>

#include <memory>

// Decodes one reply text as JSON; malformed text fails with JsonReadError.
// Runs on a worker (QtConcurrent) for every JSON reply.
std::shared_ptr<const Json> parseJson(const QByteArray &text);
