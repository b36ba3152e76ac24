#pragma once

#include "util/json_transform_util.h"

#include <QList>
#include <QString>

// One member in an organisation's ranking of bills.
struct OrganBillRankItem
{
    QString employeeName;
    QString headImgUrl;
    double totalAmount = 0.0;

    static OrganBillRankItem fromJson(const Json &json);
};

// One organisation in the ranking; its members in rank order.
struct OrganBillRankInfo
{
    QString companyName;
    QList<OrganBillRankItem> list;
    bool isExpanded = false; // page state, not on the wire

    static OrganBillRankInfo fromJson(const Json &json);
    // An empty object.
    Json toJson() const;
};
