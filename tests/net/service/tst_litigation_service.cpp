/*
 * Checks the litigation service against a fake HTTP service, one table row per operation or reply
 * variant. Most rows post a step of a case and only have to finish, so they read as "ok"; the
 * query rows reduce what they get to a count or an amount. The expected bodies are JSON text with
 * serialized annexes and repayments spliced in, and since key order is compared, each piece must
 * sit in its exact place. A second, smaller table tests the formatting of judgment amounts
 * directly, without any request.
 */
#include "support/test_main.h"
#include "net/service/litigation_service.h"
#include "service_table.h"

#include <nlohmann/json.hpp>

namespace tst_litigation_service {

using namespace Qt::StringLiterals;
using servicetable::addRow;

namespace {


// The list sent by the rows that carry an annex. It must stay the counterpart of annexJson(),
// which holds the same single default annex as text.
QList<CaseAnnex> oneAnnex()
{
    return QList<CaseAnnex> { CaseAnnex() };
}

// Uses the annex's own toJson(), so the rows check where the list lands in the body and not which
// fields an annex has.
QByteArray annexJson()
{
    return QByteArray::fromStdString("[" + CaseAnnex().toJson().dump() + "]");
}

// The text of a default repayment, matching the RepaymentInfo() that the rows pass in. It is
// produced by toJson(), so a new field there needs no change to the rows.
QByteArray repaymentJson()
{
    return QByteArray::fromStdString(RepaymentInfo().toJson().dump());
}

// Turns a function that returns a task into a table call which awaits it, drops any result and
// reads as "ok"; an exception passes through and is turned into "fails" by the table runner. The
// lambda is itself a coroutine and reads `call` from its closure, so the closure must outlive the
// task. The runner ensures this by keeping its own copy of the call until the task ends.
template<typename Step> ServiceCall step(Step call)
{
    return [call]() -> QCoro::Task<QString> {
        co_await call();
        co_return ok;
    };
}

} // namespace

// operations() hands each row to the shared runner. judgmentAmountText() calls a free function of
// the same name and never touches the fake.
class TestLitigationService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Has to run before the first row so that requests go to the fake; Qt Test calls it once at
    // the start.
    void initTestCase() { m_service.installAsBaseUrl(); }
    void operations_data();
    void operations() { servicetable::run(m_service); }
    void judgmentAmountText_data();
    void judgmentAmountText();

private:
    testsupport::FakeService m_service;
};

