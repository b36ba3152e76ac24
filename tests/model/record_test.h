#pragma once

#include "util/json_transform_util.h"

#include <QByteArray>
#include <QMetaType>

#include <nlohmann/json.hpp>

#include <functional>

// Shared by the record tests: JSON text in, JSON text out, and column types
// for tables of readers and of read-then-write round trips.
namespace recordtest {

inline Json parse(const QByteArray &text)
{
    return Json::parse(text.toStdString());
}

inline QByteArray dump(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

using Reader = std::function<void(const Json &)>;

template<typename T> Reader reader()
{
    return [](const Json &json) { T::fromJson(json); };
}

// Reads a record and writes it back.
using Rewriter = std::function<Json(const Json &)>;

template<typename T> Rewriter rewriter()
{
    return [](const Json &json) { return T::fromJson(json).toJson(); };
}

} // namespace recordtest

Q_DECLARE_METATYPE(recordtest::Reader)
Q_DECLARE_METATYPE(recordtest::Rewriter)
