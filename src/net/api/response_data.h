#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <memory>
#include <optional>

// The reply envelope {code, msg, data}.
struct ResponseData
{
    qint64 code = 0;
    std::optional<QString> message;
    std::shared_ptr<const Json> data; // never null after fromJson

    // "code" must be an integer, "msg" text or null; "data" is kept as it is.
    // Anything else (not an object included) fails with JsonReadError.
    static ResponseData fromJson(const Json &json);
    // The same, taking "data" over instead of copying it (a page of case
    // details is as costly to copy as to read).
    static ResponseData fromJson(Json &&json);
    // The same over a decoded reply: "data" points into it, sharing it,
    // neither copied nor moved (the reply stays whole).
    static ResponseData fromShared(std::shared_ptr<const Json> json);
    const Json &payload() const;
    // "BaseRespData{code: ..., message: ..., data: ...}"
    QString toString() const;
};