void TestLitigationService::operations_data()
{
    servicetable::addColumns();
    // Serialized once and then pasted unquoted into the raw bodies, because both texts are already
    // complete JSON values.
    const QByteArray annexes = annexJson();
    const QByteArray repayment = repaymentJson();

    // The filing fee is passed as text and must stay a JSON string, "50.5" and not 50.5.
    addRow("caseRegister", step([] {
        return litigationService().caseRegister(
            oneAnnex(), u"c1"_s, u"(2024)浙01民初1号"_s, u"50.5"_s, u"t1"_s, u"2024-03-05"_s);
    }),
        "POST", u"/order-service/litigation/caseReceived"_s, "",
        R"({"caseId":"c1","taskId":"t1","caseLitigationNo":"(2024)浙01民初1号","caseReceivingDate":"2024-03-05","courtFilingFee":"50.5","litigationAnnexList":)"
            + annexes + "}",
        "null", ok);
    // preMediateStatus "1" comes from no argument; the service itself has to add it.
    addRow("preMediate",
        step([] { return litigationService().preMediate(u"c1"_s, u"P9"_s, u"t1"_s, u"2024-03-06"_s); }), "POST",
        u"/order-service/litigation/preMediate"_s, "",
        R"({"caseId":"c1","taskId":"t1","preMediateDate":"2024-03-06","casePreNo":"P9","preMediateStatus":"1"})",
        "null", ok);
    // An empty annex list must go out as [] and not be dropped or sent as null. The other rows
    // that pass {} rely on the same rule.
    addRow("noticeOfCourtOpening", step([] {
        return litigationService().noticeOfCourtOpening({}, u"c1"_s, u"t1"_s, u"2024-03-05 09:30:00.000"_s);
    }),
        "POST", u"/order-service/litigation/trialSessionsNotice"_s, "",
        R"({"caseId":"c1","taskId":"t1","trialSessionsDate":"2024-03-05 09:30:00.000","litigationAnnexList":[]})",
        "null", ok);
    // Here the flag stays a JSON boolean, while judgment() below turns its flag into the text "1"
    // or "2".
    addRow("inCourt", step([] { return litigationService().inCourt(true, {}, u"c1"_s, u"t1"_s, u"改期"_s); }), "POST",
        u"/order-service/litigation/trialSessions"_s, "",
        R"({"caseId":"c1","taskId":"t1","defendantPresent":true,"trialSessionsResult":"改期","litigationAnnexList":[]})",
        "null", ok);
    addRow("judgment won",
        step([] { return litigationService().judgment({}, u"c1"_s, u"t1"_s, true, u"5000"_s, u"2024-04-01"_s); }),
        "POST", u"/order-service/litigation/judgment"_s, "",
        R"({"caseId":"c1","taskId":"t1","judgmentResult":"1","judgmentAmount":"5000","judgmentDate":"2024-04-01","loseTheLawsuitReason":null,"litigationAnnexList":[]})",
        "null", ok);
    // A lost case is "2", not "0". The amount and date that were not given go out as null, and the
    // last argument, which the won row leaves out, fills the reason.
    addRow("judgment lost", step([] {
        return litigationService().judgment({}, u"c1"_s, u"t1"_s, false, std::nullopt, std::nullopt, u"证据不足"_s);
    }),
        "POST", u"/order-service/litigation/judgment"_s, "",
        R"({"caseId":"c1","taskId":"t1","judgmentResult":"2","judgmentAmount":null,"judgmentDate":null,"loseTheLawsuitReason":"证据不足","litigationAnnexList":[]})",
        "null", ok);
    addRow("judgmentTakesEffect",
        step([] { return litigationService().judgmentTakesEffect({}, u"c1"_s, u"t1"_s, u"2024-05-01"_s); }), "POST",
        u"/order-service/litigation/validCertificate"_s, "",
        R"({"caseId":"c1","taskId":"t1","judgmentEffectiveDate":"2024-05-01","litigationAnnexList":[]})", "null", ok);
    addRow("disagreeToRegisterCase",
        step([] { return litigationService().disagreeToRegisterCase({}, u"c1"_s, u"t1"_s, u"不予立案"_s); }), "POST",
        u"/order-service/litigation/dismissSuit"_s, "",
        R"({"caseId":"c1","taskId":"t1","dismissSuitReason":"不予立案","litigationAnnexList":[]})", "null", ok);
    addRow("lawsuitRejected", step([] { return litigationService().lawsuitRejected({}, u"c1"_s, u"t1"_s, u"驳回"_s); }),
        "POST", u"/order-service/litigation/lawsuitRejected"_s, "",
        R"({"caseId":"c1","taskId":"t1","lawsuitRejectedReason":"驳回","litigationAnnexList":[]})", "null", ok);
    addRow("withdrawCase with repayment", step([] {
        return litigationService().withdrawCase(
            {}, u"c1"_s, u"t1"_s, true, u"2024-06-01"_s, std::nullopt, RepaymentInfo());
    }),
        "POST", u"/order-service/litigation/nolleProsequi"_s, "",
        R"({"caseId":"c1","taskId":"t1","isRepayment":true,"nolleProsequiReason":null,"nolleProsequiDate":"2024-06-01","repaymentInfo":)"
            + repayment + R"(,"litigationAnnexList":[]})",
        "null", ok);
    // The repayment is sent even though isRepayment is false, so the flag alone tells the two
    // cases apart.
    addRow("withdrawCase without repayment", step([] {
        return litigationService().withdrawCase(
            {}, u"c1"_s, u"t1"_s, false, u"2024-06-01"_s, u"和解"_s, RepaymentInfo());
    }),
        "POST", u"/order-service/litigation/nolleProsequi"_s, "",
        R"({"caseId":"c1","taskId":"t1","isRepayment":false,"nolleProsequiReason":"和解","nolleProsequiDate":"2024-06-01","repaymentInfo":)"
            + repayment + R"(,"litigationAnnexList":[]})",
        "null", ok);
    addRow("executionOfJudgment",
        step([] { return litigationService().executionOfJudgment({}, u"c1"_s, u"t1"_s, u"800"_s, RepaymentInfo()); }),
        "POST", u"/order-service/litigation/judgeExecution"_s, "",
        R"({"caseId":"c1","taskId":"t1","judgmentAmount":"800","repaymentInfo":)" + repayment
            + R"(,"litigationAnnexList":[]})",
        "null", ok);
    addRow("reconciliation", step([] {
        return litigationService().reconciliation({}, u"c1"_s, u"t1"_s, u"600"_s, u"2024-06-02"_s, RepaymentInfo());
    }),
        "POST", u"/order-service/litigation/reconciliation"_s, "",
        R"({"caseId":"c1","taskId":"t1","mediationAmount":"600","mediationDate":"2024-06-02","repaymentInfo":)"
            + repayment + R"(,"litigationAnnexList":[]})",
        "null", ok);
    // Differs from the other steps in three ways: the annexes go under annexList, the true flag
    // becomes fileACase "1", and there is no task id. The empty fee must stay an empty text and
    // not turn into null.
    addRow("registrationAnnouncementFee", step([] {
        return litigationService().registrationAnnouncementFee(
            oneAnnex(), u"c1"_s, u"2024-06-03"_s, true, u""_s, u"备注"_s);
    }),
        "POST", u"/order-service/litigation/registrationAnnouncementFee"_s, "",
        R"({"caseId":"c1","noticeTime":"2024-06-03","announcementFee":"","remark":"备注","fileACase":"1","annexList":)"
            + annexes + "}",
        "null", ok);
    // The execution number comes before the case id in the arguments but after the task id in the
    // body. All of these are plain texts, so only the distinct values "E1", "c1" and "t1" reveal a
    // swap.
    addRow("executeCase",
        step([] { return litigationService().executeCase({}, u"E1"_s, u"c1"_s, u"t1"_s, u"30"_s, u"2024-07-01"_s); }),
        "POST", u"/order-service/assetExecution/executionCase"_s, "",
        R"({"caseId":"c1","taskId":"t1","caseExecutionNo":"E1","settlementDate":"2024-07-01","executionFilingFee":"30","litigationAnnexList":[]})",
        "null", ok);
    addRow("notExecuteCase", step([] { return litigationService().notExecuteCase({}, u"c1"_s, u"t1"_s, u"无财产"_s); }),
        "POST", u"/order-service/assetExecution/refuseExecute"_s, "",
        R"({"caseId":"c1","taskId":"t1","refuseExecuteReason":"无财产","litigationAnnexList":[]})", "null", ok);
    addRow("executionEnd", step([] { return litigationService().executionEnd({}, u"c1"_s, u"t1"_s, u"2024-08-01"_s); }),
        "POST", u"/order-service/assetExecution/executionEnd"_s, "",
        R"({"caseId":"c1","taskId":"t1","executionEndDate":"2024-08-01","litigationAnnexList":[]})", "null", ok);
    // The date follows the repayment in this body, whereas withdrawCase and reconciliation put it
    // before.
    addRow("executionRepayment", step([] {
        return litigationService().executionRepayment({}, u"c1"_s, u"t1"_s, u"2024-08-02"_s, RepaymentInfo());
    }),
        "POST", u"/order-service/assetExecution/executionRepayment"_s, "",
        R"({"caseId":"c1","taskId":"t1","repaymentInfo":)" + repayment
            + R"(,"executionRepaymentDate":"2024-08-02","litigationAnnexList":[]})",
        "null", ok);

    // The id holds an ampersand, which would split the query in two if it were sent raw, so the
    // rows expect caseId=c%261.
    const auto tasks = []() -> QCoro::Task<QString> {
        co_return QString::number((co_await litigationService().getCaseNextProcess(u"c&1"_s)).size());
    };
    addRow("getCaseNextProcess", tasks, "GET", u"/order-service/caseInfoI/getUserTaskList"_s, "caseId=c%261", "",
        R"([{"taskId":"t1","taskName":"立案","taskDefinitionKey":"caseReceived"}])", u"1"_s);
    addRow("getCaseNextProcess empty", tasks, "GET", u"/order-service/caseInfoI/getUserTaskList"_s, "caseId=c%261", "",
        "[]", u"0"_s);
    addRow("getCaseNextProcess null data", tasks, "GET", u"/order-service/caseInfoI/getUserTaskList"_s, "caseId=c%261",
        "", "null", failed);
    // The first element is fine and the second is a bare text. The whole list must fail, not
    // shrink to one task.
    addRow("getCaseNextProcess element not an object", tasks, "GET", u"/order-service/caseInfoI/getUserTaskList"_s,
        "caseId=c%261", "", R"([{"taskId":"t1"},"t2"])", failed);

    // Reads the optional amount as text, with "none" for no value. The rows show that a number and
    // a numeric text are both accepted, and that zero in either form, other text, null and an
    // object all give "none" instead of a failure.
    const auto amount = []() -> QCoro::Task<QString> {
        co_return (co_await litigationService().getJudgmentAmount(u"c?1"_s)).value_or(u"none"_s);
    };
    const QString amountPath = u"/order-service/litigation/getJudgmentAmount/c%3F1"_s;
    // A whole number gains a decimal part, so 5000 reads as "5000.0".
    addRow("getJudgmentAmount number", amount, "GET", amountPath, "", "", "5000", u"5000.0"_s);
    addRow("getJudgmentAmount text", amount, "GET", amountPath, "", "", R"("1200.5")", u"1200.5"_s);
    addRow("getJudgmentAmount zero text", amount, "GET", amountPath, "", "", R"("0.00")", u"none"_s);
    addRow("getJudgmentAmount zero", amount, "GET", amountPath, "", "", "0", u"none"_s);
    addRow("getJudgmentAmount not a number", amount, "GET", amountPath, "", "", R"("abc")", u"none"_s);
    addRow("getJudgmentAmount null", amount, "GET", amountPath, "", "", "null", u"none"_s);
    addRow("getJudgmentAmount object", amount, "GET", amountPath, "", "", "{}", u"none"_s);

    const auto reviews = []() -> QCoro::Task<QString> {
        co_return QString::number(
            (co_await litigationService().getCaseReviewList(true, u"co1"_s, 2, std::nullopt)).size());
    };
    const QByteArray reviewBody
        = R"({"pageNumber":2,"pageSize":20,"searchExample":{"lawyerCoId":"co1","reviewStatus":null,"disposalMode":"1"}})";
    addRow("getCaseReviewList", reviews, "POST", u"/order-service/caseReviewRecord/search/findPage"_s, "", reviewBody,
        R"({"content":[{},{}]})", u"2"_s);
    addRow("getCaseReviewList null data", reviews, "POST", u"/order-service/caseReviewRecord/search/findPage"_s, "",
        reviewBody, "null", failed);
    // Data without a content key counts as an empty page, while the null data of the row above
    // fails. The empty company id is sent as an empty text, and the false flag gives disposalMode
    // "0".
    addRow(
        "getCaseReviewList litigation state",
        []() -> QCoro::Task<QString> {
            co_return QString::number((co_await litigationService().getCaseReviewList(false, u""_s, 1, u"2"_s)).size());
        },
        "POST", u"/order-service/caseReviewRecord/search/findPage"_s, "",
        R"({"pageNumber":1,"pageSize":20,"searchExample":{"lawyerCoId":"","reviewStatus":"2","disposalMode":"0"}})",
        "{}", u"0"_s);
    addRow(
        "getCaseReviewDetail",
        []() -> QCoro::Task<QString> {
            co_await litigationService().getCaseReviewDetail(u"r/1"_s);
            co_return ok;
        },
        "GET", u"/order-service/caseReviewRecord/findById/r%2F1"_s, "", "", "{}", ok);
    addRow("cancelReview", step([] { return litigationService().cancelReview(u"c1"_s, u"310"_s); }), "POST",
        u"/order-service/litigation/cancelReview"_s, "", R"({"caseId":"c1","caseStage":"310"})", "null", ok);
}

// Rows for the formatter alone. Zero stands for no amount and gives "none", a negative amount is
// kept, and 1e6 must be written out in full, not in exponent form. 0.1 must come out with the
// fewest digits that still identify it.
void TestLitigationService::judgmentAmountText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << u"none"_s;
    QTest::newRow("whole") << 12000.0 << u"12000.0"_s;
    QTest::newRow("a million stays plain") << 1e6 << u"1000000.0"_s;
    QTest::newRow("shortest") << 0.1 << u"0.1"_s;
    QTest::newRow("cents") << 1234.56 << u"1234.56"_s;
    QTest::newRow("negative") << -3.5 << u"-3.5"_s;
}

void TestLitigationService::judgmentAmountText()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    // The leading :: is required: inside this class the plain name means the test slot, which
    // hides the free function being tested.
    QCOMPARE(::judgmentAmountText(amount).value_or(u"none"_s), text);
}

} // namespace tst_litigation_service

CHENGXI_TEST(tst_litigation_service::TestLitigationService);
#include "tst_litigation_service.moc"
