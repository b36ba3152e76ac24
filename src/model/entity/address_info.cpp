/*
 * Converts the area tree between JSON and nested AddressInfo values, and reduces chosen areas to
 * id triples. Reading and writing both recurse through the child nodes; reading also carries the
 * current depth so that it can stop. AddressIds::build works on the finished tree and needs no
 * JSON.
 */
#include "model/entity/address_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

#include <utility>

using namespace JsonFields;

AddressInfo::AddressInfo(
    std::optional<QString> id, std::optional<QString> text, QList<AddressInfo> nodes, bool isSelect)
    : id(std::move(id))
    , text(std::move(text))
    , nodes(std::move(nodes))
    , isSelect(isSelect)
{
}

AddressInfo AddressInfo::fromJson(const Json &json)
{
    return fromJson(json, 1);
}

AddressInfo AddressInfo::fromJson(const Json &json, int depth)
{
    // The root counts as level 1, so a tree of 32 levels is read and a node on level 33 throws.
    if (depth > maxDepth)
        throw JsonReadError("AddressInfo: the area tree is too deep");
    requireObject(json, "AddressInfo");
    AddressInfo node;
    node.id = JsonFields::text(json, "id");
    node.text = JsonFields::text(json, "text");
    node.isSelect = flagOr(json, "isSelect");
    const Json &children = JsonTransformUtil::transformList(member(json, "nodes"));
    node.nodes.reserve(qsizetype(children.size()));
    for (const auto &child : children)
        node.nodes.append(fromJson(child, depth + 1));
    return node;
}

Json AddressInfo::toJson() const
{
    Json children = Json::array();
    for (const auto &child : nodes)
        children.push_back(child.toJson());
    Json json = Json::object();
    json["id"] = JsonFields::toJson(id);
    json["text"] = JsonFields::toJson(text);
    json["nodes"] = std::move(children);
    json["isSelect"] = isSelect;
    return json;
}

// Only the first child counts on each level. A province "11" whose first city "1101" has the first
// district "110101" gives all three ids; with no cities it gives "11" and two empty ids. The
// result keeps the order of the input, one entry per province.
QList<AddressIds> AddressIds::build(const QList<AddressInfo> &nodes)
{
    QList<AddressIds> result;
    result.reserve(nodes.size());
    for (const auto &province : nodes) {
        AddressIds ids;
        ids.provinceId = province.id;
        // Overwritten on each step down, so it ends as the last node reached.
        ids.deepestNode = province;
        if (!province.nodes.isEmpty()) {
            const AddressInfo &city = province.nodes.first();
            ids.cityId = city.id;
            ids.deepestNode = city;
            if (!city.nodes.isEmpty()) {
                ids.districtId = city.nodes.first().id;
                ids.deepestNode = city.nodes.first();
            }
        }
        result.append(std::move(ids));
    }
    return result;
}

Json AddressIds::toJson() const
{
    Json json = Json::object();
    json["provinceId"] = JsonFields::toJson(provinceId);
    json["cityId"] = JsonFields::toJson(cityId);
    json["districtId"] = JsonFields::toJson(districtId);
    return json;
}
