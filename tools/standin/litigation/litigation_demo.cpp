// The litigation area: step reports of the litigation and enforcement
// workflow, the open workflow tasks, the judgment amount, and the review
// of step reports by the demo reviewer.
#include "demo_world.h"

#include <QDateTime>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::litigation {

// Plays the review of litigation and enforcement steps over a list of review records and the case
// book it shares with the cases area. A report is turned into a stage and a record, then stored
// twice: as a waiting review and as a step of its case, which is marked as under review.
// passWaiting, run by a timer or the control route, or a withdrawal settles both copies and clears
// the mark. The remaining routes read this state to offer next steps and to list, count or find
// reviews.
struct State
{
    // Oldest first, since reports are appended; the page route walks it backwards.
    Json reviews = Json::array();
    // Numbers reported reviews as "rv-r1", "rv-r2" and so on, apart from the seeded "rv-1" to
    // "rv-7".
    int nextId = 1;
};

Json file(const char *id, const char *name, const char *suffix)
{
    return Json { { "id", id }, { "fileName", name }, { "fileSuffix", suffix }, { "fileUrl", nullptr },
        { "fileSize", 20480 }, { "createTime", "2026-12-08 09:00:00" } };
}

// Builds a record with every field present and null where nothing is known, so callers only
// overwrite what they have. Status "0" waits, "1" is passed, "2" is sent back with an explanation
// and "3" is withdrawn.
Json review(const char *id, const char *caseId, const char *stage, const char *status, const char *debtor,
    const char *disposalMode)
{
    // Each status but "0" counts as decided, so a withdrawn record has a review time too.
    const bool decided = std::string(status) != "0";
    return Json { { "id", id }, { "caseId", caseId }, { "caseStage", stage }, { "reviewStatus", status },
        { "reviewExplain", std::string(status) == "2" ? Json("立案号与受理通知书不一致，请核对后重新提交。") : Json() },
        { "reviewTime", decided ? Json("2026-12-10 11:30:00") : Json() }, { "reviewerId", nullptr },
        { "reviewerName", nullptr }, { "createTime", "2026-12-09 16:20:00" }, { "taskId", "t-1" },
        { "debtorName", debtor }, { "lawyerName", "林澄" }, { "waitingTime", nullptr }, { "caseManager", "陈律" },
        { "judgmentResult", "1" }, { "litigationEntity", nullptr }, { "caseExecutionEntity", nullptr },
        { "repaymentInfoEntity", nullptr }, { "disposalMode", disposalMode } };
}

// Seeds at least one record for each status, so that every filter of the list finds something. It
// doesn't touch the case book.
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
    // Stage 494 is the withdrawal with a repayment agreement, as in reportedStage, so this record
    // also has the agreed terms.
    withdrawn["repaymentInfoEntity"] = Json { { "agreedRepaymentAmount", 8000 },
        { "agreedRepaymentDate", "2027-01-15" }, { "repaymentMode", "2" }, { "instalmentCount", 6 } };
    // Disposal mode "1" goes with the execution entity, "0" with the litigation entity. The
    // reports made at run time keep to the same pairing.
    Json executed = review("rv-5", "c-2001", "520", "0", "钱某", "1");
    executed["caseExecutionEntity"] = Json { { "caseExecutionNo", "(2026)浙0106执512号" },
        { "settlementDate", "2026-12-07 00:00:00" }, { "executionFilingFee", 120.5 },
        { "fileIds", Json::array({ file("f-exec", "执行立案受理通知书", "pdf") }) } };
    Json ended = review("rv-6", "c-2002", "592", "1", "孙某", "1");
    ended["caseExecutionEntity"] = Json { { "executionEndDate", "2026-12-08 00:00:00" }, { "fileIds", Json::array() } };
    // c-1004's won judgment waits for review.
    Json judged = review("rv-7", "c-1004", "431", "0", "赵某", "0");
    judged["litigationEntity"] = Json { { "judgmentResult", "1" }, { "judgmentAmount", 7200.5 },
        { "judgmentDate", "2026-12-11 00:00:00" }, { "fileIds", Json::array({ file("f-judgment", "判决书", "pdf") }) } };
    // The order decides what is listed first: rv-7 stands last here and so comes out on top.
    state->reviews = Json::array({ registered, court, first, withdrawn, executed, ended, judged });
    return state;
}

// Looks up by case and stage together, because one case can have several records: c-1004 has one
// at 494 and one at 431. The pointer leads into the array, so it must not be used after a record
// is appended; null means no match.
Json *findReview(State &state, const DemoRequest &request)
{
    for (Json &one : state.reviews) {
        if (one["caseId"] == request.criterion("caseId").toStdString()
            && one["caseStage"] == request.criterion("caseStage").toStdString())
            return &one;
    }
    return nullptr;
}

