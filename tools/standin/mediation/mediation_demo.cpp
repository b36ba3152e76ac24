// The mediation area: the mediation case list with its filter counts and
// search, taking cases, the detail and history, results and their review.
#include "demo_world.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::mediation {

// Answers the mediation requests from twelve case rows that are built when the routes are added
// and held in this one State. The route handlers share it, so a change made by one request (taking
// a case, registering or cancelling a result, starting the court process) shows in the next list,
// count or detail. The list and count handlers filter the rows, while the detail handlers find one
// row and widen it into a full record. The history is fixed data and does not read the rows. After
// initialState rows are only changed in place, which keeps the pointers from find valid.
struct State
{
    Json cases = Json::array(); // MediateInfo rows, with their detail fields
};

// Builds a row from its index alone, so the demo data is the same on every run. Index 9, for
// example, gives case 3010 with status 391, review "1" and an amount of 5000 + 350 * 9 = 8150.
Json mediateCase(int index)
{
    // Nine names for twelve rows: indexes 9 to 11 reuse the first three, so a search for "张" finds
    // both 3001 and 3010.
    static const char *debtors[] = { "张某", "李某", "王某", "赵某", "钱某", "孙某", "周某", "吴某", "郑某" };
    static const char *statuses[] = { "300", "310", "310", "380", "391" };
    // Results under review in every state: 3005 waiting, 3004 rejected, 3009 cancelled, 3010 passed;
    // 3003 is a doing case under review; 3001 comes without an agreement.
    static const char *reviews[] = { nullptr, nullptr, "0", "2", "0", nullptr, nullptr, nullptr, "3", "1", nullptr,
        nullptr };
    const std::string number = std::to_string(3001 + index);
    const char *status = statuses[index % 5];
    // The review list is matched to the status list by position: the statuses repeat every five
    // rows, the reviews every twelve. Adding or moving an entry in either one breaks the pairs
    // named above.
    const char *review = reviews[index % 12];
    // A null review must become a JSON null through the conditional, because building a JSON
    // string from a null pointer is undefined. Later code tells "no review" from a review state by
    // is_string().
    return Json { { "caseId", "m-" + number }, { "mediateId", "md-" + number },
        { "caseNo", "TJ-2026-" + number }, { "creditorName", "溪源消费金融有限公司" },
        { "debtorName", debtors[index % 9] }, { "jurisdictions", "杭州市西湖区人民法院" },
        { "disposalAmount", 5000 + 350 * index }, { "adjustmentFee", 300 }, { "incentiveAmount", nullptr },
        { "reviewStatus", review ? Json(review) : Json() }, { "caseOfAction", "金融借款合同纠纷" },
        { "mediationStatus", status }, { "contractFileId", index == 0 ? Json() : Json("f-contract") } };
}

std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    for (int i = 0; i < 12; ++i)
        state->cases.push_back(mediateCase(i));
    return state;
}

// Accepts either id, since the callers pass whichever one their request carries: "md-3004" and
// "m-3004" lead to the same row. The pointer goes into the shared rows, so writing through it
// changes the state; it is null for an unknown id.
Json *find(State &state, const QString &mediateId)
{
    for (Json &one : state.cases) {
        if (one["mediateId"] == mediateId.toStdString() || one["caseId"] == mediateId.toStdString())
            return &one;
    }
    return nullptr;
}

