/*
 * Checks the case service, and two calls of the case status service, against a fake HTTP service.
 * The operation table gives each call fixed arguments and states the exact method, encoded path,
 * query and body that must go out, the reply data, and the short text the result is reduced to. A
 * second test feeds replies with hundreds or thousands of cases and reads back their ids, to show
 * that long lists keep their order and that one unreadable case fails the whole read. Both tests
 * share one fake, which must be installed as the base URL before the first call.
 */
#include "support/test_main.h"
#include "net/service/case_service.h"
#include "service_table.h"

#include <nlohmann/json.hpp>

namespace tst_case_service {

using namespace Qt::StringLiterals;
using servicetable::addRow;

namespace {

// Gives the reading of a list by its length, so 2 becomes "2 rows". The calls and the expected
// column both use it, which keeps the two texts the same.
QString rows(qsizetype count)
{
    return QString::number(count) + u" rows"_s;
}


// Input for both replace rows. Each text field has its own value, so two fields swapped in the
// request body would show up as a mismatch. `fileUrl` stays empty on purpose: the rows expect the
// key to go out as null and not to be left out.
DocTemplateReplacement replacement()
{
    DocTemplateReplacement r;
    r.id = u"d1"_s;
    r.assetPkgId = u"p1"_s;
    r.projectEvidenceId = u"e1"_s;
    r.fileId = u"f1"_s;
    r.catalogId = u"k1"_s;
    r.projectId = u"j1"_s;
    r.name = u"起诉状"_s;
    r.fileSuffix = u"docx"_s;
    r.fileUrl = std::nullopt;
    r.fileSize = 2048;
    return r;
}

// Builds one entry for the saveSelectedDoc row, which uses it once with `need` true and once with
// false to see both written as JSON booleans.
CaseDocTemplateDetail detail(const QString &id, const QString &code, bool need)
{
    CaseDocTemplateDetail d;
    d.id = id;
    d.code = code;
    d.need = need;
    return d;
}

// The id comes first and the shown name second. In the saveCaseIndex rows area("p2", "浙江省") must
// end up as provinceId "p2" and province "浙江省".
AddressInfo area(const QString &id, const QString &text)
{
    return AddressInfo(id, text);
}

// `count` cases c0, c1, ...; the one at `bad` has a number for its id.
Json cases(int count, int bad)
{
    Json list = Json::array();
    // A `bad` of -1 matches no index, so every id is text. With count 300 and bad 250 the list
    // runs c0 to c249, then has the number 250 as an id, then goes on with c251.
    for (int i = 0; i < count; ++i)
        list.push_back(Json { { "caseId", i == bad ? Json(i) : Json("c" + std::to_string(i)) } });
    return list;
}

// "c0,c1,...": `count` ids in order.
QString ids(int count)
{
    // Must give the same format as idsOf(), since bigReplies() compares the two texts directly;
    // ids(3) is "c0,c1,c2".
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << u"c"_s + QString::number(i);
    return all.join(u',');
}

// The ids read, comma-separated.
QString idsOf(const QList<CaseInfo> &read)
{
    // A case without an id adds an empty entry instead of being skipped, so a lost id shows up as
    // two commas in a row and not as a shorter list.
    QStringList ids;
    for (const CaseInfo &one : read)
        ids << one.caseId.value_or(QString());
    return ids.join(u',');
}

// Runs one of the two long reads and flattens it to text: "page" gives "id:cases" for each
// package, joined by semicolons, and anything else gives the case number and its sub-cases. Only
// JsonReadError becomes `failed`; another kind of exception is not taken for the expected read
// failure.
QCoro::Task<QString> readBig(QString what)
{
    try {
        if (what == u"page") {
            // A named object is needed because filterAssetPackages changes the criteria it is
            // given; the enforcement row below shows the added key.
            Json criteria = Json::object();
            const QList<CaseAssetPackageInfo> packages = co_await caseService().filterAssetPackages(false, 1, criteria);
            QStringList perPackage;
            for (const CaseAssetPackageInfo &one : packages)
                perPackage << one.id.value_or(QString()) + u':' + idsOf(one.caseInfoList);
            co_return perPackage.join(u';');
        }
        const CaseInfoDetail detail = co_await caseService().getCaseInfo(u"c1"_s);
        co_return detail.caseNo.value_or(QString()) + u':' + idsOf(detail.subCases);
    } catch (const JsonReadError &) {
        co_return failed;
    }
}

} // namespace

// Qt Test pairs each slot with the `_data` slot of the same name and runs it once per row.
// operations() leaves all checking to servicetable::run(), while bigReplies() stages its own
// replies and looks only at the result.
class TestCaseService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before any other slot, so the services already point at the fake
    // when the first row runs.
    void initTestCase() { m_service.installAsBaseUrl(); }
    void operations_data();
    void operations() { servicetable::run(m_service); }
    void bigReplies_data();
    void bigReplies();

private:
    // One fake serves all rows. servicetable::run() resets it before each row, so requests
    // recorded for one row are not counted in the next.
    testsupport::FakeService m_service;
};

