#pragma once

#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// One node of the area tree (province, city, district); also the model of the
// area selector, which marks and expands nodes in place.
struct AddressInfo
{
    // Replies nest three levels; deeper input is refused so that it cannot
    // exhaust the stack.
    static constexpr int maxDepth = 32;

    std::optional<QString> id;
    std::optional<QString> text;
    QList<AddressInfo> nodes;
    bool isSelect = false;
    bool expanded = false; // selector state, never on the wire

    AddressInfo() = default;
    AddressInfo(
        std::optional<QString> id, std::optional<QString> text, QList<AddressInfo> nodes = {}, bool isSelect = false);

    // Throws JsonReadError on a tree deeper than maxDepth levels.
    static AddressInfo fromJson(const Json &json);
    Json toJson() const;

private:
    static AddressInfo fromJson(const Json &json, int depth);
};

// One chosen service area as the three ids a profile update sends.
struct AddressIds
{
    std::optional<QString> provinceId;
    std::optional<QString> cityId; // null when the province was taken alone
    std::optional<QString> districtId; // null when the city was taken alone
    AddressInfo deepestNode; // never written

    // One triple per selected province, following the first child down.
    static QList<AddressIds> build(const QList<AddressInfo> &nodes);
    Json toJson() const;
};
