/*
 * Checks the records that describe cases: list rows, the detail view, asset packages, status
 * counters, process steps, document templates, monthly indexes and review counts. Most tests read
 * a literal JSON object and compare the resulting fields, with the emphasis on which odd values
 * are converted, which become defaults and which throw. The status tests go one step further and
 * turn the counters into a labelled tree of three branches. Malformed input for all these records
 * shares one table, whose first column names the reader to run.
 */
#include "support/test_main.h"
#include "model/entity/case_asset_package_info.h"
#include "model/entity/case_deal_process.h"
#include "model/entity/case_doc_template_info.h"
#include "model/entity/case_index_info.h"
#include "model/entity/case_info_detail.h"
#include "model/entity/case_review_count_info.h"
#include "model/entity/page_case_status.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_case_records {

class TestCaseRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void caseInfo();
    void caseInfoDetail();
    void caseInfoDetailDefaults();
    void caseInfoDetailDecimals_data();
    void caseInfoDetailDecimals();
    void malformed_data();
    void malformed();
    void assetPackage();
    void statusTree();
    void statusTreeKeepsServerTotals();
    void processKey_data();
    void processKey();
    void docTemplates();
    void docNames_data();
    void docNames();
    void caseIndexAndReviewCounts();
};

namespace {

// Only turns text into JSON. CaseDealProcess::parse, used in processKey, is unrelated and splits a
// key into statuses.
Json parse(const char *text)
{
    return Json::parse(text);
}

} // namespace

void TestCaseRecords::caseInfo()
{
    // A row accepts closeCaseStatus as the number 1, while the detail record takes text for the
    // same key and throws on a number.
    const CaseInfo info = CaseInfo::fromJson(parse(R"({"id":"x","partyACoName":"甲公司","caseId":"C1","status":"1",
        "litigationStatus":"431","debtorName":"张三","isRepayment":true,"closeCaseStatus":1,"reviewStatus":false,
        "sueAmount":"abc"})"));
    QCOMPARE(info.partyACoName, u"甲公司"_qs);
    QCOMPARE(info.caseId, u"C1"_qs);
    QCOMPARE(info.litigationStatus, LitigationStatus::win);
    // A key missing from the row leaves this field empty rather than holding an empty string.
    QVERIFY(!(info.debtorDomicileArea).has_value());
    QVERIFY(info.isRepayment);
    QVERIFY(!info.reviewStatus);
    QCOMPARE(info.sueAmount, 0.0); // unparsable text is 0 in a row
}

void TestCaseRecords::caseInfoDetail()
{
    // The input mixes good values with ones that must be tolerated: agencyFee is text that is no
    // number, and unknownKey holds a list. Neither may make the read fail.
    const CaseInfoDetail detail = CaseInfoDetail::fromJson(parse(R"({
        "caseId":"C1","caseNo":"(2024)01","agencyFee":"n/a","closeCaseStatus":"1","caseOfAction":"借款",
        "loadAmount":"1200.50","interestRate":3.5,"debtAmount":null,"creditorName":"甲公司","debtorName":"张三",
        "instalmentsNum":"12","remark":"r","debtorSex":"1",
        "debtorDtoList":[{"debtorName":"张三","debtorSex":"1"},{"debtorName":"李四"}],
        "guarantorName":"王五","creditorLegalPersonTel":"010","caseStage":"431","isReviewing":null,
        "isComplete":true,"startExecution":false,"isOver":true,"unknownKey":[1,2,3],
        "repaymentInfo":{"repaymentAmount":12,"agreedRepaymentAmount":"300.5","repaymentMode":"2"},
        "subCases":[{"caseId":"S1","litigationStatus":"440"}]})"));
    QCOMPARE(detail.caseId, u"C1"_qs);
    QCOMPARE(detail.caseNo, u"(2024)01"_qs);
    QVERIFY(detail.closeCaseStatus);
    // Decimals may arrive as text or as numbers: "1200.50" and 3.5 are both read.
    QCOMPARE(detail.loadAmount, 1200.5);
    QCOMPARE(detail.interestRate, 3.5);
    // A null amount stays absent, which keeps it distinct from a real amount of 0.
    QVERIFY(!(detail.debtAmount).has_value());
    // This value stays text and is not turned into a number.
    QCOMPARE(detail.instalmentsNum, u"12"_qs);
    QCOMPARE(detail.debtorDtoList.size(), 2);
    QCOMPARE(detail.debtorDtoList[1].debtorName, u"李四"_qs);
    QCOMPARE(detail.guarantorName, u"王五"_qs);
    QCOMPARE(detail.creditorLegalPersonTel, u"010"_qs);
    QCOMPARE(detail.caseStage, LitigationStatus::win);
    // Null reads as false here, but the text "true" for the same key throws.
    QVERIFY(!detail.isReviewing);
    QVERIFY(detail.isComplete);
    QVERIFY(!detail.startExecution);
    QVERIFY(detail.isOver);
    QVERIFY(detail.repaymentInfo);
    // The amount remembers that 12 was given as a whole number. Text is accepted for
    // agreedRepaymentAmount, yet repaymentAmount throws on it, so the two keys follow different
    // rules.
    QVERIFY(detail.repaymentInfo->repaymentAmount.isWhole());
    QCOMPARE(detail.repaymentInfo->agreedRepaymentAmount.toDouble(), 300.5);
    QVERIFY(detail.repaymentInfo->repaymentMode);
    QCOMPARE(detail.subCases.size(), 1);
    QCOMPARE(detail.subCases[0].litigationStatus, LitigationStatus::judgmentTakesEffect);
}

