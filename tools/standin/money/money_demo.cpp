// The money area: bank cards and banks, bills that can be cashed out, the
// cash-out applications and their history, an organisation's payables,
// bill ranking, repayments by debtor and the income totals.
#include "demo_world.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <memory>

namespace standin::money {

// Serves sample money data that requests can change: initialState() fills one State, and
// addMoneyRoutes() registers the handlers that read and alter it. Handlers hold that State through
// a shared_ptr, so a change made by one request shows in the next. Cashing out moves a bill from
// status "3" to "2" and puts a new application at the head of the list; paying sets a payable to
// "4", which takes it from the open list into the history and its total. Rows are picked by the
// signed-in user's id or by the organisations the session says they administer.
struct State
{
    // Cards of all users in one list; each row's employeeId names the owner, and the card routes
    // filter on it.
    Json cards = Json::array();
    Json bills = Json::array(); // expenditure bills; "3" can be cashed out, "2" waits for review
    Json applications = Json::array(); // cash-out applications
    Json payables = Json::array(); // applications the demo firm has to pay
    // Counter shared by added cards and new applications. Both raise it before use, so the first
    // number handed out is 2.
    int nextId = 1;
};

// Builds a complete bill record with fixed payer, payee and times; callers overwrite single fields
// afterwards. The payeeId "9001" is what ownBill() compares with the signed-in user, so these
// bills belong to that user alone. Fields without a value are sent as null rather than left out.
Json bill(const char *id, const char *type, const char *status, const char *caseId, const char *debtor, double amount)
{
    return Json { { "id", id }, { "ruleId", "r-1" }, { "caseId", caseId }, { "caseNo", std::string("TJ-") + caseId },
        { "projectName", "溪源消费金融项目" }, { "batchNo", "2026-12" }, { "debtorName", debtor },
        { "debtorIdCard", nullptr }, { "lawyerName", "林澄" }, { "caseStatus", "412" }, { "billType", type },
        { "subBillType", "1" }, { "costCode", "412" }, { "costName", "已立案" }, { "costNote", nullptr },
        { "payableAmount", amount }, { "status", status }, { "payerCoId", "cr-01" },
        { "payerCoName", "溪源消费金融有限公司" }, { "payer", nullptr }, { "paymentTime", nullptr },
        { "receiveBankCardNo", nullptr }, { "receiveBankName", nullptr }, { "payeeCoId", "501" },
        { "payeeCoName", "澄溪演示律师事务所" }, { "payeeId", "9001" }, { "payee", "林澄" }, { "createUserId", nullptr },
        { "createUserName", nullptr }, { "createTime", "2026-12-05 09:00:00" }, { "areaIdAndName", Json::array() } };
}

// One record shape serves three uses: withdrawal applications, the payer groups of groups() and
// payables. The applier is fixed to "9001", the same id bill() uses as payee, so an application
// made from a user's bills also turns up in that user's own history.
Json application(const std::string &id, const char *type, const char *status, double amount, Json bills)
{
    return Json { { "id", id }, { "applyNo", "SQ" + id }, { "applierCoId", "501" },
        { "applierCoName", "澄溪演示律师事务所" }, { "applierId", "9001" }, { "applierName", "林澄" },
        { "bankCardId", "card-1" }, { "bankCardNo", "6222 **** **** 1234" }, { "bankName", "中国工商银行" },
        { "applyAmount", amount }, { "applyTime", "2026-12-06 10:00:00" }, { "cancelTime", nullptr },
        { "applyExplain", nullptr }, { "payerCoId", "cr-01" }, { "payerCoName", "溪源消费金融有限公司" },
        { "projectId", "p-01" }, { "projectName", "溪源消费金融项目" }, { "status", status }, { "reviewerId", nullptr },
        { "reviewerName", nullptr }, { "reviewTime", nullptr }, { "repaymentTime", "" },
        { "cancelRepaymentReason", "" }, { "invoiceStatus", "0" }, { "reviewExplain", nullptr }, { "feeParty", "1" },
        { "billType", type }, { "billList", std::move(bills) } };
}

// The cases the case area serves (tools/standin/cases) with their debtors:
// every bill line names one of them, so its 案件详情 opens.
struct BilledCase
{
    const char *caseId;
    const char *debtor;
};
constexpr BilledCase kBilledCases[] = { { "c-1001", "张某" }, { "c-1002", "李某" }, { "c-1003", "王某" },
    { "c-1004", "赵某" }, { "c-1101", "周某" }, { "c-1102", "吴某" }, { "c-1201", "郑某" }, { "c-1202", "冯某" },
    { "c-2001", "赵某" }, { "c-2002", "孙某" } };
// Held as an int so that the int loop counters below can be reduced with % without mixing signed
// and unsigned values.
constexpr int kBilledCaseCount = int(std::size(kBilledCases));

// Builds the start data on each call. The order matters in one place: the payer of the payables is
// rewritten last, after every payable has been added.
std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    state->cards = Json::array({ Json { { "id", "card-1" }, { "type", "1" }, { "employeeId", "9001" },
                                     { "bankAccountName", "林澄" }, { "bankName", "中国工商银行" },
                                     { "bankCardNo", "6222021202001231234" }, { "mobile", "13800000000" },
                                     { "isDefault", true } },
        Json { { "id", "card-org-1" }, { "type", "2" }, { "employeeId", "9001" },
            { "bankAccountName", "澄溪演示律师事务所" }, { "bankName", "招商银行" }, { "bankCardNo", "7559012345678808" },
            { "mobile", "" }, { "isDefault", false } } });
    state->bills = Json::array({ bill("b-1", "1", "3", "c-1001", "张某", 320), bill("b-2", "1", "3", "c-1002", "李某", 245.5),
        bill("b-3", "2", "3", "c-1001", "张某", 1536), bill("b-4", "2", "2", "c-1003", "王某", 980) });
    // More payers, so the cash-out tabs show several groups with lines of every cost type.
    for (int i = 0; i < 12; ++i) {
        // Two of three generated bills get type "1" and the third type "2": i = 0 and 1 give "1",
        // i = 2 gives "2".
        const bool court = i % 3 != 2;
        // Starts at the fourth case, as the bills above already use the first three, and wraps
        // round: i = 6 takes entry 9, i = 7 takes entry 0 again. Amounts run from 100 to 510.85,
        // and only the last two bills (i = 10 and 11) start under review.
        const BilledCase &billed = kBilledCases[(3 + i) % kBilledCaseCount];
        Json line = bill(("b-" + std::to_string(10 + i)).c_str(), court ? "1" : "2", i < 10 ? "3" : "2", billed.caseId,
            billed.debtor, 100 + i * 37.35);
        line["subBillType"] = std::to_string(1 + i % 4);
        // The payer's name is the key by which groups() collects bills, so the two names alternate
        // into two further groups. The blanks around one of them are part of the key and reach the
        // client as they are.
        line["payerCoName"] = i % 2 ? " 溪桥小额贷款有限公司 " : "澄明融资担保有限公司";
        line["projectName"] = i % 2 ? "溪桥小贷项目" : "澄明担保项目";
        state->bills.push_back(std::move(line));
    }
    state->applications = Json::array({ application("wa-1", "2", "1", 2400, Json::array()),
        application("wa-2", "1", "4", 560, Json::array()) });
    // 25 withdrawals in all: every status colour, paid ones with their time, a cancelled one with its reason.
    const char *const statuses[] = { "8", "0", "6", "9", "3" };
    // The status is picked by i % 5, so i = 3 gives "9", i = 4 gives "3" and i = 5 gives "8". The
    // application and its single bill line use the same formula for the amount, so they agree: i =
    // 3 gives 366.5 on both.
    for (int i = 3; i <= 25; ++i) {
        Json one = application("wa-" + std::to_string(i), i % 2 ? "1" : "2", statuses[i % 5], 200 + i * 55.5,
            Json::array({ bill(("wb-" + std::to_string(i)).c_str(), i % 2 ? "1" : "2", "8",
                kBilledCases[i % kBilledCaseCount].caseId, kBilledCases[i % kBilledCaseCount].debtor,
                200 + i * 55.5) }));
        // The loop counter doubles as the day of November, with a zero put in front below 10. It
        // stays a valid date because i ends at 25.
        one["applyTime"] = "2026-11-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " 10:00:00";
        if (one["status"] == "8" || one["status"] == "9")
            one["repaymentTime"] = "2026-12-01 15:30:00";
        if (one["status"] == "6")
            one["cancelRepaymentReason"] = "收款账户信息有误，请核对后重新申请";
        one["invoiceStatus"] = i % 4 == 0 ? "1" : "0";
        state->applications.push_back(std::move(one));
    }
    state->payables = Json::array({ application("pa-1", "2", "2", 1800, Json::array()),
        application("pa-2", "1", "2", 420, Json::array()) });
    // More than a page of court payables, each with its lines; some lines carry a receipt.
    const char *const payableStates[] = { "0", "1", "6", "3" };
    // The status follows i % 4, so i = 3 gives "3" and i = 4 gives "0". None of the four is "4",
    // which keeps these 24 rows in the open list until the payment route marks them.
    for (int i = 3; i <= 26; ++i) {
        Json lines = Json::array();
        // One to three lines per payable: i = 3 gives one, i = 4 two and i = 5 three. The third
        // line (l == 2), present only where i % 3 is 2, has an empty cost code and name, which
        // gives the client a line without a cost label.
        for (int l = 0; l < 1 + i % 3; ++l) {
            const BilledCase &billed = kBilledCases[(i + l) % kBilledCaseCount];
            Json one = bill(("pb-" + std::to_string(i) + "-" + std::to_string(l)).c_str(), "1", "2", billed.caseId,
                billed.debtor, 80 + l * 45.5);
            one["subBillType"] = std::to_string(1 + l);
            one["costCode"] = l == 2 ? "" : "412";
            one["costName"] = l == 2 ? "" : "已立案";
            // The receipt hangs on the first line only. Its billId is read from the line here,
            // before the line is moved into the list below.
            if (l == 0)
                one["areaIdAndName"] = Json::array({ Json { { "id", "an-" + std::to_string(i) },
                    { "billId", one["id"] }, { "fileId", "f-receipt" }, { "fileName", "缴费凭证" },
                    { "fileSuffix", "png" }, { "fileUrl", "" }, { "fileSize", 2048 } } });
            lines.push_back(std::move(one));
        }
        Json payable = application("pa-" + std::to_string(i), "1", payableStates[i % 4], 120 + i * 33.5, std::move(lines));
        payable["applierName"] = i % 2 ? "陈律" : "林澄";
        payable["bankCardNo"] = i % 2 ? "6217001234567890123" : "6222021202001231234";
        payable["bankName"] = i % 2 ? "中国建设银行" : "中国工商银行";
        state->payables.push_back(std::move(payable));
    }
    // Already paid: the payment history.
    for (int i = 1; i <= 3; ++i) {
        // Status "4" is what the history and the income total select on. The amounts are 400, 500
        // and 600, so the total starts at 1500.
        Json paid = application("pp-" + std::to_string(i), i == 2 ? "2" : "1", "4", 300 + i * 100,
            Json::array({ bill(("pp-b-" + std::to_string(i)).c_str(), "1", "8", "c-1001", "张某", 300 + i * 100) }));
        paid["repaymentTime"] = "2026-11-2" + std::to_string(i) + " 09:00:00";
        state->payables.push_back(std::move(paid));
    }
    // Every payable is the demo firm's to pay.
    for (Json &payable : state->payables) {
        // application() fills in "cr-01" as payer, and payableOf() matches on payerCoId. Without
        // this pass an administrator of "501" would get none of these rows.
        payable["payerCoId"] = "501";
        payable["payerCoName"] = "澄溪演示律师事务所";
    }
    return state;
}