// The steps a case offers next, by the stage it stands at. Together they
// reach every step form of the litigation and enforcement tables.
QString nextSteps(const QString &stage)
{
    // The codes are joined by commas because one task carries them all. A case at 412 may go on to
    // 420, 413, 492 or 493.
    static const QHash<QString, QString> next { { QStringLiteral("0"), QStringLiteral("411,412,491") },
        { QStringLiteral("411"), QStringLiteral("412,491") }, { QStringLiteral("412"), QStringLiteral("420,413,492,493") },
        { QStringLiteral("413"), QStringLiteral("420,492") }, { QStringLiteral("420"), QStringLiteral("421") },
        { QStringLiteral("421"), QStringLiteral("430,498,494") }, { QStringLiteral("431"), QStringLiteral("432,440,496") },
        { QStringLiteral("432"), QStringLiteral("440,498,494") }, { QStringLiteral("440"), QStringLiteral("496,498,494") },
        { QStringLiteral("500"), QStringLiteral("520,591") }, { QStringLiteral("520"), QStringLiteral("591,592,593") } };
    // A stage without an entry, such as 491, gives an empty string, and the task route then offers
    // nothing.
    return next.value(stage);
}

// The stage a report asks for: its path's step, told apart by the body
// where one path serves two steps.
QString reportedStage(const QString &step, const Json &body)
{
    // A missing field or one that isn't a string reads as empty, so the comparisons below fall to
    // their second choice instead of throwing.
    const auto value = [&body](const char *key) {
        const auto found = body.find(key);
        return found != body.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
    };
    // Only "1" is a won judgment; anything else, a missing result included, leads to 495.
    if (step == QLatin1String("judgment"))
        return value("judgmentResult") == QLatin1String("1") ? QStringLiteral("431") : QStringLiteral("495");
    // The flag must be a JSON boolean when it is present, since the library throws on another
    // type.
    if (step == QLatin1String("nolleProsequi"))
        return body.value("isRepayment", false) ? QStringLiteral("494") : QStringLiteral("493");
    // "1" is the announcement after judgment, "0" the one after filing.
    if (step == QLatin1String("registrationAnnouncementFee"))
        return value("fileACase") == QLatin1String("1") ? QStringLiteral("432") : QStringLiteral("413");
    // These keys are the last path segments registered in addLitigationRoutes. A step added there
    // needs an entry here too, or its stage comes out empty.
    static const QHash<QString, QString> stages { { QStringLiteral("caseReceived"), QStringLiteral("412") },
        { QStringLiteral("preMediate"), QStringLiteral("411") },
        { QStringLiteral("trialSessionsNotice"), QStringLiteral("420") },
        { QStringLiteral("trialSessions"), QStringLiteral("421") },
        { QStringLiteral("validCertificate"), QStringLiteral("440") },
        { QStringLiteral("dismissSuit"), QStringLiteral("491") },
        { QStringLiteral("lawsuitRejected"), QStringLiteral("492") },
        { QStringLiteral("judgeExecution"), QStringLiteral("496") },
        { QStringLiteral("reconciliation"), QStringLiteral("498") },
        { QStringLiteral("executionCase"), QStringLiteral("520") },
        { QStringLiteral("refuseExecute"), QStringLiteral("591") },
        { QStringLiteral("executionEnd"), QStringLiteral("592") },
        { QStringLiteral("executionRepayment"), QStringLiteral("593") } };
    return stages.value(step);
}

// The step's record as the review and the timeline show it: the report's
// fields, its annexes as files, the announcement under its own names.
Json stepRecord(const Json &body)
{
    // Starts as an object so that a report without fields still gives an object and not null.
    Json record = Json::object();
    // The fields left out are handled elsewhere: annexes become files below, repayment terms go
    // into an entity of their own, and the announcement kind only chooses the names that follow.
    for (const auto &[key, value] : body.items()) {
        if (key != "taskId" && key != "litigationAnnexList" && key != "annexList" && key != "repaymentInfo"
            && key != "fileACase")
            record[key] = value;
    }
    // The announcement is added under new names beside the copied fields: noticeTime becomes
    // judgmentAnnounceTime for kind "1" and announceTime for another kind. A report without the
    // kind gets neither set.
    if (body.value("fileACase", "") == "1") {
        record["judgmentAnnounceTime"] = body.value("noticeTime", Json());
        record["judgmentAnnounceFee"] = body.value("announcementFee", Json());
        record["judgmentAnnounceRemark"] = body.value("remark", Json());
    } else if (body.contains("fileACase")) {
        record["announceTime"] = body.value("noticeTime", Json());
        record["announceFee"] = body.value("announcementFee", Json());
        record["announceRemark"] = body.value("remark", Json());
    }
    Json files = Json::array();
    // Annexes may come under either name; both lists are joined in this order, and a missing one
    // counts as empty.
    for (const char *list : { "litigationAnnexList", "annexList" }) {
        for (const Json &annex : body.value(list, Json::array()))
            files.push_back(Json { { "id", annex.value("fileId", Json()) }, { "fileName", annex.value("fileName", Json()) },
                { "fileSuffix", annex.value("fileSuffix", Json()) }, { "fileUrl", nullptr },
                { "fileSize", annex.value("fileSize", Json()) }, { "createTime", annex.value("createTime", Json()) } });
    }
    // Holds whole file objects in the shape that file() builds, not bare ids, and is set even when
    // there are none.
    record["fileIds"] = std::move(files);
    return record;
}

