/*
 * Sends the organisation, membership, application and area requests to the user service and reads
 * the replies into entities. A method builds a query or a JSON body with the helpers below, awaits
 * the shared API client and passes the reply's data to a reader that suits its shape: object, list
 * or page. Some methods hand back the raw data or the whole reply instead. Arguments are taken by
 * value, since a coroutine may still need them after the caller's own variables are gone.
 */
#include "net/service/address_service.h"

#include "config/build_config.h"
#include "model/entity/company_review_status.h"
#include "net/api/api_client.h"
#include "net/api/header_interceptor.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using JsonFields::toJson;
using namespace ServiceReading;

namespace {

// path("companyI", "companyEditApp") gives "/user-service/companyI/companyEditApp". An endpoint
// that ends in "/" expects the caller to append an id through pathSegment.
QString path(const char *family, const char *endpoint)
{
    return QStringLiteral("/user-service/") + QLatin1String(family) + u'/' + QLatin1String(endpoint);
}

Json businessTypeBody()
{
    Json body = Json::object();
    body["clientBusinessType"] = toJson(buildConfig().clientBusinessType);
    return body;
}

// Used by both the plain address list and its search, so the two requests differ only in the value
// of searchName.
Json addressListExample(const QString &searchName)
{
    Json example = businessTypeBody();
    example["searchName"] = toJson(searchName);
    return example;
}

HttpQuery oneParameter(const char *name, const QString &value)
{
    HttpQuery query;
    query.append({ QString::fromLatin1(name), value });
    return query;
}

// Both withdrawals, of a join application and of a creation application, send their new status
// through this query.
HttpQuery statusQuery(const QString &id, CompanyReviewStatus status)
{
    HttpQuery query;
    query.append({ QStringLiteral("id"), id });
    query.append({ QStringLiteral("status"), companyReviewStatusCode(status) });
    return query;
}

} // namespace

QCoro::Task<QList<Company>> AddressService::getMyCompanyData()
{
    const auto reply = co_await apiClient().get(path("companyI", "getLoginUserFirmAndMediationOrg"));
    co_return list<Company>(reply.data());
}

QCoro::Task<QList<OrganizationItem>> AddressService::getOrganizationData(QString searchText, int pageNumber)
{
    Json example = businessTypeBody();
    example["companyCondition"] = toJson(searchText);
    const auto reply = co_await apiClient().postJson(
        path("companyI", "searchInfoPageByCondition"), pageBody(pageNumber, std::move(example)));
    // Null data is answered here, before the page reader sees it; the two address list methods
    // have no such step and pass their data straight on.
    if (reply.data().is_null())
        co_return QList<OrganizationItem>();
    co_return pageDirect<OrganizationItem>(reply.data());
}

QCoro::Task<Company> AddressService::editOrganization(QString id, std::optional<QString> nickName,
    std::optional<QString> companyDescription, std::optional<QString> serviceAreas,
    std::optional<QString> serviceAreasName)
{
    Json body = Json::object();
    body["id"] = toJson(id);
    // A key that is missing and a key with an empty value are different requests: with only
    // nickName given, the body holds id and nickName and nothing else.
    if (nickName)
        body["nickName"] = toJson(nickName);
    // Both keys hang on serviceAreas alone. A serviceAreasName passed without serviceAreas is
    // dropped, so a caller changing the areas has to pass the two together.
    if (serviceAreas) {
        body["serviceAreas"] = toJson(serviceAreas);
        body["serviceAreasName"] = toJson(serviceAreasName);
    }
    if (companyDescription)
        body["companyDescription"] = toJson(companyDescription);
    const auto reply = co_await apiClient().postJson(path("companyI", "companyEditApp"), std::move(body));
    co_return object<Company>(reply.data());
}

QCoro::Task<Json> AddressService::hidePhoneChange(QString companyId, bool hide)
{
    HttpQuery query;
    // Here "1" stands for true, the reverse of what setAdmin sends for its flag.
    query.append({ QStringLiteral("isHideMobile"), hide ? QStringLiteral("1") : QStringLiteral("0") });
    query.append({ QStringLiteral("companyId"), companyId });
    const auto reply = co_await apiClient().post(path("companyI", "updateIsHideMobile"), query);
    co_return reply.data();
}

QCoro::Task<QList<AddressListItem>> AddressService::getAddressListData(int pageNumber)
{
    // Same endpoint as the search, with an empty name in place of the search text.
    const auto reply = co_await apiClient().postJson(
        path("employeeAppI", "getNormalEmployeeCompanyList"), pageBody(pageNumber, addressListExample(QString())));
    co_return pageDirect<AddressListItem>(reply.data());
}

QCoro::Task<QList<AddressListItem>> AddressService::getAddressListSearchData(QString searchText, int pageNumber)
{
    const auto reply = co_await apiClient().postJson(
        path("employeeAppI", "getNormalEmployeeCompanyList"), pageBody(pageNumber, addressListExample(searchText)));
    co_return pageDirect<AddressListItem>(reply.data());
}

QCoro::Task<HttpReply> AddressService::applyResign(QString ecId)
{
    // The caller gets the whole reply, not just its data, as it does from setAdmin.
    co_return co_await apiClient().post(path("employeeAppI", "leaveAndDelete"), oneParameter("ecId", ecId));
}

QCoro::Task<HttpReply> AddressService::setAdmin(QString ecId, bool isAdmin)
{
    HttpQuery query;
    query.append({ QStringLiteral("ecId"), ecId });
    // The argument is the member's present state, not the wanted one: passing true for an
    // administrator sends "0". Turning this round would grant the right where it should be taken
    // away.
    query.append({ QStringLiteral("isAdmin"), isAdmin ? QStringLiteral("0") : QStringLiteral("1") });
    co_return co_await apiClient().post(path("employeeAppI", "setAdmin"), query);
}

