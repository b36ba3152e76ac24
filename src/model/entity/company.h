#pragma once

#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// The kind of an organisation; its business type code travels as text.
enum class CompanyType {
    mediation, // "1"
    lawFirm, // "2"
};

// One organisation (law firm or mediation organisation) as the user sees it.
struct Company
{
    QString id;
    std::optional<QString> companyName;
    std::optional<QString> nickName; // the short name
    std::optional<QString> serviceAreasName;
    std::optional<QString> socialCreditCode;
    std::optional<QString> companyDescription;
    std::optional<QString> isHideMobile; // "1" hides the members' phone numbers
    std::optional<QString> businessType; // "1" mediation, "2" law firm
    qint64 totalPeople = 0;
    std::optional<QString> corporateName;
    std::optional<QString> corporatePhone;
    std::optional<QString> corporateIdCard;
    std::optional<QString> corporateIdCardExpireDate;
    bool adminIsCreator = false;
    std::optional<QString> adminName;
    std::optional<QString> adminIdCard;
    std::optional<QString> adminIdCardExpireDate;

    static Company fromJson(const Json &json);
    // Only "id", "companyName", "nickName" and "businessType": the stored
    // organisation list keeps this form.
    Json toJson() const;
    std::optional<CompanyType> companyType() const;
    bool isMediationType() const;

    // Two companies are equal when their JSON forms are: fields beyond the
    // four written ones do not count.
    bool operator==(const Company &other) const;
};

namespace CompanyExtension {
// True only for a present company of the mediation kind.
bool isMediationType(const Company *company);
bool isMediationType(const std::optional<Company> &company);
} // namespace CompanyExtension
