/*
 * Searches organisations by a text condition, one page at a time, narrowed to the client business
 * type taken from the build configuration.
 */
#include "net/service/open_service.h"

#include "config/build_config.h"
#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

QCoro::Task<QList<OrganizationItem>> OpenService::getOrganizationDataWithOutLogin(
    QString companyCondition, int pageNumber)
{
    Json example = Json::object();
    example["clientBusinessType"] = JsonFields::toJson(buildConfig().clientBusinessType);
    example["companyCondition"] = JsonFields::toJson(companyCondition);
    const auto reply
        = co_await apiClient().postJson(QStringLiteral("/open-api/companyInfo/searchInfoPageByConditionWithOutLogin"),
            ServiceReading::pageBody(pageNumber, std::move(example)));
    // Must come before pageDirect, which demands an object and would throw on null. Other data
    // that is no object still fails there.
    if (reply.data().is_null())
        co_return QList<OrganizationItem>();
    co_return ServiceReading::pageDirect<OrganizationItem>(reply.data());
}

OpenService &openService()
{
    static OpenService instance;
    return instance;
}
