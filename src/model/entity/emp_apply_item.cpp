/*
 * Reads a join request from one object; each of its five texts may be missing or null, but another
 * type fails the read.
 */
#include "model/entity/emp_apply_item.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

EmpApplyItem EmpApplyItem::fromJson(const Json &json)
{
    requireObject(json, "EmpApplyItem");
    EmpApplyItem item;
    item.id = text(json, "id");
    item.headImg = text(json, "headImg");
    item.employeeId = text(json, "employeeId");
    item.employeeName = text(json, "employeeName");
    item.mobile = text(json, "mobile");
    return item;
}
