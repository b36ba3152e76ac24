// The litigation area: step reports of the litigation and enforcement
// workflow, the open workflow tasks, the judgment amount, and the review
// of step reports.
#include "demo_world.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::litigation {

struct State
{
    Json reviews = Json::array();
    Json reports = Json::array(); // the step reports received, newest last
};

Json review(const char *id, const char *caseId, const char *stage, const char *status, const char *debtor)
{
    return Json { { "id", id }, { "caseId", caseId }, { "caseStage", stage }, { "reviewStatus", status },
        { "reviewExplain", nullptr }, { "reviewTime", nullptr }, { "reviewerId", nullptr }, { "reviewerName", nullptr },
        { "createTime", "2026-12-09 16:20:00" }, { "taskId", "t-1" }, { "debtorName", debtor },
        { "lawyerName", "林澄" }, { "waitingTime", nullptr }, { "caseManager", "陈律" }, { "judgmentResult", nullptr },
        { "litigationEntity", nullptr }, { "caseExecutionEntity", nullptr }, { "repaymentInfoEntity", nullptr },
        { "disposalMode", "0" } };
}

std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    state->reviews = Json::array({ review("rv-1", "c-1001", "412", "0", "张某"),
        review("rv-2", "c-1002", "420", "1", "李某"), review("rv-3", "c-1003", "411", "2", "王某") });
    return state;
}

} // namespace standin::litigation

namespace standin {

void addLitigationRoutes(DemoRouter &router, DemoSession &)
{
    using namespace standin::litigation;
    auto state = initialState();
    const Route report = [state](const DemoRequest &request) {
        state->reports.push_back(Json { { "path", text(request.path()) }, { "body", request.body() } });
        return ok(nullptr);
    };
    for (const char *step : { "caseReceived", "preMediate", "trialSessionsNotice", "trialSessions", "judgment",
             "validCertificate", "dismissSuit", "lawsuitRejected", "nolleProsequi", "judgeExecution",
             "reconciliation", "registrationAnnouncementFee", "cancelReview" })
        router.on(QStringLiteral("/order-service/litigation/") + QLatin1String(step), report);
    for (const char *step : { "executionCase", "refuseExecute", "executionEnd", "executionRepayment" })
        router.on(QStringLiteral("/order-service/assetExecution/") + QLatin1String(step), report);

    router.on(QStringLiteral("/order-service/caseInfoI/getUserTaskList"), [](const DemoRequest &) {
        return ok(Json::array({ Json { { "taskId", "t-1" }, { "taskName", "开庭通知" },
                                    { "taskDefinitionKey", "trialSessionsNotice" } },
            Json { { "taskId", "t-2" }, { "taskName", "撤诉" }, { "taskDefinitionKey", "nolleProsequi" } } }));
    });
    router.onPrefix(QStringLiteral("/order-service/litigation/getJudgmentAmount/"),
        [](const DemoRequest &) { return ok(12800.5); });

    router.on(QStringLiteral("/order-service/caseReviewRecord/search/findPage"), [state](const DemoRequest &request) {
        const QString status = request.criterion("reviewStatus");
        Json rows = Json::array();
        for (const Json &one : state->reviews) {
            if (status.isEmpty() || one["reviewStatus"] == status.toStdString())
                rows.push_back(one);
        }
        return ok(pageOf(rows, request));
    });
    router.onPrefix(QStringLiteral("/order-service/caseReviewRecord/findById/"), [state](const DemoRequest &request) {
        for (const Json &one : state->reviews) {
            if (one["id"] == request.tailAt(0).toStdString())
                return ok(one);
        }
        return refused(QStringLiteral("审核记录不存在"));
    });
}

} // namespace standin
