/*
 * Reads and writes the address book: an organisation with its company and its members.
 * AddressListItem::fromJson builds the members through Emp::fromJson and then hands its own role
 * down to them, since a member's JSON does not hold it. Writing goes the same way in reverse and
 * leaves that copied role out.
 */
#include "model/entity/address_list_item.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

namespace {

// True exactly for the text "1"; any other value, of any type, is false.
bool isOneText(const Json &value)
{
    // The type test has to come first, because get_ref throws when the value is not a string. The
    // number 1 and the literal true therefore both give false.
    return value.is_string() && value.get_ref<const std::string &>() == "1";
}

} // namespace

Emp Emp::fromJson(const Json &json)
{
    requireObject(json, "Emp");
    Emp emp;
    emp.employeeName = requiredText(json, "employeeName");
    emp.id = requiredText(json, "id");
    emp.role = requiredText(json, "role");
    emp.mobile = requiredText(json, "mobile");
    emp.status = requiredText(json, "status");
    emp.headImgUrl = text(json, "headImgUrl");
    emp.ecId = requiredText(json, "ecId");
    emp.isHideMobile = text(json, "isHideMobile");
    // The fallback "1" repeats the default in the struct; change both together so that a
    // default-built Emp and one read from JSON agree.
    emp.orderReceivingStatus = textOr(json, "orderReceivingStatus", QStringLiteral("1"));
    emp.isQualificationCertification = isOneText(member(json, "isQualificationCertification"));
    emp.isRealNameAuthentication = isOneText(member(json, "isRealNameAuthentication"));
    emp.description = textOr(json, "description");
    return emp;
}

Json Emp::toJson() const
{
    // Neither description nor viewerRole is written, so an Emp read back from this object lacks
    // both.
    Json json = Json::object();
    json["employeeName"] = JsonFields::toJson(employeeName);
    json["id"] = JsonFields::toJson(id);
    json["role"] = JsonFields::toJson(role);
    json["mobile"] = JsonFields::toJson(mobile);
    json["status"] = JsonFields::toJson(status);
    json["headImgUrl"] = JsonFields::toJson(headImgUrl);
    json["ecId"] = JsonFields::toJson(ecId);
    json["orderReceivingStatus"] = JsonFields::toJson(orderReceivingStatus);
    json["isQualificationCertification"] = isQualificationCertification;
    json["isRealNameAuthentication"] = isRealNameAuthentication;
    json["isHideMobile"] = JsonFields::toJson(isHideMobile);
    return json;
}

AddressListItem AddressListItem::fromJson(const Json &json)
{
    requireObject(json, "AddressListItem");
    AddressListItem item;
    item.companyId = text(json, "companyId");
    item.role = text(json, "role");
    item.businessType = text(json, "businessType");
    item.status = text(json, "status");
    item.totalNewEmployee = JsonTransformUtil::parseInt(member(json, "totalNewEmployee"));
    item.company = Company::fromJson(requireObject(member(json, "company"), "company"));
    item.empList = readList<Emp>(member(json, "empList"));
    // Runs after both the role and the list have been read. The role is copied into each member,
    // so a later change to item.role does not reach them; an item without a role leaves viewerRole
    // empty.
    for (auto &emp : item.empList)
        emp.viewerRole = item.role;
    return item;
}

Json AddressListItem::toJson() const
{
    Json members = Json::array();
    for (const auto &emp : empList)
        members.push_back(emp.toJson());
    Json json = Json::object();
    json["companyId"] = JsonFields::toJson(companyId);
    json["role"] = JsonFields::toJson(role);
    json["businessType"] = JsonFields::toJson(businessType);
    json["status"] = JsonFields::toJson(status);
    json["empList"] = std::move(members);
    json["totalNewEmployee"] = totalNewEmployee;
    json["company"] = company.toJson();
    return json;
}