void TestCaseRecords::caseInfoDetailDefaults()
{
    // Covers values that fall back quietly. The leading space in " 431" is not trimmed, so the
    // code matches no status and becomes pending. An object where the debtor list belongs gives an
    // empty list, whereas a list with a bad entry throws.
    const CaseInfoDetail detail = CaseInfoDetail::fromJson(parse(
        R"({"caseStage":" 431","closeCaseStatus":"0","debtorDtoList":{"a":1},"subCases":null,"repaymentInfo":null})"));
    QCOMPARE(detail.caseStage, LitigationStatus::pending);
    QVERIFY(!detail.closeCaseStatus);
    QVERIFY(detail.debtorDtoList.isEmpty());
    QVERIFY(detail.subCases.isEmpty());
    QVERIFY(!detail.repaymentInfo);
    QVERIFY(!(detail.caseId).has_value());
    QVERIFY(!(detail.sueAmount).has_value());
}

void TestCaseRecords::caseInfoDetailDecimals_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<double>("expected");
    // The value column holds raw JSON, so text needs its own quotes. This row produces
    // {"sueAmount":"1200.50"}.
    QTest::newRow("text") << "\"1200.50\"" << true << 1200.5;
    QTest::newRow("whole") << "7" << true << 7.0;
    // In the rows marked as not present, the last column is only a filler and is not compared.
    QTest::newRow("unparsable text") << "\"abc\"" << false << 0.0;
    // A truth value is not taken as 1 or 0; the field stays absent.
    QTest::newRow("truth value") << "true" << false << 0.0;
    QTest::newRow("list") << "[1]" << false << 0.0;
}

// A decimal of the detail never fails: unreadable values are absent.
void TestCaseRecords::caseInfoDetailDecimals()
{
    QFETCH(QString, value);
    QFETCH(bool, present);
    QFETCH(double, expected);
    // The value is spliced in unquoted, which lets one table cover text, numbers, truth values and
    // lists.
    const auto detail = CaseInfoDetail::fromJson(Json::parse("{\"sueAmount\":" + value.toStdString() + "}"));
    QCOMPARE(detail.sueAmount.has_value(), present);
    // An empty optional must not be dereferenced, so the number is compared only for rows that
    // expect one.
    if (present)
        QCOMPARE(*detail.sueAmount, expected);
}

