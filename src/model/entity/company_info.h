#pragma once

#include "model/entity/common_annex.h"
#include "model/entity/company.h"

#include <QList>
#include <QString>

#include <optional>

struct CompanyReviewInfoDetail;

// The request that applies for the creation of an organisation.
struct CompanyInfo
{
    std::optional<QString> socialCreditCode; // registration number
    std::optional<QString> companyName;
    std::optional<QString> nickName;
    std::optional<CompanyType> companyType;
    std::optional<QString> address;
    std::optional<QString> serviceAreasName; // joined by ","
    std::optional<QString> serviceAreas; // joined by ","
    std::optional<QString> corporateName;
    std::optional<QString> corporatePhone;
    std::optional<QString> corporateIdCard;
    std::optional<QString> corporateIdCardExpireDate;
    std::optional<QString> corporateSex;
    std::optional<QString> corporateAddress;
    std::optional<QString> corporateBirthday;
    // True: the signed-in creator becomes the super administrator; false: the
    // legal representative does.
    std::optional<bool> selectedCurrentCreator;
    std::optional<QString> adminName;
    std::optional<QString> adminIdCard;
    std::optional<QString> adminIdCardExpireDate;
    std::optional<QString> adminPhone;
    std::optional<QString> adminSex;
    std::optional<QString> adminAddress;
    std::optional<QString> adminBirthday;
    QList<CommonAnnex> todoCompanyAnnexList;
    bool reSubmit = false;

    // A resubmission prefilled from an earlier application.
    static CompanyInfo fromCompanyReviewInfo(const CompanyReviewInfoDetail &detail);
    // "1", "2", or "" without a kind.
    QString businessType() const;
    Json toJson() const;
};
