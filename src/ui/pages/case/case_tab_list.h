#pragma once

#include "model/entity/case_status.h"

#include <QString>

#include <functional>

// What the case tab hands a status list: its tab, whether the kind is
// execution, what to run after cases were accepted, and its search box
// (read through a getter; cleared without rebuilding the tab).
struct CaseTabListHost
{
    CaseStatus caseStatus = CaseStatus::pending;
    bool isExecution = false;
    std::function<void()> onReceived;
    std::function<QString()> getKeyword;
    std::function<void()> clearKeyword;
};

// A list shown by the case tab, made when it comes into view and discarded
// when it leaves. The tab calls hostRebuilt when it rebuilds with the list on
// show (a search submitted, the cases tab shown again, another organisation);
// a list that loads only when made ignores it.
class CaseTabList
{
public:
    virtual ~CaseTabList() = default;
    virtual void hostRebuilt() = 0;
};