// Local time in the same pattern as the seeded times, so both kinds look alike in the lists.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The demo reviewer passes the waiting report with the id (every waiting one
// without): its case moves to the reported stage and offers its next steps.
int passWaiting(State &state, CaseBook &book, const std::string &id = {})
{
    int passed = 0;
    for (Json &one : state.reviews) {
        // Checking the status again makes a late timer harmless: a report that was withdrawn or
        // passed in the meantime is skipped.
        if (one["reviewStatus"] != "0" || (!id.empty() && one["id"] != id))
            continue;
        one["reviewStatus"] = "1";
        one["reviewTime"] = now().toStdString();
        // Indexing adds an empty entry if the book doesn't know the case. The reference is used
        // only within this round, as a later insertion could move the entry.
        CaseProgress &progress = book[QString::fromStdString(one["caseId"].get<std::string>())];
        // The stage changes here and not when the step is reported, so a withdrawn report leaves
        // the case where it was.
        progress.stage = QString::fromStdString(one["caseStage"].get<std::string>());
        progress.reviewing = false;
        // A step holds no review id, so the waiting one is found by its status. The case's own
        // copy has to change along with the review, or its timeline would still show the step as
        // waiting.
        for (ReportedStep &step : progress.steps) {
            if (step.reviewStatus == QLatin1String("0")) {
                step.reviewStatus = QStringLiteral("1");
                step.reviewTime = now();
            }
        }
        ++passed;
    }
    // The count becomes the answer of the control route.
    return passed;
}

} // namespace standin::litigation