// Derives the record from the row's current status and review on each call and stores nothing, so
// a status change needs no second update here.
Json detail(const Json &row)
{
    const bool mediated = row["mediationStatus"] == "391";
    const bool noResult = row["mediationStatus"] == "380";
    // The is_string() test keeps rows without a review out: a JSON null also differs from "0" and
    // would otherwise count as decided. That leaves "1", "2" and "3".
    const bool decided = row["reviewStatus"].is_string() && row["reviewStatus"] != "0";
    // A mediated case whose result passed review goes on to court; 3010 to enforcement.
    const bool litigation = mediated && row["reviewStatus"] == "1";
    // "started" is absent from a row until startProcess sets it, hence value() with a default of
    // false for isComplete.
    Json record = Json { { "mediateId", row["mediateId"] }, { "caseId", row["caseId"] }, { "caseNo", row["caseNo"] },
        { "creditorName", row["creditorName"] }, { "debtorName", row["debtorName"] }, { "note", nullptr },
        { "mediateDate", "2026-12-08" }, { "mediateStage", row["mediationStatus"] },
        { "caseStage", nullptr }, { "sueAmount", row["disposalAmount"] }, { "contractFileId", "f-contract" },
        { "disposalMode", row["caseId"] == "m-3010" ? "1" : "0" }, { "reviewStatus", row["reviewStatus"] }, { "reviewTime", nullptr },
        { "mediatorName", "林澄" }, { "reviewExplain", nullptr }, { "createTime", "2026-12-02 09:00:00" },
        { "isLitigation", litigation }, { "isComplete", row.value("started", false) },
        { "fileIds", Json::array() },
        { "repaymentInfoEntity", nullptr }, { "debtorPhone", "13600000002" },
        { "debtorIdCard", "330106199201021234" } };
    // The case's own facts, for the detail grid of "详细信息".
    const Json facts { { "creditorAddress", "浙江省杭州市西湖区文三路 398 号" }, { "creditorLegalPerson", "陈溪源" },
        { "creditorLegalPersonTel", "0571-88886666" }, { "debtContractNo", "XY-2024-0306-12" },
        { "contractSignDate", "2024-03-06" }, { "loadAmount", 30000 }, { "debtAmount", row["disposalAmount"] },
        { "borrowingDate", "2024-03-06" }, { "expirationDate", "2025-03-06" }, { "overdueTime", "2025-04-01" },
        { "interestRate", 18 }, { "instalmentsNum", "12" }, { "numberOfRepayments", "5" }, { "paidUpLoan", 12500 },
        { "remark", "债务人有调解意愿。" } };
    // The facts go in at the top level beside the keys above. The two sets share no key, so
    // nothing is overwritten; a fact added under an existing name would replace the row's value.
    for (const auto &[key, value] : facts.items())
        record[key] = value;
    // Json::array states the list outright, because plain braces around a single object may be
    // read as that object instead of a list holding it.
    record["debtorDtoList"] = Json::array({ Json { { "debtorName", row["debtorName"] }, { "debtorSex", "1" },
        { "debtorNation", "汉族" }, { "debtorBirthday", "1992-01-02" }, { "debtorIdCard", "330106199201021234" },
        { "debtorAddress", "浙江省杭州市拱墅区莫干山路 100 号" }, { "debtorPhone", "13600000002" },
        { "debtorDomicile", "杭州市西湖区人民法院" } } });
    if (noResult)
        record["note"] = "债务人表示暂无还款能力，拒绝调解方案。";
    if (mediated)
        record["repaymentInfoEntity"] = Json { { "agreedRepaymentAmount", 4800 },
            { "agreedRepaymentDate", "2027-01-10" }, { "repaymentMode", "2" }, { "instalmentCount", 6 } };
    // A cancelled review ("3") gets a time as well as a passed or rejected one; only a rejected
    // one ("2") also gets an explanation below.
    if (decided)
        record["reviewTime"] = "2026-12-11 15:00:00";
    if (row["reviewStatus"] == "2")
        record["reviewExplain"] = "调解结果与通话记录不符，请补充材料。";
    return record;
}

// The list tabs: "0" waiting (300), "1" in mediation (310), "2" finished (anything else).
std::string tabOf(const Json &row)
{
    const std::string status = row["mediationStatus"].get<std::string>();
    return status == "300" ? "0" : status == "310" ? "1" : "2";
}

// The status chips and the panel send mediation status codes as processNumber keys.
bool chosenStatus(const Json &row, const Json &processNumber)
{
    return !processNumber.is_object() || processNumber.empty() || processNumber.contains(row["mediationStatus"].get<std::string>());
}

