#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The wire codes of an enum's members, with the texts each member shows,
// as a short constant table read in order.
namespace codetable {

template<typename Enum, std::size_t TextCount = 0> struct Row
{
    Enum value;
    std::string_view code;
    std::array<std::u16string_view, TextCount> texts {};
};

inline QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

template<typename Row> QString codeText(const Row &row)
{
    return QString::fromLatin1(row.code.data(), qsizetype(row.code.size()));
}

// The first row of this member, or null.
template<typename Rows, typename Enum> const typename Rows::value_type *rowOf(const Rows &rows, Enum value)
{
    for (const auto &row : rows) {
        if (row.value == value)
            return &row;
    }
    return nullptr;
}

// The member of the first row whose code is exactly this text, or none.
template<typename Rows> auto valueOf(const Rows &rows, QStringView code) -> std::optional<decltype(rows[0].value)>
{
    for (const auto &row : rows) {
        if (code == QLatin1StringView(row.code.data(), qsizetype(row.code.size())))
            return row.value;
    }
    return std::nullopt;
}

// The same on UTF-8 text (a JSON value's).
template<typename Rows> auto valueOf(const Rows &rows, std::string_view code) -> std::optional<decltype(rows[0].value)>
{
    for (const auto &row : rows) {
        if (code == row.code)
            return row.value;
    }
    return std::nullopt;
}

// The code of this member, or the empty text when it has no row.
template<typename Rows, typename Enum> QString codeOf(const Rows &rows, Enum value)
{
    const auto *row = rowOf(rows, value);
    return row ? codeText(*row) : QString();
}

// Text number `index` of this member, or the empty text when it has no row.
template<typename Rows, typename Enum> QString textOf(const Rows &rows, Enum value, std::size_t index)
{
    const auto *row = rowOf(rows, value);
    return row ? toQString(row->texts[index]) : QString();
}

} // namespace codetable