void TestCaseRecords::malformed_data()
{
    // This tag selects a branch in malformed. A tag without a branch there reads nothing and
    // throws nothing, so its row fails; add the branch together with the first row that uses it.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::newRow("detail: not an object") << "detail"
                                           << "[]";
    QTest::newRow("detail: caseId number") << "detail"
                                           << R"({"caseId":12})";
    // Only text is accepted for this key in the detail: "1" reads as true and "0" as false.
    QTest::newRow("detail: closeCaseStatus number") << "detail"
                                                    << R"({"closeCaseStatus":1})";
    QTest::newRow("detail: isReviewing text") << "detail"
                                              << R"({"isReviewing":"true"})";
    QTest::newRow("detail: unkept text key number") << "detail"
                                                    << R"({"forumCompetent":5})";
    // The text "431" would be read as win; the same digits as a number throw.
    QTest::newRow("detail: caseStage number") << "detail"
                                              << R"({"caseStage":431})";
    // The list itself is valid, so the error comes from its entry. A value that is no list at all
    // would give an empty list instead.
    QTest::newRow("detail: debtor not an object") << "detail"
                                                  << R"({"debtorDtoList":["x"]})";
    QTest::newRow("detail: debtor text field number") << "detail"
                                                      << R"({"debtorDtoList":[{"debtorPhone":1}]})";
    QTest::newRow("detail: sub-case not an object") << "detail"
                                                    << R"({"subCases":[1]})";
    // Null means that there is no repayment, but any present value has to be an object.
    QTest::newRow("detail: repaymentInfo a list") << "detail"
                                                  << R"({"repaymentInfo":[]})";
    QTest::newRow("detail: repayment amount text") << "detail"
                                                   << R"({"repaymentInfo":{"repaymentAmount":"1"}})";
    QTest::newRow("row: reviewStatus text") << "row"
                                            << R"({"reviewStatus":"1"})";
    QTest::newRow("row: id number") << "row"
                                    << R"({"id":1})";
    // Whole-number fields of a package convert text such as "12" and decimals such as 30.9, but a
    // list cannot be converted and throws.
    QTest::newRow("row: sueAmount list is fine, pkgSize a list is not") << "package"
                                                                        << R"({"pkgSize":[]})";
    QTest::newRow("package: sample a text") << "package"
                                            << R"({"projectEvidenceSampleFile":"x"})";
    QTest::newRow("package: unkept key number") << "package"
                                                << R"({"lawyerName":1})";
    QTest::newRow("counters: text") << "counters"
                                    << R"({"disposal":"3"})";
    // JSON keeps 3.0 as a floating-point value, so a counter refuses it although it has no
    // fraction. Counters are stricter than the package sizes.
    QTest::newRow("counters: real") << "counters"
                                    << R"({"disposal":3.0})";
    QTest::newRow("counters: hidden key real") << "counters"
                                               << R"({"mediation391":1.5})";
    QTest::newRow("template: isTemplate text") << "template"
                                               << R"({"isDetail":"1"})";
    // A null entry is not skipped, in contrast to an evidenceDetails value that is no list, which
    // reads as empty.
    QTest::newRow("template: entry not an object") << "template"
                                                   << R"({"evidenceDetails":[null]})";
    // The status must be text, although the number key beside it also accepts a JSON number.
    QTest::newRow("review count: number") << "reviewCount"
                                          << R"({"reviewStatus":0})";
    QTest::newRow("index: editable text") << "index"
                                          << R"({"editable":"1"})";
    QTest::newRow("index: reportNum object") << "index"
                                             << R"({"reportNum":{}})";
    QTest::newRow("process: key number") << "process"
                                         << R"({"taskDefinitionKey":430})";
}

void TestCaseRecords::malformed()
{
    QFETCH(QString, record);
    QFETCH(QString, json);
    // Parsing happens outside the checked call, so only the record reader can supply the expected
    // exception.
    const Json value = Json::parse(json.toStdString());
    // The results are discarded because only the exception matters. The lambda joins readers with
    // different return types into one call.
    const auto read = [&record, &value] {
        if (record == u"detail")
            CaseInfoDetail::fromJson(value);
        else if (record == u"row")
            CaseInfo::fromJson(value);
        else if (record == u"package")
            CaseAssetPackageInfo::fromJson(value);
        else if (record == u"counters")
            CaseStatusInfo::fromJson(value);
        else if (record == u"template")
            CaseDocTemplateInfo::fromJson(value);
        else if (record == u"reviewCount")
            CaseReviewCountInfo::fromJson(value);
        else if (record == u"index")
            CaseIndexInfo::fromJson(value);
        else if (record == u"process")
            CaseDealProcess::fromJson(value);
    };
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read());
}

void TestCaseRecords::assetPackage()
{
    // The numeric fields arrive in mixed forms, with pkgSize as text and pkgMaxSize as a decimal,
    // and both must end up as whole numbers.
    const auto package = CaseAssetPackageInfo::fromJson(parse(R"({"id":"P1","pkgName":"一号包","pkgSize":"12",
        "pkgMaxSize":30.9,"averageDisposalAmount":"88.5","caseInfoList":[{"caseId":"C1"},{"caseId":"C2"}],
        "projectEvidenceSampleFile":{"id":"s","sampleFileId":"F1","sampleFileSuffix":"pdf"}})"));
    QCOMPARE(package.id, u"P1"_qs);
    QCOMPARE(package.pkgSize, qint64(12));
    // The fraction is cut off, not rounded: 30.9 becomes 30.
    QCOMPARE(package.pkgMaxSize, qint64(30));
    QCOMPARE(package.averageDisposalAmount, 88.5);
    QCOMPARE(package.caseInfoList.size(), 2);
    QVERIFY(package.projectEvidenceSampleFile);
    QCOMPARE(package.projectEvidenceSampleFile->sampleFileId, u"F1"_qs);
    // Without the key there is no sample file at all, rather than one with empty fields.
    QVERIFY(!CaseAssetPackageInfo::fromJson(Json::object()).projectEvidenceSampleFile);
}

