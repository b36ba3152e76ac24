#pragma once

#include "model/entity/organization_item.h"

#include <QCoro/QCoroTask>
#include <QList>

// The organisation search that works without a signed-in user (registration).
class OpenService
{
public:
    // Null data answers an empty list.
    [[nodiscard]] QCoro::Task<QList<OrganizationItem>> getOrganizationDataWithOutLogin(
        QString companyCondition, int pageNumber);
};

OpenService &openService();
