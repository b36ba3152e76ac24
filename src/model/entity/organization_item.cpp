/*
 * Reads one search hit from JSON; the id is required, while the name and business type stay
 * optional, so a missing value can be told from an empty text.
 */
#include "model/entity/organization_item.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

OrganizationItem OrganizationItem::fromJson(const Json &json)
{
    requireObject(json, "OrganizationItem");
    OrganizationItem item;
    item.id = requiredText(json, "id");
    item.businessType = text(json, "businessType");
    item.companyName = text(json, "companyName");
    return item;
}
