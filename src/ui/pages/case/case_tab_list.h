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

// A list shown by the case tab, kept for the tab's life. The tab calls
// hostRebuilt when it rebuilds with the list on show (a search submitted,
// the cases tab shown again, another organisation); a list that loads only
// when it comes into view ignores it. shownAgain runs when the list comes
// back into view (another status tab or kind before), which reloads it as
// a newly made list would load.
class CaseTabList
{
public:
    virtual ~CaseTabList() = default;
    virtual void hostRebuilt() = 0;
    virtual void shownAgain() { hostRebuilt(); }
};
