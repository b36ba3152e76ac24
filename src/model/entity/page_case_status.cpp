/*
 * Turns the flat case counters into the three-branch tree of the home page. Each branch gets a
 * fixed label, its own total and a list of leaves; all leaves but one take their label from a
 * litigation status through leaf().
 */
#include "model/entity/page_case_status.h"

#include "model/entity/case_litigation_status.h"

#include <nlohmann/json.hpp>

namespace {

// The caller picks the counter, so the status and the field must be paired correctly at every
// call.
PageCaseStatus leaf(LitigationStatus status, qint64 count)
{
    return { LitigationStatusExtension::disPlayDesc(status), count, {} };
}

} // namespace

PageCaseStatusInfo convertPageCaseStatus(const std::optional<CaseStatusInfo> &statusInfo)
{
    // An empty object put through the normal reader stands in for missing counters, so the code
    // below needs no null case and the tree has the same nodes either way.
    const CaseStatusInfo info = statusInfo ? *statusInfo : CaseStatusInfo::fromJson(Json::object());
    using S = LitigationStatus;
    PageCaseStatusInfo tree;
    tree.pending = { QStringLiteral("待处置"), info.beforeDisposal, {} };
    tree.pending.children = { { QStringLiteral("待接单"), info.caseSendStatus, {} } };
    // The total comes from its own field: with disposal at 7 and the leaves below adding up to 5,
    // the branch still shows 7.
    tree.process = { QStringLiteral("处置中"), info.disposal, {} };
    tree.process.children = {
        leaf(S::pending, info.caseSendStatus290),
        leaf(S::mediateFirst, info.litigation411),
        leaf(S::register_, info.litigation412),
        leaf(S::noticeOfCourtOpening, info.litigation420),
        leaf(S::inCourt, info.litigation421),
        leaf(S::win, info.litigation431),
        leaf(S::judgmentTakesEffect, info.litigation440),
        leaf(S::executeCase, info.execution520),
        leaf(S::executePending, info.execution500),
    };
    tree.completed = { QStringLiteral("已完成"), info.afterDisposal, {} };
    tree.completed.children = {
        leaf(S::compromise, info.mediation),
        leaf(S::withdrawalOfRepayment, info.litigation494),
        leaf(S::executionOfJudgment, info.litigation496),
        leaf(S::executionRepayment, info.execution593),
        leaf(S::disagreeToRegister, info.litigation491),
        leaf(S::lawsuitRejected, info.litigation492),
        leaf(S::withdrawalOfNonRepayment, info.litigation493),
        leaf(S::failed, info.litigation495),
        leaf(S::notExecuteCase, info.execution591),
        leaf(S::executionEnd, info.execution592),
    };
    return tree;
}