// False when nobody is signed in, so lists and sums built on it come out empty or zero instead of
// failing.
bool ownBill(const Json &bill, const DemoRequest &request)
{
    return request.user() && bill["payeeId"] == request.user()->id.toStdString();
}

// The bills of one type in one state, grouped by payer as the service does.
Json groups(const State &state, const DemoRequest &request, const char *status)
{
    // Groups keep the order in which their payers first occur among the bills. With type "1" and
    // status "3" the start data gives three groups, the first holding b-1 and b-2 with 320 + 245.5
    // = 565.5.
    Json result = Json::array();
    for (const Json &one : state.bills) {
        if (one["status"] != status || one["billType"] != request.criterion("billType").toStdString()
            || !ownBill(one, request))
            continue;
        // Points into result, so it is looked up afresh for each bill: push_back may move the
        // elements, and a pointer kept from an earlier round could dangle.
        Json *group = nullptr;
        for (Json &existing : result) {
            if (existing["payerCoName"] == one["payerCoName"])
                group = &existing;
        }
        if (!group) {
            // A new group is an application record with amount 0 and no bills; both grow as bills
            // are added. Its id is made of the bill type and position, such as "g-1-1", and is
            // valid only for this answer.
            Json fresh = application("g-" + request.criterion("billType").toStdString() + "-"
                    + std::to_string(result.size() + 1),
                "", status, 0, Json::array());
            fresh["billType"] = text(request.criterion("billType"));
            fresh["payerCoName"] = one["payerCoName"];
            fresh["projectName"] = one["projectName"];
            result.push_back(std::move(fresh));
            // Taken after push_back, since that call may have moved the array's storage.
            group = &result.back();
        }
        (*group)["billList"].push_back(one);
        (*group)["applyAmount"] = (*group)["applyAmount"].get<double>() + one["payableAmount"].get<double>();
    }
    return result;
}

