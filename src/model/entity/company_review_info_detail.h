/*
 * Holds a creation application as it was read, with codes left as texts. A table in
 * company_review_info_detail.cpp binds the text members to their JSON keys, so renaming or
 * retyping one means changing that table too. CompanyInfo::fromCompanyReviewInfo copies part of
 * the members to prefill a resubmission.
 */
#pragma once

#include "model/entity/common_annex.h"
#include "model/entity/company_review_status.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// An organisation creation application as the service keeps and returns it.
// Most fields are carried unread.
struct CompanyReviewInfoDetail
{
    std::optional<QString> id;
    std::optional<QString> socialCreditCode;
    std::optional<QString> companyName;
    std::optional<QString> nickName;
    std::optional<QString> address;
    std::optional<QString> contact;
    std::optional<QString> telephone;
    std::optional<QString> applyPerson;
    std::optional<QString> applyTime;
    std::optional<QString> reviewTime;
    std::optional<QString> cancelTime;
    std::optional<QString> status; // a CompanyReviewStatus code
    std::optional<QString> areaServiceCode;
    // "1" becomes mediation and "2" law firm in CompanyInfo::fromCompanyReviewInfo; another code
    // gives no kind there.
    std::optional<QString> businessType;
    // Not optional, unlike the texts, so a limit of 0 cannot be told from one never set.
    qint64 personLimit = 0;
    std::optional<QString> isHideMobile;
    std::optional<QString> areaIds;
    std::optional<QString> serviceAreas;
    std::optional<QString> serviceAreasName;
    std::optional<QString> companyDescription;
    std::optional<QString> refuseReason;
    std::optional<QString> chargeDuty;
    std::optional<QString> companyNature;
    std::optional<QString> createUserId;
    std::optional<QString> createUserName;
    std::optional<QString> createTime;
    std::optional<QString> modifyTime;
    std::optional<QString> adminType; // "2" the creator is the super administrator, "1" the legal representative
    std::optional<QString> corporateName;
    std::optional<QString> corporatePhone;
    std::optional<QString> corporateIdCard;
    std::optional<QString> corporateIdCardExpireDate;
    std::optional<QString> adminName;
    std::optional<QString> adminPhone;
    std::optional<QString> adminIdCard;
    std::optional<QString> adminIdCardExpireDate;
    std::optional<QString> recordFlag;
    std::optional<QString> applyPersonMobile;
    std::optional<QString> applyPersonName;
    // A text here, while CompanyInfo has a bool of the same name, which a prefill sets to true
    // without reading this one.
    std::optional<QString> reSubmit;
    std::optional<QString> todoEdit;
    QList<CommonAnnex> todoCompanyAnnexList;
    // The elements as they arrived; a list, shared and never changed.
    std::shared_ptr<const Json> areaEntityList;

    static CompanyReviewInfoDetail fromJson(const Json &json);
    // Worked out from status on each call, so it follows a later change of that field.
    std::optional<CompanyReviewStatus> reviewStatus() const { return getCompanyReviewStatus(status); }
};
