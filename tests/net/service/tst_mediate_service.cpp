/*
 * Checks the requests that the mediation service sends and how it reads the replies. Each row
 * pairs a coroutine calling mediateService() with the method, path, query and body it must send,
 * the reply data it is given, and the text it must end with. The calls go through the global
 * service rather than the fake, so the base URL has to be redirected before the first row runs.
 * Rows that share a coroutine differ in the reply, which shows where missing data is an empty
 * result and where it is a failure.
 */
#include "support/test_main.h"
#include "net/service/mediate_service.h"
#include "service_table.h"

#include <nlohmann/json.hpp>

namespace tst_mediate_service {

using namespace Qt::StringLiterals;
using servicetable::addRow;

namespace {


// Flattens the counters to "code:number" parts joined by spaces, so a whole list compares as one
// string. A counter without a status prints "-" as its code, and an empty list gives an empty
// string.
QString counters(const QList<CaseReviewCountInfo> &list)
{
    QStringList parts;
    for (const CaseReviewCountInfo &counter : list)
        parts.append((counter.reviewStatus ? getCaseReviewStatusCode(*counter.reviewStatus) : u"-"_s) + u':'
            + QString::number(counter.number));
    return parts.join(u' ');
}

} // namespace

class TestMediateService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first row.
    void initTestCase() { m_service.installAsBaseUrl(); }
    void operations_data();
    // Runs once for each row of operations_data(); the one fake is shared by them.
    void operations() { servicetable::run(m_service); }

private:
    testsupport::FakeService m_service;
};