namespace standin {

void addLitigationRoutes(DemoRouter &router, DemoSession &, CaseBook &book, const DemoOptions &options)
{
    using namespace standin::litigation;
    // Each handler holds a share of the state, which keeps it alive after this function returns.
    // The case book is held by reference, so it must outlive the handlers and any timer still
    // pending.
    auto state = initialState();
    // Copied because the options are a reference that may be gone by the time a request arrives.
    const int reviewSeconds = options.reviewSeconds;
    // A report waits for review; the case offers no step until it is decided.
    const auto report = [state, &book, reviewSeconds](const QString &step, bool execution) {
        // The outer call runs once per route and fixes step and kind; the function it returns runs
        // for each request.
        return [state, &book, reviewSeconds, step, execution](const DemoRequest &request) {
            const Json &body = request.body();
            const QString caseId = QString::fromStdString(body.value("caseId", std::string()));
            // Must come before the indexing below, which would otherwise create an unknown case. A
            // report without a case id ends here too.
            if (!book.contains(caseId))
                return refused(QStringLiteral("案件不存在"));
            CaseProgress &progress = book[caseId];
            // Allows one waiting report per case, which is what lets the later steps find it by
            // status alone.
            if (progress.reviewing)
                return refused(QStringLiteral("该案件有待审核的状态更新，请等待审核结果"));
            const QString stage = reportedStage(step, body);
            // Built once and used twice: merged into the review and, as text, kept with the case's
            // step, so both show the same data.
            const Json records { { execution ? "caseExecutionEntity" : "litigationEntity", stepRecord(body) },
                { "repaymentInfoEntity", body.value("repaymentInfo", Json()) } };
            const std::string id = "rv-r" + std::to_string(state->nextId++);
            // The temporary byte arrays last until this statement ends, which is long enough as
            // the record copies the text.
            Json entry = review(id.c_str(), caseId.toUtf8().constData(),
                stage.toUtf8().constData(), "0", progress.debtor.toUtf8().constData(), execution ? "1" : "0");
            entry["createTime"] = now().toStdString();
            // Replaces the default result "1" from review() with the reported one, or with null if
            // there is none.
            entry["judgmentResult"] = body.value("judgmentResult", Json());
            // Overwrites the nulls of the two entities given; the entity of the other kind stays
            // null.
            entry.update(records);
            state->reviews.push_back(std::move(entry));
            progress.reviewing = true;
            progress.steps.append(ReportedStep { stage, now(), QStringLiteral("0"), {}, records.dump() });
            if (reviewSeconds > 0) {
                // The timer works in milliseconds and needs a running event loop. It passes this
                // one report by its id and leaves other waiting ones alone.
                QTimer::singleShot(reviewSeconds * 1000, [state, &book, id] { passWaiting(*state, book, id); });
            }
            return ok(nullptr);
        };
    };
    for (const char *step : { "caseReceived", "preMediate", "trialSessionsNotice", "trialSessions", "judgment",
             "validCertificate", "dismissSuit", "lawsuitRejected", "nolleProsequi", "judgeExecution",
             "reconciliation", "registrationAnnouncementFee" })
        router.on(QStringLiteral("/order-service/litigation/") + QLatin1String(step), report(QLatin1String(step), false));
    // These steps are filed as enforcement: the record goes under caseExecutionEntity with
    // disposal mode "1".
    for (const char *step : { "executionCase", "refuseExecute", "executionEnd", "executionRepayment" })
        router.on(QStringLiteral("/order-service/assetExecution/") + QLatin1String(step), report(QLatin1String(step), true));
    // The control route of the demo reviewer: passes every waiting report at once.
    router.onOpen(QStringLiteral("/standin/passReviews"),
        [state, &book](const DemoRequest &) { return ok(passWaiting(*state, book)); });

    // The steps a case offers next (by its stage); none while a report waits.
    router.on(QStringLiteral("/order-service/caseInfoI/getUserTaskList"), [&book](const DemoRequest &request) {
        const QString caseId = request.queryOr(QStringLiteral("caseId"));
        // Reading with value() doesn't add an unknown case to the book; it gives an empty stage
        // and so an empty list.
        const CaseProgress progress = book.value(caseId);
        const QString steps = progress.reviewing ? QString() : nextSteps(progress.stage);
        if (steps.isEmpty())
            return ok(Json::array());
        // One task stands for all the steps on offer. Its id contains the stage, as in
        // "t-c-1001-411", so it changes when the case moves on.
        return ok(Json::array({ Json { { "taskId", text(QStringLiteral("t-") + caseId + u'-' + progress.stage) },
            { "taskName", "案件办理" }, { "taskDefinitionKey", text(steps) } } }));
    });
    // Each case gets the same amount.
    router.onPrefix(QStringLiteral("/order-service/litigation/getJudgmentAmount/"),
        [](const DemoRequest &) { return ok(12800.5); });

    // A withdrawn step shows as cancelled from then on; the case offers its steps again.
    router.on(QStringLiteral("/order-service/litigation/cancelReview"), [state, &book](const DemoRequest &request) {
        Json *one = findReview(*state, request);
        // Only a waiting report can be withdrawn; the null test has to come first.
        if (!one || (*one)["reviewStatus"] != "0")
            return refused(QStringLiteral("该申请不在审核中"));
        (*one)["reviewStatus"] = "3";
        (*one)["reviewTime"] = now().toStdString();
        CaseProgress &progress = book[request.criterion("caseId")];
        // The stage is left alone, so the case offers the same steps as before the report.
        progress.reviewing = false;
        for (ReportedStep &step : progress.steps) {
            if (step.reviewStatus == QLatin1String("0")) {
                step.reviewStatus = QStringLiteral("3");
                step.reviewTime = now();
            }
        }
        return ok(nullptr);
    });
    router.on(QStringLiteral("/order-service/caseReviewRecord/search/findPage"), [state](const DemoRequest &request) {
        const QString status = request.criterion("reviewStatus");
        const std::string mode = request.criterion("disposalMode").toStdString();
        Json rows = Json::array();
        // Newest first.
        for (auto one = state->reviews.rbegin(); one != state->reviews.rend(); ++one) {
            // An empty criterion doesn't filter. Records are picked before paging, so a page is
            // filled with matches only.
            if ((status.isEmpty() || (*one)["reviewStatus"] == status.toStdString())
                && (mode.empty() || (*one)["disposalMode"] == mode))
                rows.push_back(*one);
        }
        return ok(pageOf(rows, request));
    });
    router.on(QStringLiteral("/order-service/caseReviewRecord/search/findPageCount"), [state](const DemoRequest &request) {
        // Filters by mode but not by status, so the counts cover all four states whichever one is
        // being viewed.
        const std::string mode = request.criterion("disposalMode").toStdString();
        Json counts = Json::array();
        // A status without records is still listed, with 0. The seeded records of mode "1" give 1,
        // 1, 0 and 0.
        for (const char *code : { "0", "1", "2", "3" }) {
            int number = 0;
            // The whole condition chooses between 1 and 0, as "?" binds more loosely than "&&".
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