// A row must pass all the filters, and an empty criterion filters nothing. The order of the stored
// rows is kept, and the caller cuts the result into pages.
Json rowsFor(const State &state, const DemoRequest &request)
{
    const QString status = request.criterion("mediateStatus");
    const QString review = request.criterion("reviewStatus");
    const QString like = request.criterion("likeSearchStr");
    Json rows = Json::array();
    for (const Json &one : state.cases) {
        // The review tab ("3") lists the reported results that went to review.
        const bool reported = (one["mediationStatus"] == "391" || one["mediationStatus"] == "380")
            && one["reviewStatus"].is_string();
        // The conditional picks one of two tests: tab "3" goes by the reported flag, any other
        // non-empty tab by tabOf. In the initial data tab "3" holds 3004, 3005, 3009 and 3010;
        // 3003 is under review too, but its status 310 keeps it in tab "1".
        if (status == QLatin1String("3") ? !reported : !status.isEmpty() && tabOf(one) != status.toStdString())
            continue;
        // The body's shape is checked step by step before it is read, since value() throws on
        // anything but an object. A missing processNumber becomes null, which chosenStatus lets
        // through.
        const Json &body = request.body();
        if (body.is_object() && body.contains("searchExample") && body["searchExample"].is_object()
            && !chosenStatus(one, body["searchExample"].value("processNumber", Json())))
            continue;
        // A row without a review holds null, which equals no string, so any review filter drops
        // it.
        if (!review.isEmpty() && one["reviewStatus"] != review.toStdString())
            continue;
        if (!like.isEmpty() && !QString::fromStdString(one["debtorName"].get<std::string>()).contains(like))
            continue;
        rows.push_back(one);
    }
    return rows;
}

// Takes the id from the status, so ids are unique only while no status appears twice in one
// history. The mediation date is the first ten characters of the creation time: "2026-12-10
// 16:20:00" gives "2026-12-10".
Json step(const char *status, const char *created, const Json &approved, const Json &reviewDate)
{
    return Json { { "id", std::string("mt-") + status }, { "mediationStatus", status }, { "createTime", created },
        { "approved", approved }, { "reviewDate", reviewDate }, { "mediatorName", "林澄" },
        { "mediationDate", std::string(created).substr(0, 10) }, { "note", nullptr },
        { "repaymentInfoEntity", nullptr }, { "fileIds", Json::array() } };
}

// The history, newest first: a result under review with its agreement, an
// abolished task, a rejected result and the first call without a review.
Json timeLine(const std::string &caseId)
{
    Json mediated = step("391", "2026-12-10 16:20:00", "0", nullptr);
    mediated["repaymentInfoEntity"] = Json { { "agreedRepaymentAmount", 4800 },
        { "agreedRepaymentDate", "2027-01-10" }, { "repaymentMode", "2" }, { "instalmentCount", 6 } };
    mediated["fileIds"] = Json::array({ Json { { "id", "f-contract" }, { "fileName", "履行还款协议.pdf" },
        { "fileSuffix", "pdf" }, { "fileUrl", nullptr }, { "fileSize", 20480 } } });
    Json noResult = step("380", "2026-12-05 14:00:00", "2", "2026-12-06 09:30:00");
    noResult["note"] = "债务人表示暂无还款能力，拒绝调解方案。";
    Json first = step("310", "2026-12-03 10:00:00", nullptr, nullptr);
    first["note"] = "首次电话联系，债务人同意协商。";
    // The array takes copies of the steps, so their notes, files and repayment data have to be
    // filled in before this point.
    Json entries = Json::array({ mediated, step("398", "2026-12-08 11:00:00", "3", "2026-12-08 11:05:00"),
        noResult, first });
    // The loop goes by reference so that the case id lands in the array's own entries.
    for (Json &entry : entries) {
        entry["caseId"] = caseId;
        entry["caseNo"] = "TJ-" + caseId;
    }
    return entries;
}

} // namespace standin::mediation

