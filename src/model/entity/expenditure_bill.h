#pragma once

#include "model/entity/bill_annex_info.h"

#include <QList>
#include <QString>

// One bill: a fee owed for a case, to be cashed out or paid.
struct ExpenditureBill
{
    QString id = QStringLiteral("1");
    QString caseId;
    QString debtorName;
    QString billType; // "1" court fees, "2" agent fees
    QString subBillType;
    QString costCode; // the litigation status code the fee belongs to
    QString costName;
    double payableAmount = 0.0; // yuan
    QList<BillAnnexInfo> billAnnexList; // arrives under "areaIdAndName"
    bool isChecked = false; // ticked on the cash-out page; not on the wire

    static ExpenditureBill fromJson(const Json &json);
};