QCoro::Task<Json> AddressService::getApplyNum(QString companyId)
{
    const auto reply
        = co_await apiClient().post(path("employeeAppI", "countNewEmployee"), oneParameter("companyId", companyId));
    co_return reply.data();
}

QCoro::Task<QList<EmpApplyItem>> AddressService::getNewApplyData(QString companyId)
{
    const auto reply
        = co_await apiClient().post(path("employeeAppI", "getTodoEmpByComId"), oneParameter("companyId", companyId));
    co_return strictList<EmpApplyItem>(reply.data());
}

QCoro::Task<CompanyJoinReviewInfoDetail> AddressService::getCompanyJoinReviewDetail(QString id)
{
    // The id becomes part of the path rather than a query parameter, so it goes through
    // pathSegment first.
    const auto reply = co_await apiClient().get(path("employeeAppI", "getById/") + pathSegment(id));
    co_return object<CompanyJoinReviewInfoDetail>(reply.data());
}

QCoro::Task<QList<CompanyReviewInfo>> AddressService::getApplyJoinRecord()
{
    const auto reply = co_await apiClient().postJson(
        path("employeeAppI", "searchSelfAllApplyEmployeeCompanyList"), businessTypeBody());
    co_return list<CompanyReviewInfo>(reply.data());
}

QCoro::Task<Json> AddressService::applyJoinCompany(QString companyId)
{
    const auto reply
        = co_await apiClient().post(path("todoEmployeeAppI", "saveApplyInfo"), oneParameter("companyId", companyId));
    co_return reply.data();
}

QCoro::Task<void> AddressService::handleApply(QString id, QString approveStatus, QString approveRemark)
{
    // All three parameters are sent whatever the decision, so approveRemark is in the query on
    // acceptance as well.
    HttpQuery query;
    query.append({ QStringLiteral("id"), id });
    query.append({ QStringLiteral("approveStatus"), approveStatus });
    query.append({ QStringLiteral("approveRemark"), approveRemark });
    const auto reply = co_await apiClient().post(path("todoEmployeeAppI", "todoApproveEmployee"), query);
    // The task carries no value. It is still awaited, so that it finishes after the reply has come
    // and a failed request reaches the caller.
    Q_UNUSED(reply)
}

QCoro::Task<Json> AddressService::cancelApplyJoinCompany(QString id)
{
    const auto reply = co_await apiClient().post(
        path("todoemployeeI", "updateStatus"), statusQuery(id, CompanyReviewStatus::revoked));
    co_return reply.data();
}

QCoro::Task<Company> AddressService::getCompanyInfo(QString companyId)
{
    const auto reply = co_await apiClient().post(
        path("todoCompany", "searchCreateCompanyInfoById"), oneParameter("companyId", companyId));
    co_return object<Company>(reply.data());
}

QCoro::Task<Json> AddressService::checkCompanyIsCreated(QString registrationNumber)
{
    const auto reply
        = co_await apiClient().get(path("todoCompany", "checkDuplicate/") + pathSegment(registrationNumber));
    co_return reply.data();
}

QCoro::Task<Json> AddressService::createOrganization(CompanyInfo company)
{
    const auto reply = co_await apiClient().postJson(path("todoCompany", "saveInfo"), company.toJson());
    co_return reply.data();
}

QCoro::Task<std::optional<CompanyReviewInfoDetail>> AddressService::getCompanyCreateRecordUnderReview()
{
    const auto reply = co_await apiClient().get(path("todoCompany", "getTodoCompanyByPhone"));
    // Tested before reading because having no application is a normal answer here: null, a list or
    // plain text all give none. getCompanyReviewDetail, which asks for one known id, has no such
    // way out.
    if (!reply.data().is_object())
        co_return std::nullopt;
    co_return CompanyReviewInfoDetail::fromJson(reply.data());
}

QCoro::Task<CompanyReviewInfoDetail> AddressService::getCompanyReviewDetail(QString id)
{
    const auto reply = co_await apiClient().get(path("todoCompany", "findById/") + pathSegment(id));
    co_return object<CompanyReviewInfoDetail>(reply.data());
}

QCoro::Task<QList<CompanyReviewInfo>> AddressService::getCreateRecord()
{
    // The body carries only the business type; no user id is sent, and there is no page number, so
    // the reply is read as a plain list.
    const auto reply
        = co_await apiClient().postJson(path("todoCompany", "searchSelfAllCreateCompanyList"), businessTypeBody());
    co_return list<CompanyReviewInfo>(reply.data());
}

QCoro::Task<Json> AddressService::cancelCreateCompany(QString id)
{
    // Withdrawing a creation application sends the status cancelled, while withdrawing a join
    // application sends revoked. The two are not interchangeable in this code.
    const auto reply = co_await apiClient().post(
        path("todoCompany", "updateStatus"), statusQuery(id, CompanyReviewStatus::cancelled));
    co_return reply.data();
}

QCoro::Task<QList<AddressInfo>> AddressService::getAddressData()
{
    const auto reply = co_await apiClient().get(path("area", "getAreaTree"));
    co_return strictList<AddressInfo>(reply.data());
}

QCoro::Task<QList<AddressInfo>> AddressService::getOwnArea()
{
    // The id is not an argument: it is read from HeaderInterceptor when the request is built, so
    // the answer follows the user known at that moment.
    const auto reply
        = co_await apiClient().get(path("area", "findAreaByEmployeeId/") + pathSegment(HeaderInterceptor::userId()));
    co_return list<AddressInfo>(reply.data());
}

// One instance, made on first use and kept until the process exits, so a suspended request never
// outlives the object it was called on.
AddressService &addressService()
{
    static AddressService instance;
    return instance;
}