void TestCaseRecords::statusTree()
{
    // Called without counters, the conversion still builds the full tree, so every label is
    // present with a count of 0.
    const PageCaseStatusInfo tree = convertPageCaseStatus();
    QCOMPARE(tree.pending.label, u"待处置"_qs);
    QCOMPARE(tree.process.label, u"处置中"_qs);
    QCOMPARE(tree.completed.label, u"已完成"_qs);
    QStringList labels;
    // The branches are visited in this fixed order, which the expected label list below follows.
    for (const auto *branch : { &tree.pending, &tree.process, &tree.completed }) {
        QCOMPARE(branch->count, 0);
        for (const auto &child : branch->children) {
            labels << child.label;
            QCOMPARE(child.count, qint64(0));
            // The tree has two levels only: a branch and its direct children.
            QVERIFY(child.children.isEmpty());
        }
    }
    // The order matters as much as the labels. Other checks pick children by position, such as the
    // first one of pending or the last one of process.
    QCOMPARE(labels,
        QStringList({ "待接单", "已接单", "先调立案", "已立案", "开庭通知", "已开庭", "胜诉判决", "判决生效",
            "执行立案", "待执行", "已和解", "还款撤诉", "履行还款", "执行结案", "不予立案", "驳回起诉", "非还款撤诉",
            "败诉判决", "不予执行", "执行终本" }));
}

void TestCaseRecords::statusTreeKeepsServerTotals()
{
    // The branch totals deliberately disagree with their children, which shows whether a total is
    // taken from its own key or added up.
    const auto info = CaseStatusInfo::fromJson(
        parse(R"({"disposal":7,"caseSendStatus":3,"beforeDisposal":5,"execution500":2,"execution592":4})"));
    const PageCaseStatusInfo tree = convertPageCaseStatus(info);
    // The total is beforeDisposal, 5, even though the only non-zero child holds 3.
    QCOMPARE(tree.pending.count, qint64(5));
    QCOMPARE(tree.pending.children[0].count, qint64(3));
    // The disposal key gives 7, while execution500 puts 2 on the last child.
    QCOMPARE(tree.process.count, qint64(7));
    QCOMPARE(tree.process.children.last().count, qint64(2));
    // No total was sent for this branch, so it stays 0 although its last child counts 4 from
    // execution592.
    QCOMPARE(tree.completed.count, qint64(0));
    QCOMPARE(tree.completed.children.last().count, qint64(4));
}

void TestCaseRecords::processKey_data()
{
    QTest::addColumn<std::optional<QString>>("key");
    QTest::addColumn<QList<LitigationStatus>>("expected");
    using S = LitigationStatus;
    // No key means no statuses, which differs from an empty key further down.
    QTest::newRow("null") << std::optional<QString>() << QList<S>();
    QTest::newRow("one") << std::optional<QString>(u"430"_qs) << QList<S> { S::judgment };
    // The statuses keep the order of the key: 494 comes first and is not sorted behind 493.
    QTest::newRow("two") << std::optional<QString>(u"494,493"_qs)
                         << QList<S> { S::withdrawalOfRepayment, S::withdrawalOfNonRepayment };
    // An empty key still counts as one part. That part matches no code, so the result is a single
    // pending.
    QTest::newRow("empty") << std::optional<QString>(u""_qs) << QList<S> { S::pending };
    // Parts are not trimmed, so " 440" with its blank is unknown and becomes pending, while "440"
    // alone would be a known code.
    QTest::newRow("blank after comma") << std::optional<QString>(u"430, 440"_qs)
                                       << QList<S> { S::judgment, S::pending };
    // The empty part after the last comma is kept and adds a pending.
    QTest::newRow("trailing comma") << std::optional<QString>(u"412,"_qs) << QList<S> { S::register_, S::pending };
}

void TestCaseRecords::processKey()
{
    QFETCH(std::optional<QString>, key);
    QFETCH(QList<LitigationStatus>, expected);
    // The key is checked twice, first through the splitting function alone and then through a
    // whole record, and both must agree.
    QCOMPARE(CaseDealProcess::parse(key), expected);
    Json json = { { "taskId", "T1" }, { "taskName", "判决" } };
    // For a null key the entry is left out, so that row also covers a record without
    // taskDefinitionKey.
    if (key)
        json["taskDefinitionKey"] = key->toStdString();
    const CaseDealProcess process = CaseDealProcess::fromJson(json);
    QCOMPARE(process.processStatus, expected);
    QCOMPARE(process.taskId, u"T1"_qs);
}