// The lambdas are only stored here and run later, when operations() reaches their row. Columns
// must be added before the first row. Ids such as "p/1", "c?1" and "c#1" are chosen because their
// special character would change the URL if it were not percent-encoded.
void TestCaseService::operations_data()
{
    servicetable::addColumns();
    const QString search = u"/order-service/assetPackage/like/findPage"_s;
    // Shared by two rows that send the same request and differ only in the reply. The arguments
    // are company, page and search text, and they land in lawyerCoId, pageNumber and likeStr.
    const auto litigationSearch = []() -> QCoro::Task<QString> {
        co_return rows((co_await caseService().litigationSearch(u"co1"_s, 2, u"张三"_s)).size());
    };
    const QByteArray searchBody
        = R"({"pageNumber":2,"pageSize":20,"searchExample":{"likeStr":"张三","lawyerCoId":"co1"}})";
    addRow("litigationSearch", litigationSearch, "POST", search, "", searchBody, R"({"content":[{},{}]})", rows(2));
    // Null data counts as an empty page for this search. getRepaymentList and getCaseIndexList
    // differ: their null data rows expect a failure.
    addRow("litigationSearch null data", litigationSearch, "POST", search, "", searchBody, "null", rows(0));

    const QString filter = u"/order-service/assetPackage/condition/findPage"_s;
    // Checks the caller's object as well as the request. The reading joins the row count with the
    // criteria dumped after the call, so "0 rows" is followed by the two original keys and then
    // disposalMode "1". The null keyword must survive in both places.
    addRow(
        "filterAssetPackages enforcement",
        []() -> QCoro::Task<QString> {
            Json criteria = Json::parse(R"({"caseStatus":"1","keyword":null})");
            const auto list = co_await caseService().filterAssetPackages(true, 1, criteria);
            co_return rows(list.size()) + u" "_s + QString::fromStdString(criteria.dump());
        },
        "POST", filter, "",
        R"({"pageNumber":1,"pageSize":20,"searchExample":{"caseStatus":"1","keyword":null,"disposalMode":"1"}})",
        "null", rows(0) + uR"( {"caseStatus":"1","keyword":null,"disposalMode":"1"})"_s);
    // With the flag false, disposalMode goes out as "0", and empty criteria still produce a
    // searchExample holding that one key.
    addRow(
        "filterAssetPackages litigation",
        []() -> QCoro::Task<QString> {
            Json criteria = Json::object();
            co_return rows((co_await caseService().filterAssetPackages(false, 3, criteria)).size());
        },
        "POST", filter, "", R"({"pageNumber":3,"pageSize":20,"searchExample":{"disposalMode":"0"}})",
        R"({"content":[{}]})", rows(1));

    addRow(
        "getFilterCondition",
        []() -> QCoro::Task<QString> {
            co_await caseService().getFilterCondition(true, u"co1"_s, u"2"_s);
            co_return ok;
        },
        "POST", u"/order-service/assetPackage/condition"_s, "",
        R"({"lawyerCoId":"co1","status":"2","disposalMode":"1"})", "{}", ok);
    // The same endpoint as the row above, with two changes: the flag false gives disposalMode "0",
    // and null data must fail where an empty object is accepted.
    addRow(
        "getFilterCondition litigation",
        []() -> QCoro::Task<QString> {
            co_await caseService().getFilterCondition(false, u"co1"_s, u"0"_s);
            co_return ok;
        },
        "POST", u"/order-service/assetPackage/condition"_s, "",
        R"({"lawyerCoId":"co1","status":"0","disposalMode":"0"})", "null", failed);
    // In a body the id stays "p/1", since only paths are percent-encoded. The missing company name
    // goes out as null. The reply is read as raw JSON and dumped again, which is why the expected
    // text keeps its quotes.
    addRow(
        "litigationReceiving",
        []() -> QCoro::Task<QString> {
            const Json data = co_await caseService().litigationReceiving(u"p/1"_s, u"co1"_s, std::nullopt);
            co_return QString::fromStdString(data.dump());
        },
        "POST", u"/order-service/assetPackage/receiving"_s, "",
        R"({"id":"p/1","lawyerCoId":"co1","lawyerCoName":null})", R"("done")", uR"("done")"_s);

    // Reduces the optional id to text, with "none" for no value. Of two annexes the first one's
    // fileId is taken, giving "f1", and an empty list gives "none".
    const auto contract = []() -> QCoro::Task<QString> {
        co_return (co_await caseService().getContractId(u"p/1"_s)).value_or(u"none"_s);
    };
    const QString contractPath = u"/order-service/assetPackageAnnex/findByAssetPackageId/p%2F1"_s;
    addRow("getContractId", contract, "GET", contractPath, "", "", R"([{"fileId":"f1"},{"fileId":"f2"}])", u"f1"_s);
    addRow("getContractId empty", contract, "GET", contractPath, "", "", "[]", u"none"_s);

    const auto caseInfo = []() -> QCoro::Task<QString> {
        co_await caseService().getCaseInfo(u"c?1"_s);
        co_return ok;
    };
    addRow("getCaseInfo", caseInfo, "GET", u"/order-service/orderCase/findByCaseId/c%3F1"_s, "", "", "{}", ok);
    addRow("getCaseInfo null data", caseInfo, "GET", u"/order-service/orderCase/findByCaseId/c%3F1"_s, "", "", "null",
        failed);
    // A raw # would begin a URL fragment and never reach the service, so it has to arrive as %23.
    addRow(
        "getTimeline",
        []() -> QCoro::Task<QString> { co_return rows((co_await caseService().getTimeline(u"c#1"_s)).size()); }, "GET",
        u"/order-service/caseLog/getTimeline/c%231"_s, "", "", "[{},{}]", rows(2));
    // Covers a space and a question mark in one id, "c 1?" becoming c%201%3F, and null data read
    // as an empty timeline.
    addRow(
        "getTimelinePass",
        []() -> QCoro::Task<QString> { co_return rows((co_await caseService().getTimelinePass(u"c 1?"_s)).size()); },
        "GET", u"/order-service/caseLog/getTimelinePass/c%201%3F"_s, "", "", "null", rows(0));
    // The one PUT in this table: the id travels in the path alone, the body must be empty, and
    // null data is fine because nothing is read from it.
    addRow(
        "startExecution",
        []() -> QCoro::Task<QString> {
            co_await caseService().startExecution(u"c/1"_s);
            co_return ok;
        },
        "PUT", u"/order-service/assetExecution/startExecution/c%2F1"_s, "", "", "null", ok);

    addRow(
        "getAssetPackageDocTemplateList",
        []() -> QCoro::Task<QString> {
            co_return rows((co_await caseService().getAssetPackageDocTemplateList(u"p1"_s, u"e#1"_s)).size());
        },
        "GET", u"/order-service/evidenceCatalog/assetPkgFindRootAndDetail/e%231"_s, "assetPkgId=p1", "", "[{}]", rows(1));
    addRow(
        "getCaseDocTemplateList",
        []() -> QCoro::Task<QString> {
            co_return rows((co_await caseService().getCaseDocTemplateList(u"p1"_s, u"c1"_s, u"e?1"_s)).size());
        },
        "GET", u"/order-service/evidenceCatalog/caseFindRootAndDetail/e%3F1"_s, "assetPkgId=p1&caseId=c1", "", "[]",
        rows(0));
    // Without an evidence id the path still has its last segment, filled with the literal word
    // null. The query is the same as in the row above.
    addRow(
        "getCaseDocTemplateList without project",
        []() -> QCoro::Task<QString> {
            co_return rows((co_await caseService().getCaseDocTemplateList(u"p1"_s, u"c1"_s, std::nullopt)).size());
        },
        "GET", u"/order-service/evidenceCatalog/caseFindRootAndDetail/null"_s, "assetPkgId=p1&caseId=c1", "", "[]",
        rows(0));
    addRow(
        "getTemplateDetail",
        []() -> QCoro::Task<QString> {
            co_return (co_await caseService().getTemplateDetail(u"d#1"_s)).id.value_or(u"none"_s);
        },
        "GET", u"/order-service/evidenceDetail/findByDetailId/d%231"_s, "", "", R"({"id":"d1"})", u"d1"_s);
    addRow(
        "replaceAssetDocTemplate",
        []() -> QCoro::Task<QString> {
            co_return (co_await caseService().replaceAssetDocTemplate(replacement())).id.value_or(u"none"_s);
        },
        "POST", u"/order-service/evidenceDetail/assetPkgReplace"_s, "",
        R"({"id":"d1","assetPkgId":"p1","projectEvidenceId":"e1","fileId":"f1","catalogId":"k1","projectId":"j1","name":"起诉状","fileSuffix":"docx","fileUrl":null,"fileSize":2048})",
        R"({"id":"d2"})", u"d2"_s);
    // Takes the same input as the row above plus a case id, which must appear right after
    // assetPkgId because key order is compared. The path ends in a slash, and that slash is part
    // of the match.
    addRow(
        "replaceCaseDocTemplate",
        []() -> QCoro::Task<QString> {
            co_return (co_await caseService().replaceCaseDocTemplate(replacement(), u"c1"_s)).id.value_or(u"none"_s);
        },
        "POST", u"/order-service/evidenceDetail/caseReplace/"_s, "",
        R"({"id":"d1","assetPkgId":"p1","caseId":"c1","projectEvidenceId":"e1","fileId":"f1","catalogId":"k1","projectId":"j1","name":"起诉状","fileSuffix":"docx","fileUrl":null,"fileSize":2048})",
        R"({"id":"d3"})", u"d3"_s);
    // The entries must keep the order in which they were appended, d1 before d2, and the list sits
    // between the package id and the evidence id.
    addRow(
        "saveSelectedDoc",
        []() -> QCoro::Task<QString> {
            QList<CaseDocTemplateDetail> details;
            details.append(detail(u"d1"_s, u"A"_s, true));
            details.append(detail(u"d2"_s, u"B"_s, false));
            co_await caseService().saveSelectedDoc(u"p1"_s, details, u"e1"_s);
            co_return ok;
        },
        "POST", u"/order-service/evidenceDetail/assetSelect"_s, "",
        R"({"assetPkgId":"p1","detailList":[{"id":"d1","code":"A","need":true},{"id":"d2","code":"B","need":false}],"projectEvidenceId":"e1"})",
        "null", ok);
    addRow(
        "getGroupVolumeSample",
        []() -> QCoro::Task<QString> {
            co_await caseService().getGroupVolumeSample(u"p1"_s, u"e/1"_s);
            co_return ok;
        },
        "GET", u"/order-service/projectEvidence/findSampleFileById/e%2F1"_s, "assetPkgId=p1", "", "{}", ok);

    // The body has a searchExample but no page number or size. The reading is the number of the
    // first entry, 7 here, and "0 rows" if no entry was read.
    addRow(
        "findPageCount",
        []() -> QCoro::Task<QString> {
            const auto counts = co_await caseService().findPageCount(false, u"co1"_s);
            co_return counts.isEmpty() ? rows(0) : QString::number(counts.first().number);
        },
        "POST", u"/order-service/caseReviewRecord/search/findPageCount"_s, "",
        R"({"searchExample":{"lawyerCoId":"co1","disposalMode":"0"}})", R"([{"reviewStatus":"0","number":7}])", u"7"_s);

    addRow(
        "getRepaymentSearchCondition",
        []() -> QCoro::Task<QString> {
            co_await caseService().getRepaymentSearchCondition(std::nullopt, u"co1"_s);
            co_return ok;
        },
        "POST", u"/order-service/repaymentInfo/getConditionByOwner"_s, "",
        R"({"lawyerCoId":"co1","businessType":null})", "{}", ok);
    // The argument order is not the order of the body: "1" is businessType, then the company, then
    // the absent likeStr, then page 3, and last "2" as process. Mixing up the two short texts
    // would swap process and businessType.
    const auto repayments = []() -> QCoro::Task<QString> {
        co_return rows((co_await caseService().getRepaymentList(u"1"_s, u"co1"_s, std::nullopt, 3, u"2"_s)).size());
    };
    const QByteArray repaymentBody
        = R"({"pageNumber":3,"pageSize":20,"searchExample":{"process":"2","lawyerCoId":"co1","businessType":"1","likeStr":null}})";
    addRow("getRepaymentList", repayments, "POST", u"/order-service/repaymentInfo/getOwner"_s, "", repaymentBody,
        R"({"content":[{}]})", rows(1));
    addRow("getRepaymentList null data", repayments, "POST", u"/order-service/repaymentInfo/getOwner"_s, "",
        repaymentBody, "null", failed);
    addRow(
        "getRepaymentBill",
        []() -> QCoro::Task<QString> {
            co_await caseService().getRepaymentBill(u"c?1"_s);
            co_return ok;
        },
        "GET", u"/order-service/repaymentInfo/getRepaymentBill/c%3F1"_s, "", "", "{}", ok);
    addRow(
        "getSumByApplierId",
        []() -> QCoro::Task<QString> {
            co_return QString::number((co_await caseService().getSumByApplierId()).settle);
        },
        "GET", u"/order-service/repaymentInfo/sumByApplierId"_s, "", "", R"({"settle":1.5})", u"1.5"_s);
    // Null data has to fail here and must not be read as an amount of zero.
    addRow(
        "getIncomeExpensesStatistics",
        []() -> QCoro::Task<QString> {
            co_return QString::number((co_await caseService().getIncomeExpensesStatistics()).applyAmount);
        },
        "GET", u"/order-service/repaymentInfo/incomeExpensesStatistics"_s, "", "", "null", failed);

    // The arguments are page, month and year, so 1, 5, 2024 must give pageNumber 1, reportMonth 5
    // and reportYear 2024.
    const auto caseIndexes = []() -> QCoro::Task<QString> {
        co_return rows((co_await caseService().getCaseIndexList(1, 5, 2024)).size());
    };
    const QByteArray indexBody
        = R"({"pageNumber":1,"pageSize":20,"searchExample":{"reportYear":2024,"reportMonth":5}})";
    // A content that is not a list reads as no rows, whereas the next row shows that null in place
    // of the whole data fails.
    addRow("getCaseIndexList", caseIndexes, "POST", u"/order-service/caseIndexReport/findPage"_s, "", indexBody,
        R"({"content":"x"})", rows(0));
    addRow("getCaseIndexList null data", caseIndexes, "POST", u"/order-service/caseIndexReport/findPage"_s, "",
        indexBody, "null", failed);
    // The arguments run city, county, record id, province, month, number, year, while the body
    // starts with the id and the province. Both the absent county and the absent id must still be
    // written, as null.
    addRow(
        "saveCaseIndex without county",
        []() -> QCoro::Task<QString> {
            co_await caseService().saveCaseIndex(
                area(u"c2"_s, u"杭州市"_s), std::nullopt, std::nullopt, area(u"p2"_s, u"浙江省"_s), 5, 12, 2024);
            co_return ok;
        },
        "POST", u"/order-service/caseIndexReport/save"_s, "",
        R"({"id":null,"province":"浙江省","provinceId":"p2","city":"杭州市","cityId":"c2","county":null,"countyId":null,"reportMonth":5,"reportNum":12,"reportYear":2024})",
        "null", ok);
    // Fills in what the row above leaves out. The reportNum of 0 must go out as 0, not as null.
    addRow(
        "saveCaseIndex with county",
        []() -> QCoro::Task<QString> {
            co_await caseService().saveCaseIndex(area(u"c2"_s, u"杭州市"_s), area(u"d2"_s, u"西湖区"_s), u"r1"_s,
                area(u"p2"_s, u"浙江省"_s), 12, 0, 2023);
            co_return ok;
        },
        "POST", u"/order-service/caseIndexReport/save"_s, "",
        R"({"id":"r1","province":"浙江省","provinceId":"p2","city":"杭州市","cityId":"c2","county":"西湖区","countyId":"d2","reportMonth":12,"reportNum":0,"reportYear":2023})",
        "null", ok);

    addRow(
        "getCaseInfoByEmployee",
        []() -> QCoro::Task<QString> {
            co_await caseStatusService().getCaseInfoByEmployee(u"co/1"_s);
            co_return ok;
        },
        "GET", u"/order-service/caseInfoI/getCaseInfoByEmployee/co%2F1"_s, "", "", "{}", ok);
    // The counter arrives as the text "5" where a number is expected, and that must fail the read
    // instead of being converted.
    addRow(
        "getCaseInfoByEmployee counter as text",
        []() -> QCoro::Task<QString> {
            co_await caseStatusService().getCaseInfoByEmployee(u"co#1"_s);
            co_return ok;
        },
        "GET", u"/order-service/caseInfoI/getCaseInfoByEmployee/co%231"_s, "", "", R"({"disposal":"5"})", failed);
}

