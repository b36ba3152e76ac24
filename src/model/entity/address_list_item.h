#pragma once

#include "model/entity/company.h"

#include <QList>
#include <QString>

#include <optional>

// One member of an organisation.
struct Emp
{
    QString employeeName;
    QString id;
    QString role; // "-1" super administrator, "0" administrator, "1" member
    QString mobile;
    QString status;
    std::optional<QString> headImgUrl;
    QString ecId; // the membership, sent by remove, leave and the administrator switch
    std::optional<QString> isHideMobile;
    QString orderReceivingStatus = QStringLiteral("1");
    bool isQualificationCertification = false;
    bool isRealNameAuthentication = false;
    QString description;
    // The signed-in user's own role in this member's organisation; not on the
    // member's wire form, set from the enclosing address-book item.
    std::optional<QString> viewerRole;

    static Emp fromJson(const Json &json);
    Json toJson() const;
};

// One organisation of the signed-in user as the address book lists it.
struct AddressListItem
{
    std::optional<QString> companyId;
    std::optional<QString> role; // the signed-in user's role there
    std::optional<QString> businessType;
    std::optional<QString> status;
    qint64 totalNewEmployee = 0;
    Company company;
    QList<Emp> empList;

    // "company" must be an object; each member gets this item's role.
    static AddressListItem fromJson(const Json &json);
    Json toJson() const;
};