void TestCaseRecords::docTemplates()
{
    // The number under need, the null isTemplate and the text under children must not stop this
    // node from being read.
    const auto node = CaseDocTemplateInfo::fromJson(parse(R"({"id":"n","name":"起诉材料","level":"2","need":5,
        "isTemplate":null,"children":"whatever","evidenceDetails":[
        {"id":"e1","need":"1","isTemplate":true,"titleName":"起诉状","name":"诉状","fileSuffix":"docx","fileSize":"9"},
        {"id":"e2","need":1},{"id":"e3","need":true},{"id":"e4","need":"0"}]})"));
    QCOMPARE(node.name, u"起诉材料"_qs);
    QCOMPARE(node.evidenceDetails.size(), 4);
    // Only the text "1" means needed. The number 1, the value true and the text "0" all give
    // false, and none of them throws.
    QVERIFY(node.evidenceDetails[0].need);
    QVERIFY(!node.evidenceDetails[1].need);
    QVERIFY(!node.evidenceDetails[2].need);
    QVERIFY(!node.evidenceDetails[3].need);
    QVERIFY(CaseDocTemplateInfo::fromJson(parse(R"({"evidenceDetails":{}})")).evidenceDetails.isEmpty());
}

void TestCaseRecords::docNames_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("docName");
    QTest::addColumn<QString>("fileName");
    // A template prefers titleName to name, and the file name is built from the chosen name, a dot
    // and the suffix.
    QTest::newRow("template with title")
        << R"({"isTemplate":true,"titleName":"起诉状","name":"诉状","fileSuffix":"docx"})"
        << "起诉状"
        << "起诉状.docx";
    QTest::newRow("template without title") << R"({"isTemplate":true,"name":"诉状","fileSuffix":"docx"})"
                                            << "诉状"
                                            << "诉状.docx";
    // With neither name given, the file name is just the dot and the suffix.
    QTest::newRow("template without names") << R"({"isTemplate":true,"fileSuffix":"docx"})"
                                            << ""
                                            << ".docx";
    // Without isTemplate the entry uses name and ignores titleName. The dot is added even when
    // there is no suffix, hence the trailing one.
    QTest::newRow("evidence uses its name") << R"({"titleName":"标题","name":"借条"})"
                                            << "借条"
                                            << "借条.";
}

void TestCaseRecords::docNames()
{
    QFETCH(QString, json);
    QFETCH(QString, docName);
    QFETCH(QString, fileName);
    const auto entry = CaseDocTemplateDetail::fromJson(Json::parse(json.toStdString()));
    // The name is optional; an absent one is compared as an empty string so that the table can
    // hold plain text.
    QCOMPARE(entry.docName().value_or(QString()), docName);
    QCOMPARE(entry.fileName(), fileName);
}

void TestCaseRecords::caseIndexAndReviewCounts()
{
    // Text and decimals are both converted: "15" gives 15, and 3.7 is cut to 3.
    const auto index
        = CaseIndexInfo::fromJson(parse(R"({"id":"1","reportNum":"15","reportMonth":3.7,"disabled":true})"));
    QCOMPARE(index.reportNum, qint64(15));
    QCOMPARE(index.reportMonth, qint64(3));
    QVERIFY(!index.editable);
    // A record made locally is editable and has no id yet, whereas one read without the editable
    // key is not editable.
    const CaseIndexInfo fresh = CaseIndexInfo::create(2024, 5);
    QVERIFY(fresh.editable);
    QVERIFY(!(fresh.id).has_value());
    QCOMPARE(fresh.reportMonth, qint64(5));

    QCOMPARE(CaseReviewCountInfo::fromJson(parse(R"({"reviewStatus":"2","number":"4"})")).reviewStatus,
        CaseReviewStatus::rejected);
    // A status code that is not known leaves the field empty instead of throwing, unlike a status
    // of the wrong type.
    QVERIFY(!(CaseReviewCountInfo::fromJson(parse(R"({"reviewStatus":"4"})")).reviewStatus).has_value());
    // A null status is tolerated too, and the count is still read.
    QCOMPARE(CaseReviewCountInfo::fromJson(parse(R"({"reviewStatus":null,"number":4})")).number, qint64(4));
}

} // namespace tst_case_records

CHENGXI_TEST(tst_case_records::TestCaseRecords);
#include "tst_case_records.moc"