namespace standin {

// Each handler holds its own shared_ptr to the state, which keeps the rows alive after this
// function returns.
void addMediationRoutes(DemoRouter &router, DemoSession &)
{
    using namespace standin::mediation;
    auto state = initialState();
    const QString mediate = QStringLiteral("/order-service/mediate/");

    router.on(mediate + QStringLiteral("search/findPage"),
        [state](const DemoRequest &request) { return ok(pageOf(rowsFor(*state, request), request)); });
    router.on(mediate + QStringLiteral("search/findCondition"), [state](const DemoRequest &request) {
        // The review tab ("3") counts the reported results by review state.
        const bool reviews = request.criterion("mediateStatus") == QLatin1String("3");
        // Starts as an empty object, not null, because value() below throws on null; a tab without
        // rows then answers {} as its counts.
        Json counts = Json::object();
        int total = 0;
        for (const Json &one : state->cases) {
            // This test must stay ahead of the get<std::string>() below, which throws on a null
            // review.
            if (reviews && !one["reviewStatus"].is_string())
                continue;
            if (reviews && one["mediationStatus"] != "391" && one["mediationStatus"] != "380")
                continue;
            if (!reviews && tabOf(one) != request.criterion("mediateStatus").toStdString())
                continue;
            // The tab decides what the keys mean: review states in tab "3", mediation statuses
            // elsewhere. With the initial data tab "2" gives "380": 2 and "391": 2 with a total of
            // 4, and tab "3" gives one each of "0" to "3", also 4.
            const std::string code = one[reviews ? "reviewStatus" : "mediationStatus"].get<std::string>();
            counts[code] = counts.value(code, 0) + 1;
            ++total;
        }
        return ok(Json { { "debtorDomicileAreas", Json::array({ "杭州市", "宁波市" }) },
            { "creditorIds",
                Json::array({ Json { { "partyACoId", "cr-01" }, { "partyACoName", "溪源消费金融有限公司" } } }) },
            { "processNumber", std::move(counts) }, { "mediateCaseNumber", total } });
    });
    router.on(mediate + QStringLiteral("like/findPage"),
        [state](const DemoRequest &request) { return ok(pageOf(rowsFor(*state, request), request)); });
    router.on(mediate + QStringLiteral("batch/mediateReceiving"), [state](const DemoRequest &request) {
        // Works through a batch of objects with an "id". An entry whose id is missing or unknown
        // is skipped, and the answer is still a success.
        for (const Json &entry : request.body()) {
            if (Json *one = find(*state, QString::fromStdString(entry.value("id", std::string()))))
                (*one)["mediationStatus"] = "310"; // 调解中
        }
        return ok(nullptr);
    });
    router.onPrefix(mediate + QStringLiteral("findById/"), [state](const DemoRequest &request) {
        if (Json *one = find(*state, request.tailAt(0)))
            return ok(detail(*one));
        return refused(QStringLiteral("案件不存在"));
    });
    router.onPrefix(mediate + QStringLiteral("findReviewById/"), [state](const DemoRequest &request) {
        if (Json *one = find(*state, request.tailAt(0)))
            return ok(detail(*one));
        return refused(QStringLiteral("案件不存在"));
    });
    router.onPrefix(mediate + QStringLiteral("getTimeLine/"), [](const DemoRequest &request) {
        return ok(timeLine(request.tailAt(0).toStdString()));
    });
    router.on(mediate + QStringLiteral("mediateRegister"), [state](const DemoRequest &request) {
        // A registered result always goes back under review, whatever its earlier review state, so
        // a rejected or cancelled case can be reported again and then cancelled again.
        if (Json *one = find(*state, request.criterion("id"))) {
            (*one)["mediationStatus"] = text(request.criterion("mediationStatus"));
            (*one)["reviewStatus"] = "0";
        }
        return ok(nullptr);
    });
    router.on(mediate + QStringLiteral("startProcess"), [state](const DemoRequest &request) {
        if (Json *one = find(*state, request.criterion("caseId")))
            (*one)["started"] = true; // the case now belongs to the court
        return ok("诉讼流程已启动");
    });
    router.on(mediate + QStringLiteral("cancelMediate"), [state](const DemoRequest &request) {
        Json *one = find(*state, request.criterion("id"));
        // The null test comes first so that an unknown id is refused without reading a row. Only a
        // waiting review can be cancelled: 3005 goes from "0" to "3", and a second call is then
        // refused.
        if (!one || (*one)["reviewStatus"] != "0")
            return refused(QStringLiteral("该申请不在审核中"));
        (*one)["reviewStatus"] = "3";
        return ok(nullptr);
    });
}

} // namespace standin
