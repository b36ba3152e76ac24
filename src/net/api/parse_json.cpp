#include "net/api/parse_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Builds the value from the parser's events. The parser itself is iterative
// and so is this (its stack lives on the heap): deep nesting cannot overflow
// the call stack. Members are appended straight to the object's vector; a
// repeated key is found once per object by sorting the members' key hashes.
class DomBuilder
{
public:
    explicit DomBuilder(Json &root)
        : m_root(root)
    {
    }

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const std::string &) { return add(value); }
    // Copied, not moved: the lexer's buffer keeps its capacity for the next text.
    bool string(std::string &value) { return add(value); }
    bool binary(Json::binary_t &value) { return add(std::move(value)); }

    bool start_object(std::size_t)
    {
        Json *object = add(Json::value_t::object);
        // Rows of a list mostly share their keys: room for as many members
        // as the row before saves growing the vector member by member.
        if (!m_stack.empty() && !m_stack.back().isObject) {
            const auto &rows = m_stack.back().value->get_ref<Json::array_t &>();
            if (rows.size() > 1 && rows[rows.size() - 2].is_object())
                object->get_ref<Json::object_t &>().reserve(rows[rows.size() - 2].size());
        }
        m_stack.push_back({ object, m_keyHashes.size(), true });
        return true;
    }

    bool key(std::string &name)
    {
        m_keyHashes.push_back(std::hash<std::string_view> {}(name));
        auto &members = m_stack.back().value->get_ref<Json::object_t &>();
        members.emplace_back(name, nullptr);
        m_member = &members.back().second;
        return true;
    }

    bool end_object()
    {
        const std::size_t first = m_stack.back().firstKey;
        const auto begin = m_keyHashes.begin() + std::ptrdiff_t(first);
        std::sort(begin, m_keyHashes.end());
        if (std::adjacent_find(begin, m_keyHashes.end()) != m_keyHashes.end())
            mergeRepeatedKeys(m_stack.back().value->get_ref<Json::object_t &>());
        m_keyHashes.resize(first);
        m_stack.pop_back();
        return true;
    }

    bool start_array(std::size_t)
    {
        Json *array = add(Json::value_t::array);
        m_stack.push_back({ array, 0, false });
        return true;
    }

    bool end_array()
    {
        m_stack.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string &, const nlohmann::detail::exception &)
    {
        // The parser's own text quotes the body, which may carry personal data.
        throw JsonReadError("reply is not valid JSON (at byte " + std::to_string(position) + ")");
    }

private:
    struct Level
    {
        Json *value;
        std::size_t firstKey; // this object's first entry in m_keyHashes
        bool isObject;
    };

    template<typename Value> Json *add(Value &&value)
    {
        if (m_stack.empty()) {
            m_root = Json(std::forward<Value>(value));
            return &m_root;
        }
        if (!m_stack.back().isObject) {
            auto &elements = m_stack.back().value->get_ref<Json::array_t &>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *m_member = Json(std::forward<Value>(value));
        return m_member;
    }

    // As the ordered map's own insertion does: a key keeps the place of its
    // first appearance and the value of its last one.
    static void mergeRepeatedKeys(Json::object_t &members)
    {
        std::unordered_map<std::string_view, std::size_t> last;
        for (std::size_t i = 0; i < members.size(); ++i)
            last[members.begin()[std::ptrdiff_t(i)].first] = i;
        if (last.size() == members.size())
            return; // only the hashes met
        Json::object_t merged;
        merged.reserve(last.size());
        std::unordered_set<std::string_view> placed;
        for (auto &member : members) {
            if (placed.insert(member.first).second)
                merged.emplace_back(
                    member.first, std::move(members.begin()[std::ptrdiff_t(last[member.first])].second));
        }
        members.swap(merged);
    }

    Json &m_root;
    Json *m_member = nullptr;
    std::vector<Level> m_stack;
    std::vector<std::size_t> m_keyHashes;
};

} // namespace

Json decodeJson(std::string_view text)
{
    Json root;
    DomBuilder builder(root);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

std::shared_ptr<const Json> parseJson(const QByteArray &text)
{
    return std::make_shared<const Json>(decodeJson(std::string_view(text.constData(), std::size_t(text.size()))));
}
