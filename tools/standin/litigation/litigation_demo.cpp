// The litigation area: step reports of the litigation and enforcement
// workflow, the open workflow tasks, the judgment amount, and the review
// of step reports.
#include "demo_world.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace standin::litigation {

struct State
{
    Json reviews = Json::array();
    Json reports = Json::array(); // the step reports received, newest last
};

Json file(const char *id, const char *name, const char *suffix)
{
    return Json { { "id", id }, { "fileName", name }, { "fileSuffix", suffix }, { "fileUrl", nullptr },
        { "fileSize", 20480 }, { "createTime", "2026-12-08 09:00:00" } };
}

Json review(const char *id, const char *caseId, const char *stage, const char *status, const char *debtor,
    const char *disposalMode)
{
    const bool decided = std::string(status) != "0";
    return Json { { "id", id }, { "caseId", caseId }, { "caseStage", stage }, { "reviewStatus", status },
        { "reviewExplain", std::string(status) == "2" ? Json("立案号与受理通知书不一致，请核对后重新提交。") : Json() },
        { "reviewTime", decided ? Json("2026-12-10 11:30:00") : Json() }, { "reviewerId", nullptr },
        { "reviewerName", nullptr }, { "createTime", "2026-12-09 16:20:00" }, { "taskId", "t-1" },
        { "debtorName", debtor }, { "lawyerName", "林澄" }, { "waitingTime", nullptr }, { "caseManager", "陈律" },
        { "judgmentResult", "1" }, { "litigationEntity", nullptr }, { "caseExecutionEntity", nullptr },
        { "repaymentInfoEntity", nullptr }, { "disposalMode", disposalMode } };
}

std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    Json registered = review("rv-1", "c-1001", "412", "0", "张某", "0");
    registered["litigationEntity"] = Json { { "caseLitigationNo", "(2026)浙0106民初1024号" },
        { "caseReceivingDate", "2026-12-05 00:00:00" }, { "courtFilingFee", 50 },
        { "fileIds", Json::array({ file("f-notice", "受理通知书", "pdf"), file("f-receipt", "立案费票据", "jpg") }) } };
    Json court = review("rv-2", "c-1002", "420", "1", "李某", "0");
    court["litigationEntity"] = Json { { "trialSessionsDate", "2026-12-20 09:30:00" },
        { "fileIds", Json::array({ file("f-summons", "开庭传票", "pdf") }) } };
    Json first = review("rv-3", "c-1003", "411", "2", "王某", "0");
    first["litigationEntity"] = Json { { "casePreNo", "诉前调字第88号" }, { "preMediateDate", "2026-12-01 00:00:00" } };
    Json withdrawn = review("rv-4", "c-1004", "494", "3", "赵某", "0");
    withdrawn["litigationEntity"] = Json { { "nolleProsequiDate", "2026-12-06 00:00:00" },
        { "fileIds", Json::array({ file("f-withdraw", "撤诉裁定", "pdf") }) } };
    withdrawn["repaymentInfoEntity"] = Json { { "agreedRepaymentAmount", 8000 },
        { "agreedRepaymentDate", "2027-01-15" }, { "repaymentMode", "2" }, { "instalmentCount", 6 } };
    Json executed = review("rv-5", "c-2001", "520", "0", "钱某", "1");
    executed["caseExecutionEntity"] = Json { { "caseExecutionNo", "(2026)浙0106执512号" },
        { "settlementDate", "2026-12-07 00:00:00" }, { "executionFilingFee", 120.5 },
        { "fileIds", Json::array({ file("f-exec", "执行立案受理通知书", "pdf") }) } };
    Json ended = review("rv-6", "c-2002", "592", "1", "孙某", "1");
    ended["caseExecutionEntity"] = Json { { "executionEndDate", "2026-12-08 00:00:00" }, { "fileIds", Json::array() } };
    state->reviews = Json::array({ registered, court, first, withdrawn, executed, ended });
    return state;
}

Json *findReview(State &state, const DemoRequest &request)
{
    for (Json &one : state.reviews) {
        if (one["caseId"] == request.criterion("caseId").toStdString()
            && one["caseStage"] == request.criterion("caseStage").toStdString())
            return &one;
    }
    return nullptr;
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
             "reconciliation", "registrationAnnouncementFee" })
        router.on(QStringLiteral("/order-service/litigation/") + QLatin1String(step), report);
    for (const char *step : { "executionCase", "refuseExecute", "executionEnd", "executionRepayment" })
        router.on(QStringLiteral("/order-service/assetExecution/") + QLatin1String(step), report);

    // The steps each demo case offers next (by its stage); a case not listed offers none.
    router.on(QStringLiteral("/order-service/caseInfoI/getUserTaskList"), [](const DemoRequest &request) {
        static const std::map<std::string, const char *> next { { "c-1003", "411" }, { "c-1101", "412,413" },
            { "c-1001", "420" }, { "c-1002", "421,430" }, { "c-1102", "440,498,494,496" }, { "c-2001", "520" },
            { "c-2002", "591,592,593" } };
        const auto found = next.find(request.queryOr(QStringLiteral("caseId")).toStdString());
        if (found == next.end())
            return ok(Json::array());
        return ok(Json::array({ Json { { "taskId", "t-" + found->first }, { "taskName", "案件办理" },
            { "taskDefinitionKey", found->second } } }));
    });
    router.onPrefix(QStringLiteral("/order-service/litigation/getJudgmentAmount/"),
        [](const DemoRequest &) { return ok(12800.5); });

    // A withdrawn step shows as cancelled from then on.
    router.on(QStringLiteral("/order-service/litigation/cancelReview"), [state](const DemoRequest &request) {
        Json *one = findReview(*state, request);
        if (!one || (*one)["reviewStatus"] != "0")
            return refused(QStringLiteral("该申请不在审核中"));
        (*one)["reviewStatus"] = "3";
        (*one)["reviewTime"] = "2026-12-14 10:00:00";
        return ok(nullptr);
    });
    router.on(QStringLiteral("/order-service/caseReviewRecord/search/findPage"), [state](const DemoRequest &request) {
        const QString status = request.criterion("reviewStatus");
        const std::string mode = request.criterion("disposalMode").toStdString();
        Json rows = Json::array();
        for (const Json &one : state->reviews) {
            if ((status.isEmpty() || one["reviewStatus"] == status.toStdString())
                && (mode.empty() || one["disposalMode"] == mode))
                rows.push_back(one);
        }
        return ok(pageOf(rows, request));
    });
    router.on(QStringLiteral("/order-service/caseReviewRecord/search/findPageCount"), [state](const DemoRequest &request) {
        const std::string mode = request.criterion("disposalMode").toStdString();
        Json counts = Json::array();
        for (const char *code : { "0", "1", "2", "3" }) {
            int number = 0;
            for (const Json &one : state->reviews)
                number += one["reviewStatus"] == code && (mode.empty() || one["disposalMode"] == mode) ? 1 : 0;
            counts.push_back(Json { { "reviewStatus", code }, { "number", number } });
        }
        return ok(counts);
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
