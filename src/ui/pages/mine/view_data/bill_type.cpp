/*
 * Turns a bill type into the code text for requests.
 */
#include "ui/pages/mine/view_data/bill_type.h"

QString billTypeCode(BillType type)
{
    return type == BillType::court ? QStringLiteral("1") : QStringLiteral("2");
}
