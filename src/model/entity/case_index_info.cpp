/*
 * Produces a row of the monthly declaration, either blank through create or from the service
 * through fromJson. A blank row is editable at once, while for a row that is read the service
 * decides.
 */
#include "model/entity/case_index_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

// The month is stored without a range check, so callers must pass 1 to 12. The id stays empty,
// which marks the row as unsaved, and both counts stay 0.
CaseIndexInfo CaseIndexInfo::create(qint64 reportYear, qint64 reportMonth)
{
    CaseIndexInfo info;
    info.reportYear = reportYear;
    info.reportMonth = reportMonth;
    info.editable = true;
    return info;
}

CaseIndexInfo CaseIndexInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseIndexInfo");
    CaseIndexInfo info;
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    info.id = text("id");
    info.provinceId = text("provinceId");
    info.province = text("province");
    info.cityId = text("cityId");
    info.city = text("city");
    info.countyId = text("countyId");
    info.county = text("county");
    info.reportYear = JsonTransformUtil::parseInt(member(json, "reportYear"));
    info.reportMonth = JsonTransformUtil::parseInt(member(json, "reportMonth"));
    info.reportNum = JsonTransformUtil::parseInt(member(json, "reportNum"));
    info.assignedNum = JsonTransformUtil::parseInt(member(json, "assignedNum"));
    // Tested but not kept: whether a row can be edited rests on "editable" alone.
    flagValue(member(json, "disabled"), "disabled");
    info.editable = flagValue(member(json, "editable"), "editable");
    info.createTime = text("createTime");
    return info;
}
