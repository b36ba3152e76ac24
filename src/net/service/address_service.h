#pragma once

#include "model/entity/address_info.h"
#include "model/entity/address_list_item.h"
#include "model/entity/company.h"
#include "model/entity/company_info.h"
#include "model/entity/company_join_review_info_detail.h"
#include "model/entity/company_review_info.h"
#include "model/entity/company_review_info_detail.h"
#include "model/entity/emp_apply_item.h"
#include "model/entity/organization_item.h"
#include "net/api/http_reply.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// Organisations and areas: the user's organisations and address book,
// members and roles, join and creation applications, the organisation
// search and editing, the area tree. Stateless; failures reach the caller.
class AddressService
{
public:
    // Organisations.
    [[nodiscard]] QCoro::Task<QList<Company>> getMyCompanyData();
    // Null data answers an empty list.
    [[nodiscard]] QCoro::Task<QList<OrganizationItem>> getOrganizationData(QString searchText, int pageNumber);
    // A none value is left out of the body; serviceAreasName goes with serviceAreas even when none.
    [[nodiscard]] QCoro::Task<Company> editOrganization(QString id, std::optional<QString> nickName = {},
        std::optional<QString> companyDescription = {}, std::optional<QString> serviceAreas = {},
        std::optional<QString> serviceAreasName = {});
    [[nodiscard]] QCoro::Task<Json> hidePhoneChange(QString companyId, bool hide);

    // Address book, members and the user's join applications.
    [[nodiscard]] QCoro::Task<QList<AddressListItem>> getAddressListData(int pageNumber);
    [[nodiscard]] QCoro::Task<QList<AddressListItem>> getAddressListSearchData(QString searchText, int pageNumber);
    [[nodiscard]] QCoro::Task<HttpReply> applyResign(QString ecId);
    // isAdmin goes out as "0" when the member is an administrator now (the right is taken away), else "1".
    [[nodiscard]] QCoro::Task<HttpReply> setAdmin(QString ecId, bool isAdmin);
    [[nodiscard]] QCoro::Task<Json> getApplyNum(QString companyId);
    [[nodiscard]] QCoro::Task<QList<EmpApplyItem>> getNewApplyData(QString companyId);
    [[nodiscard]] QCoro::Task<CompanyJoinReviewInfoDetail> getCompanyJoinReviewDetail(QString id);
    [[nodiscard]] QCoro::Task<QList<CompanyReviewInfo>> getApplyJoinRecord();

    // Join requests; approveStatus "1" accept, "2" refuse.
    [[nodiscard]] QCoro::Task<Json> applyJoinCompany(QString companyId);
    [[nodiscard]] QCoro::Task<void> handleApply(QString id, QString approveStatus, QString approveRemark);
    [[nodiscard]] QCoro::Task<Json> cancelApplyJoinCompany(QString id);

    // Creation applications and organisation details.
    [[nodiscard]] QCoro::Task<Company> getCompanyInfo(QString companyId);
    // The raw data: true when the registration number is taken.
    [[nodiscard]] QCoro::Task<Json> checkCompanyIsCreated(QString registrationNumber);
    [[nodiscard]] QCoro::Task<Json> createOrganization(CompanyInfo company);
    // None unless data is an object (no application under review).
    [[nodiscard]] QCoro::Task<std::optional<CompanyReviewInfoDetail>> getCompanyCreateRecordUnderReview();
    [[nodiscard]] QCoro::Task<CompanyReviewInfoDetail> getCompanyReviewDetail(QString id);
    [[nodiscard]] QCoro::Task<QList<CompanyReviewInfo>> getCreateRecord();
    [[nodiscard]] QCoro::Task<Json> cancelCreateCompany(QString id);

    // Areas.
    [[nodiscard]] QCoro::Task<QList<AddressInfo>> getAddressData();
    // The areas recorded for the signed-in user.
    [[nodiscard]] QCoro::Task<QList<AddressInfo>> getOwnArea();
};

AddressService &addressService();
