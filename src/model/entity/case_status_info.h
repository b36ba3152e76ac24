#pragma once

#include "util/json_transform_util.h"

#include <QtGlobal>

// The case counters of an organisation. Every counter is strict: a JSON
// integer or null; anything else fails the read.
struct CaseStatusInfo
{
    qint64 beforeDisposal = 0;
    qint64 disposal = 0;
    qint64 afterDisposal = 0;
    qint64 caseSendStatus = 0;
    qint64 litigation411 = 0;
    qint64 litigation412 = 0;
    qint64 litigation420 = 0;
    qint64 litigation421 = 0;
    qint64 litigation431 = 0;
    qint64 litigation440 = 0;
    qint64 execution520 = 0;
    qint64 mediation = 0;
    qint64 litigation491 = 0;
    qint64 litigation494 = 0;
    qint64 litigation496 = 0;
    qint64 litigation492 = 0;
    qint64 litigation493 = 0;
    qint64 litigation495 = 0;
    qint64 execution593 = 0;
    qint64 execution592 = 0;
    qint64 caseSendStatus290 = 0;
    qint64 execution591 = 0;
    qint64 execution500 = 0;

    static CaseStatusInfo fromJson(const Json &json);
};