// Adds up the user's bills in one status over both bill types, unlike groups(), which looks at one
// type. The start data gives about 4782.25 for "3" and 1964.35 for "2".
double sum(const State &state, const DemoRequest &request, const char *status)
{
    double total = 0;
    for (const Json &one : state.bills) {
        if (ownBill(one, request) && one["status"] == status)
            total += one["payableAmount"].get<double>();
    }
    return total;
}

// The payables of the organisations the user administers.
bool payableOf(const Json &payable, const QStringList &companies)
{
    return companies.contains(QString::fromStdString(payable["payerCoId"].get<std::string>()));
}

} // namespace standin::money

namespace standin {

void addMoneyRoutes(DemoRouter &router, DemoSession &session)
{
    using namespace standin::money;
    // Each handler that captures state holds its own shared_ptr to this one object, which
    // therefore lives as long as the handlers do. The session is captured by reference instead and
    // has to outlive the router.
    auto state = initialState();
    const QString expenditure = QStringLiteral("/order-service/expenditureBill/");
    const QString withdrawal = QStringLiteral("/order-service/withdrawalApply/");

    router.on(QStringLiteral("/user-service/bankCard/getBankCard"), [state](const DemoRequest &request) {
        Json own = Json::array();
        for (const Json &one : state->cards) {
            if (request.user() && one["employeeId"] == request.user()->id.toStdString())
                own.push_back(one);
        }
        return ok(own);
    });
    router.on(QStringLiteral("/user-service/bankCard/addBankCard"), [state](const DemoRequest &request) {
        const Json &body = request.body();
        // The number is raised first, so the first added card is "card-2", clear of the existing
        // "card-1". Fields missing from the body fall back to defaults, and the new card never
        // becomes the default one.
        Json card = { { "id", "card-" + std::to_string(++state->nextId) }, { "type", body.value("type", "1") },
            { "employeeId", request.user() ? text(request.user()->id) : Json("0") },
            { "bankAccountName", body.value("bankAccountName", "") }, { "bankName", body.value("bankName", "") },
            { "bankCardNo", body.value("bankCardNo", "") }, { "mobile", body.value("mobile", "") },
            { "isDefault", false } };
        state->cards.push_back(card);
        return ok(card["id"]);
    });
    router.onPrefix(QStringLiteral("/user-service/bankCard/cancelBankCard/"), [state](const DemoRequest &request) {
        // Copies the cards to keep into a new list, so nothing is erased during the loop. A card
        // goes only if both its id and its owner match; otherwise the list stays as it was and the
        // answer is still a success.
        Json kept = Json::array();
        for (const Json &one : state->cards) {
            if (one["id"] != request.tailAt(0).toStdString() || !request.user()
                || one["employeeId"] != request.user()->id.toStdString())
                kept.push_back(one);
        }
        state->cards = std::move(kept);
        return ok(nullptr);
    });
    router.on(QStringLiteral("/transfer-service/bankInfo/all"), [](const DemoRequest &) {
        Json banks = Json::array();
        // Only the first entry spells out std::pair. That fixes the element type of the list, and
        // the plain braces after it are converted to it.
        for (const auto &[id, name] : { std::pair { "102", "中国工商银行" }, { "103", "中国农业银行" },
                 { "104", "中国银行" }, { "105", "中国建设银行" }, { "301", "交通银行" }, { "302", "中信银行" },
                 { "303", "中国光大银行" }, { "305", "中国民生银行" }, { "306", "广发银行" }, { "308", "招商银行" },
                 { "309", "兴业银行" }, { "310", "上海浦东发展银行" }, { "403", "中国邮政储蓄银行" },
                 { "313", "杭州银行" }, { "314", "浙江农商银行" } })
            banks.push_back(Json { { "bankCodeId", id }, { "bankName", name } });
        return ok(banks);
    });

    router.on(expenditure + QStringLiteral("getBills"),
        [state](const DemoRequest &request) { return ok(groups(*state, request, "3")); });
    router.on(expenditure + QStringLiteral("getApproveBills"),
        [state](const DemoRequest &request) { return ok(groups(*state, request, "2")); });
    // The home dashboard's income card: the law firm and the mediation organisation differ.
    router.onPrefix(expenditure + QStringLiteral("getPaymentAmount/"), [&session](const DemoRequest &request) {
        // The organisation id comes from the path, so membership is checked before any figure is
        // given. The same check guards the route for the overall amount.
        if (!session.belongsTo(request.user(), request.tailAt(0)))
            return forbidden();
        return ok(request.tailAt(0) == QLatin1String("501") ? 3580.0 : 1260.0);
    });
    router.onPrefix(expenditure + QStringLiteral("getAllPaymentAmount/"), [&session](const DemoRequest &request) {
        if (!session.belongsTo(request.user(), request.tailAt(0)))
            return forbidden();
        return ok(request.tailAt(0) == QLatin1String("501") ? 48620.5 : 15200.0);
    });
    router.on(expenditure + QStringLiteral("findOtherExpenditureBills"), [](const DemoRequest &request) {
        if (!request.user() || !request.user()->member)
            return ok(Json { { "amount", 0 }, { "time", nullptr }, { "billList", pageOf(Json::array(), request) } });
        Json others = Json::array({ bill("ob-1", "3", "4", "c-1001", "张某", 150), bill("ob-2", "3", "4", "c-1002", "李某", 80) });
        const char *const codes[] = { "412", "", "200", "999" };
        // Adds 21 rows to the two above, 23 in all, to give the client something to page through.
        // The cost code follows i % 4, and a cost name is set only with "412" (i = 4, 8 and so
        // on); other rows have a code or an empty one, but no name.
        for (int i = 3; i <= 23; ++i) {
            const BilledCase &billed = kBilledCases[i % kBilledCaseCount];
            Json line = bill(
                ("ob-" + std::to_string(i)).c_str(), i % 2 ? "3" : "1", "4", billed.caseId, billed.debtor, 20 + i);
            line["costCode"] = codes[i % 4];
            line["costName"] = i % 4 == 0 ? "已立案" : "";
            line["subBillType"] = std::to_string(i % 5);
            others.push_back(std::move(line));
        }
        return ok(Json { { "amount", 230 }, { "time", "2026-12-01" }, { "billList", pageOf(others, request) } });
    });

    router.on(withdrawal + QStringLiteral("zeriziVerly"), [state](const DemoRequest &request) {
        // value() returns a temporary; binding it to a const reference keeps it alive for the
        // whole handler. A body without billIds gives an empty list and ends in the refusal below.
        const Json &ids = request.body().value("billIds", Json::array());
        Json chosen = Json::array();
        double sum = 0;
        for (Json &one : state->bills) {
            for (const Json &id : ids) {
                // Status "3" is tested again for each id. Once a bill is set to "2", the same id
                // repeated in the request no longer matches, so its amount is not added twice.
                if (one["id"] == id && one["status"] == "3" && ownBill(one, request)) {
                    one["status"] = "2";
                    sum += one["payableAmount"].get<double>();
                    // Copied after the status change, so the line kept in the application also
                    // reads "2".
                    chosen.push_back(one);
                }
            }
        }
        // Ids that are unknown, already under review or another user's are passed over. The
        // request is refused only when nothing is left, and in that case no bill has been changed.
        if (chosen.empty())
            return refused(QStringLiteral("请选择可提现的账单"));
        // Inserted at the front so that the newest application leads the history. The string
        // behind c_str() is a temporary that lives until this whole statement ends, long enough
        // for application() to copy it. Choosing b-1 and b-2 gives an amount of 565.5.
        state->applications.insert(state->applications.begin(),
            application("wa-" + std::to_string(++state->nextId), request.body().value("billType", "1").c_str(), "1",
                sum, std::move(chosen)));
        return ok(nullptr);
    });
    router.on(withdrawal + QStringLiteral("getWithdrawalApplyByStatus"), [state](const DemoRequest &request) {
        // The applicant is the only filter applied here, so applications of different statuses
        // come back together.
        Json own = Json::array();
        for (const Json &one : state->applications) {
            if (request.user() && one["applierId"] == request.user()->id.toStdString())
                own.push_back(one);
        }
        return ok(pageOf(own, request));
    });
    router.on(withdrawal + QStringLiteral("getCompanyBill"), [&session](const DemoRequest &request) {
        // A user outside "501" gets an empty list rather than a refusal. Membership of "501" alone
        // decides about both organisations in the answer.
        if (!session.belongsTo(request.user(), QStringLiteral("501")))
            return ok(Json::array());
        // Twelve members in the firm (marks 1 to 12), two in the mediation centre.
        const char *const names[] = { "林澄", "陈律", "王溪", "赵明", "钱清", "孙澈", "李澜", "周渊", "吴涧", "郑泓",
            "冯涛", "褚湘" };
        // Ids run from 9001 to 9012 and totals fall in even steps from 18620.5 to 5043.75, so the
        // rows are already ranked. One member has a picture; in the second organisation, one row
        // has no totalAmount key at all.
        Json firm = Json::array();
        for (int i = 0; i < 12; ++i)
            firm.push_back(Json { { "id", std::to_string(9001 + i) }, { "employeeName", names[i] },
                { "headImgUrl", i == 1 ? Json("f-receipt") : Json(nullptr) },
                { "totalAmount", 18620.5 - i * 1234.25 } });
        return ok(Json::array({ Json { { "companyId", "501" }, { "companyName", "澄溪演示律师事务所" }, { "list", firm } },
            Json { { "companyId", "502" }, { "companyName", "溪南演示调解中心" },
                { "list",
                    Json::array({ Json { { "id", "9001" }, { "employeeName", "林澄" }, { "headImgUrl", nullptr },
                                      { "totalAmount", 3200 } },
                        Json { { "id", "9021" }, { "employeeName", "许宁" }, { "headImgUrl", nullptr } } }) } } }));
    });
    // An organisation's payables are for its administrators only.
    router.on(withdrawal + QStringLiteral("findByPayerCoId"), [state, &session](const DemoRequest &request) {
        // The organisations come from the session, not from the request, so a caller can't ask for
        // another payer's rows. An empty list means the user administers none.
        const QStringList companies = session.administered(request.user());
        if (companies.isEmpty())
            return forbidden();
        Json rows = Json::array();
        // Paid ones ("4") are in the history only.
        for (const Json &one : state->payables) {
            if (one["billType"] == request.criterion("billType").toStdString() && one["status"] != "4"
                && payableOf(one, companies))
                rows.push_back(one);
        }
        return ok(pageOf(rows, request));
    });
    router.on(withdrawal + QStringLiteral("payment"), [state, &session](const DemoRequest &request) {
        const QStringList companies = session.administered(request.user());
        if (companies.isEmpty())
            return forbidden();
        for (Json &one : state->payables) {
            // The body itself is the list of ids. Ids of other payers or unknown ones are skipped
            // without an error, and paying the same id again changes nothing.
            for (const Json &id : request.body()) {
                if (one["id"] == id && payableOf(one, companies))
                    one["status"] = "4";
            }
        }
        return ok(nullptr);
    });
    router.on(withdrawal + QStringLiteral("getByStatusAndPayerCoId"), [state, &session](const DemoRequest &request) {
        const QStringList companies = session.administered(request.user());
        if (companies.isEmpty())
            return forbidden();
        Json paid = Json::array();
        for (const Json &one : state->payables) {
            if (one["status"] == "4" && payableOf(one, companies))
                paid.push_back(one);
        }
        return ok(pageOf(paid, request));
    });
    router.on(QStringLiteral("/order-service/repaymentInfo/getByDebtorName"), [&session](const DemoRequest &request) {
        if (!session.administers(request.user(), request.criterion("creditorId")))
            return forbidden();
        const QString debtor = request.criterion("debtorName");
        Json rows = Json::array();
        for (const auto &[caseId, name] : { std::pair { "c-1001", "张某" }, { "c-1002", "李某" } }) {
            // An empty name lets both rows through; otherwise any part of the debtor's name is
            // enough to match.
            if (!debtor.isEmpty() && !QString::fromUtf8(name).contains(debtor))
                continue;
            rows.push_back(Json { { "id", std::string("rp-") + caseId }, { "caseId", caseId },
                { "caseNo", std::string("TJ-") + caseId }, { "projectId", "p-01" }, { "projectName", "溪源消费金融项目" },
                { "settleCertificateUrl", "" }, { "repaymentAmount", 2400 }, { "repaymentStatus", "1" },
                { "repaymentStage", "1" }, { "disposalAmount", 12800 }, { "debtorName", name }, { "instalmentCount", 5 },
                { "instalmentDate", 20 }, { "agreedRepaymentAmount", 6000 }, { "repaymentMode", "2" },
                { "creditorName", "溪源消费金融有限公司" }, { "agreedRepaymentDate", "2026-12-20" } });
        }
        return ok(pageOf(rows, request));
    });
    // The user's own money: the bills that can be cashed out (待提现), those
    // under review (待审核) and what was cashed out before.
    router.on(QStringLiteral("/order-service/repaymentInfo/sumByApplierId"), [state](const DemoRequest &request) {
        const bool demoLawyer = request.user() && request.user()->member;
        // The two sums follow the bills' current status, so a successful cash-out shifts its
        // amount from repaymentAmount to applyAmount. The settled figure is fixed and does not
        // follow the applications.
        return ok(Json { { "settle", demoLawyer ? 2400.0 : 0.0 }, { "repaymentAmount", sum(*state, request, "3") },
            { "applyAmount", sum(*state, request, "2") } });
    });
    // The payment history's total: what the administered organisations paid.
    router.on(QStringLiteral("/order-service/repaymentInfo/incomeExpensesStatistics"),
        [state, &session](const DemoRequest &request) {
            const QStringList companies = session.administered(request.user());
            if (companies.isEmpty())
                return forbidden();
            double paid = 0;
            // Uses the same test as the history list, so the total always covers the rows shown
            // there. Paying pa-2 with 420 raises it from 1500 to 1920.
            for (const Json &one : state->payables) {
                if (one["status"] == "4" && payableOf(one, companies))
                    paid += one["applyAmount"].get<double>();
            }
            return ok(Json { { "settle", paid }, { "repaymentAmount", 0.0 }, { "applyAmount", 0.0 } });
        });
}

} // namespace standin
