/*
 * Reads the organisation ranking out of a service reply. The outer reader passes the "list" member
 * on with OrganBillRankItem as the element type. The page's isExpanded flag is never read and so
 * starts false.
 */
#include "model/entity/organ_bill_rank_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

OrganBillRankItem OrganBillRankItem::fromJson(const Json &json)
{
    requireObject(json, "OrganBillRankItem");
    OrganBillRankItem item;
    // The id is checked but not stored; the item has no field for it.
    checkText(json, "id");
    item.employeeName = requiredText(json, "employeeName");
    item.headImgUrl = textOr(json, "headImgUrl");
    // Whatever arrives is taken by its text; no number there is 0.
    item.totalAmount = JsonTransformUtil::parseDouble(member(json, "totalAmount"));
    return item;
}

OrganBillRankInfo OrganBillRankInfo::fromJson(const Json &json)
{
    requireObject(json, "OrganBillRankInfo");
    OrganBillRankInfo info;
    checkText(json, "companyId");
    info.companyName = requiredText(json, "companyName");
    info.list = readList<OrganBillRankItem>(member(json, "list"));
    return info;
}

Json OrganBillRankInfo::toJson() const
{
    return Json::object();
}