void TestMediateService::operations_data()
{
    servicetable::addColumns();
    // Two operations post to this route and two to the next one, so for them only the request body
    // tells one operation from the other.
    const QString findPage = u"/order-service/mediate/search/findPage"_s;
    const QString findCondition = u"/order-service/mediate/search/findCondition"_s;

    addRow(
        "filterMediateInfo",
        []() -> QCoro::Task<QString> {
            // The criteria go out unchanged as searchExample: the null keyword must stay in the
            // body as null, not be dropped.
            Json criteria = Json::parse(R"({"caseStatus":"0","lawyerCoId":"co1","keyword":null})");
            co_await mediateService().filterMediateInfo(2, criteria);
            co_return ok;
        },
        "POST", findPage, "",
        R"({"pageNumber":2,"pageSize":20,"searchExample":{"caseStatus":"0","lawyerCoId":"co1","keyword":null}})", "{}",
        ok);
    addRow(
        "getFilterCondition",
        []() -> QCoro::Task<QString> {
            // The total comes from mediateCaseNumber, so a reply of 4 there gives "4".
            co_return QString::number((co_await mediateService().getFilterCondition(u"co1"_s, u"1"_s)).total);
        },
        "POST", findCondition, "", R"({"lawyerCoId":"co1","mediateStatus":"1"})", R"({"mediateCaseNumber":4})", u"4"_s);

    // Shared by three rows with the same request; the reply alone decides between a count and a
    // failure.
    const auto search = []() -> QCoro::Task<QString> {
        co_return QString::number((co_await mediateService().mediateSearch(u"co1"_s, 1, u"李四"_s)).size());
    };
    const QByteArray searchBody
        = R"({"pageNumber":1,"pageSize":20,"searchExample":{"likeSearchStr":"李四","lawyerCoId":"co1"}})";
    addRow("mediateSearch", search, "POST", u"/order-service/mediate/like/findPage"_s, "", searchBody,
        R"({"content":[{"caseId":"c1","mediateId":"m1"},{"caseId":"c2","mediateId":"m2"}]})", u"2"_s);
    // A record with a caseId but no mediateId fails the whole search; it is not skipped or
    // counted.
    addRow("mediateSearch row without ids", search, "POST", u"/order-service/mediate/like/findPage"_s, "", searchBody,
        R"({"content":[{"caseId":"c1"}]})", failed);
    // Null in place of the page is a failure here, while getTimeLine below reads null as an empty
    // list.
    addRow("mediateSearch null data", search, "POST", u"/order-service/mediate/like/findPage"_s, "", searchBody, "null",
        failed);
    addRow(
        "mediateReceiving",
        []() -> QCoro::Task<QString> {
            const QStringList ids { u"m1"_s, u"m2"_s };
            // One call covers several ids: the body is a bare array with one object per id, in the
            // order given. The company id is repeated in each object, and the absent name goes out
            // as null.
            co_await mediateService().mediateReceiving(ids, u"co1"_s, std::nullopt);
            co_return ok;
        },
        "POST", u"/order-service/mediate/batch/mediateReceiving"_s, "",
        R"([{"id":"m1","mediatorCoId":"co1","mediatorCoName":null},{"id":"m2","mediatorCoId":"co1","mediatorCoName":null}])",
        "null", ok);

    addRow(
        "getMediateDetail",
        []() -> QCoro::Task<QString> {
            // The slash in the id must be sent as %2F. Left as it is, it would split the id into
            // two path segments.
            co_await mediateService().getMediateDetail(u"m/1"_s);
            co_return ok;
        },
        "GET", u"/order-service/mediate/findById/m%2F1"_s, "", "", "{}", ok);
    const auto timeLine = []() -> QCoro::Task<QString> {
        co_return QString::number((co_await mediateService().getTimeLine(u"c/1"_s)).size());
    };
    addRow("getTimeLine", timeLine, "GET", u"/order-service/mediate/getTimeLine/c%2F1"_s, "", "", "[{},{}]", u"2"_s);
    addRow(
        "getTimeLine null data", timeLine, "GET", u"/order-service/mediate/getTimeLine/c%2F1"_s, "", "", "null", u"0"_s);
    addRow(
        "mediateRegister failed mediation",
        []() -> QCoro::Task<QString> {
            // An empty annex list is still sent, as [], whereas the absent repayment info is sent
            // as null.
            QList<CaseAnnex> noAnnexes;
            co_await mediateService().mediateRegister(
                std::move(noAnnexes), u"2024-05-06"_s, u"m1"_s, u"380"_s, std::nullopt, u"无法联系"_s);
            co_return ok;
        },
        "POST", u"/order-service/mediate/mediateRegister"_s, "",
        R"({"id":"m1","caseId":null,"mediationStatus":"380","mediationDate":"2024-05-06","note":"无法联系","repaymentInfo":null,"proveAnnexList":[]})",
        "null", ok);
    // The expected body takes these two parts from the records' own toJson(), so it follows the
    // fields they write and needs no second copy of them here.
    const QByteArray annex = QByteArray::fromStdString(CaseAnnex().toJson().dump());
    const QByteArray repayment = QByteArray::fromStdString(RepaymentInfo().toJson().dump());
    addRow(
        "mediateRegister mediated",
        []() -> QCoro::Task<QString> {
            const QList<CaseAnnex> annexes { CaseAnnex() };
            // The note is left out of this call and must appear in the body as null.
            co_await mediateService().mediateRegister(annexes, u"2024-05-07"_s, u"m1"_s, u"391"_s, RepaymentInfo());
            co_return ok;
        },
        "POST", u"/order-service/mediate/mediateRegister"_s, "",
        R"({"id":"m1","caseId":null,"mediationStatus":"391","mediationDate":"2024-05-07","note":null,"repaymentInfo":)"
            + repayment + R"(,"proveAnnexList":[)" + annex + "]}",
        "null", ok);
    // The reply data is a bare JSON string, and the call returns its text without the quotes: "c9"
    // becomes c9.
    const auto start
        = []() -> QCoro::Task<QString> { co_return co_await mediateService().startLitigationProcess(u"c1"_s); };
    addRow("startLitigationProcess", start, "POST", u"/order-service/mediate/startProcess"_s, "", R"({"caseId":"c1"})",
        R"("c9")", u"c9"_s);
    addRow("startLitigationProcess null data", start, "POST", u"/order-service/mediate/startProcess"_s, "",
        R"({"caseId":"c1"})", "null", failed);

    addRow(
        "getCaseReviewList all states",
        []() -> QCoro::Task<QString> {
            // No review status means all of them, sent as null. The mediateStatus of 3 is not an
            // argument; the service adds it.
            co_await mediateService().getCaseReviewList(u"co1"_s, 1, std::nullopt);
            co_return ok;
        },
        "POST", findPage, "",
        R"({"pageNumber":1,"pageSize":20,"searchExample":{"mediateStatus":"3","lawyerCoId":"co1","reviewStatus":null}})",
        "{}", ok);
    addRow(
        "getCaseReviewList one state",
        []() -> QCoro::Task<QString> {
            // An empty company id stays an empty string in the body and is not turned into null.
            co_await mediateService().getCaseReviewList(u""_s, 4, u"1"_s);
            co_return ok;
        },
        "POST", findPage, "",
        R"({"pageNumber":4,"pageSize":20,"searchExample":{"mediateStatus":"3","lawyerCoId":"","reviewStatus":"1"}})",
        "{}", ok);
    const auto condition = []() -> QCoro::Task<QString> {
        co_return counters(co_await mediateService().getMediateReviewCondition(u"co1"_s));
    };
    const QByteArray conditionBody = R"({"lawyerCoId":"co1","mediateStatus":"3"})";
    // Counts may be text ("2") or numbers (1). The key 9 matches no review status, yet its counter
    // is kept and prints as "-:1".
    addRow("getMediateReviewCondition", condition, "POST", findCondition, "", conditionBody,
        R"({"processNumber":{"0":"2","9":1}})", u"0:2 -:1"_s);
    // processNumber may also arrive as a string that itself holds JSON, which has to be parsed a
    // second time to give 3:4.
    addRow("getMediateReviewCondition as text", condition, "POST", findCondition, "", conditionBody,
        R"({"processNumber":"{\"3\":4}"})", u"3:4"_s);
    // A null processNumber inside the data means no counters; null as the whole data, in the next
    // row, is a failure.
    addRow("getMediateReviewCondition null", condition, "POST", findCondition, "", conditionBody,
        R"({"processNumber":null})", u""_s);
    addRow("getMediateReviewCondition null data", condition, "POST", findCondition, "", conditionBody, "null", failed);
    addRow(
        "getCaseReviewDetail",
        []() -> QCoro::Task<QString> {
            // An unencoded # would start the URL's fragment and cut the id off from the path,
            // hence %23.
            co_await mediateService().getCaseReviewDetail(u"m#1"_s);
            co_return ok;
        },
        "GET", u"/order-service/mediate/findReviewById/m%231"_s, "", "", "{}", ok);
    addRow(
        "cancelReview",
        []() -> QCoro::Task<QString> {
            co_await mediateService().cancelReview(u"m1"_s);
            co_return ok;
        },
        "POST", u"/order-service/mediate/cancelMediate"_s, "", R"({"id":"m1"})", "null", ok);
}

} // namespace tst_mediate_service

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it.
CHENGXI_TEST(tst_mediate_service::TestMediateService);
#include "tst_mediate_service.moc"