void TestCaseService::bigReplies_data()
{
    QTest::addColumn<QString>("what");
    // The case that fails its reading; -1 for none.
    QTest::addColumn<int>("bad");

    // Both are read in steps, many more records than one step.
    QTest::newRow("2,000 cases of a page") << u"page"_s << -1;
    // `bad` is an index and has to stay below the number of cases built in bigReplies(), 2000 for
    // a page and 300 for sub-cases. A larger one would match no case, and the read would succeed.
    QTest::newRow("a page failing in a later step") << u"page"_s << 1500;
    QTest::newRow("300 sub-cases") << u"case"_s << -1;
    QTest::newRow("sub-cases failing in a later step") << u"case"_s << 250;
}

void TestCaseService::bigReplies()
{
    QFETCH(QString, what);
    QFETCH(int, bad);
    QString expected;
    if (what == u"page") {
        const int count = 2000;
        const Json package = Json { { "id", "p1" }, { "caseInfoList", cases(count, bad) } };
        // A second, short package after the long one shows that the cases of each package stay
        // with it and that reading goes on past the long list.
        const Json last = Json { { "id", "p2" }, { "caseInfoList", cases(3, -1) } };
        m_service.replyData("POST", u"/order-service/assetPackage/condition/findPage"_s,
            Json { { "content", Json::array({ package, last }) } });
        expected = u"p1:"_s + ids(count) + u";p2:c0,c1,c2"_s;
    } else {
        const int count = 300;
        m_service.replyData("GET", u"/order-service/orderCase/findByCaseId/c1"_s,
            Json { { "caseNo", "(2026)1" }, { "subCases", cases(count, bad) }, { "debtorName", "张某" } });
        expected = u"(2026)1:"_s + ids(count);
    }
    // A single bad case must fail the whole reply: with `bad` at 1500 the result is `failed`, not
    // the 1500 ids before it.
    QCOMPARE(testsupport::runTask(readBig(what)), bad < 0 ? expected : failed);
}

} // namespace tst_case_service

CHENGXI_TEST(tst_case_service::TestCaseService);
#include "tst_case_service.moc"
