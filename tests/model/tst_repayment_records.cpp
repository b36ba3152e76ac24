#include "support/test_main.h"
#include "model/entity/case_annex.h"
#include "model/entity/case_repayment_info.h"
#include "model/entity/case_repayment_info_detail.h"
#include "model/entity/case_repayment_search_condition.h"
#include "model/entity/repayment_info.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_repayment_records {

class TestRepaymentRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newAgreementWrites();
    void agreementReadAndWritten();
    void repaymentModeOnlyFromText();
    void rows_data();
    void rows();
    void note();
    void searchCounts();
    void malformed_data();
    void malformed();
    void annexWritesExplicitNulls();
};

void TestRepaymentRecords::newAgreementWrites()
{
    const RepaymentInfo agreement;
    QCOMPARE(agreement.repaymentStatus, u"0"_qs);
    QCOMPARE(agreement.toJson().dump(),
        R"({"instalmentCount":0,"instalmentDate":0,"agreedRepaymentAmount":0,"agreedRepaymentDate":null,)"
        R"("settleCertificateUrl":"","creditorName":"","repaymentMode":"1"})");
}

void TestRepaymentRecords::agreementReadAndWritten()
{
    const auto agreement = RepaymentInfo::fromJson(Json::parse(R"({"id":"r","settleCertificateUrl":null,
        "repaymentAmount":12,"repaymentStatus":null,"disposalAmount":12.0,"debtorName":"张三","instalmentCount":"6",
        "instalmentDate":15.8,"agreedRepaymentAmount":"1200","repaymentMode":"2","creditorName":"甲",
        "agreedRepaymentDate":"2024-05-15"})"));
    QCOMPARE(agreement.settleCertificateUrl, QString(""));
    QVERIFY(agreement.repaymentAmount.isWhole());
    QVERIFY(!agreement.disposalAmount.isWhole());
    QCOMPARE(agreement.repaymentStatus, QString(""));
    QCOMPARE(agreement.instalmentCount, qint64(6));
    QCOMPARE(agreement.instalmentDate, qint64(15));
    QCOMPARE(agreement.toJson().dump(),
        R"({"instalmentCount":6,"instalmentDate":15,"agreedRepaymentAmount":1200.0,)"
        R"("agreedRepaymentDate":"2024-05-15","settleCertificateUrl":"","creditorName":"甲","repaymentMode":"2"})");
    const auto empty = RepaymentInfo::fromJson(Json::object());
    QCOMPARE(empty.repaymentAmount.toJson().dump(), "0.0");
    QCOMPARE(empty.agreedRepaymentAmount.toDouble(), 0.0);
}

void TestRepaymentRecords::repaymentModeOnlyFromText()
{
    QVERIFY(!RepaymentInfo::fromJson(Json::parse(R"({"repaymentMode":2})")).repaymentMode);
    QVERIFY(RepaymentInfo::fromJson(Json::parse(R"({"repaymentMode":2})")).toJson()["repaymentMode"] == "1");
    QVERIFY(!RepaymentInfo::fromJson(Json::parse(R"({"repaymentMode":"1"})")).repaymentMode);
}

void TestRepaymentRecords::rows_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("label");
    QTest::newRow("repaid") << R"({"repaymentStatus":"2"})"
                            << "已结清";
    QTest::newRow("invalid overrides") << R"({"repaymentStatus":"2","isInvalid":"1"})"
                                       << "已作废";
    QTest::newRow("invalid as a number is ignored") << R"({"repaymentStatus":"2","isInvalid":1})"
                                                    << "已结清";
    QTest::newRow("no state 4") << R"({"repaymentStatus":"4"})"
                                << "";
}

void TestRepaymentRecords::rows()
{
    QFETCH(QString, json);
    QFETCH(QString, label);
    const auto row = CaseRepaymentInfo::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(getCaseRepaymentStatusDesc(row.repaymentStatus), label);
}

void TestRepaymentRecords::note()
{
    const auto note = CaseRepaymentInfoDetail::fromJson(Json::parse(R"({"caseStatus":5,"disposalAmount":"99.5",
        "repaymentStatus":"1","repaymentMode":"2","instalmentCount":"6","repaymentDate":[],"repaymentRecordList":[
        {"repaymentAmount":"10","repaymentDate":"2024-01-01","reviewStatus":"2"},{"reviewStatus":"7"}]})"));
    QCOMPARE(note.disposalAmount, 99.5);
    QCOMPARE(note.repaymentStatus, CaseRepaymentStatus::inRepayment);
    QVERIFY(note.repaymentMode);
    QCOMPARE(note.instalmentCount, qint64(6));
    QCOMPARE(note.repaymentRecordList.size(), 2);
    QCOMPARE(note.repaymentRecordList[0].repaymentAmount, 10.0);
    QCOMPARE(note.repaymentRecordList[0].reviewStatus, CaseRepaymentReviewStatus::fail);
    QVERIFY(!(note.repaymentRecordList[1].reviewStatus).has_value());
    QVERIFY(CaseRepaymentInfoDetail::fromJson(Json::object()).repaymentRecordList.isEmpty());
}

void TestRepaymentRecords::searchCounts()
{
    const auto counts = CaseRepaymentSearchCondition::fromJson(
        Json::parse(R"({"totalElements":"8","processNumber":{"0":"3","9":4,"2":null}})"));
    QCOMPARE(counts.totalElements, qint64(8));
    QCOMPARE(counts.statusNumbers.size(), 2);
    QCOMPARE(counts.statusNumbers[0].first, CaseRepaymentStatus::unRepay);
    QCOMPARE(counts.count(CaseRepaymentStatus::unRepay), qint64(3));
    QCOMPARE(counts.count(CaseRepaymentStatus::repaid), qint64(0));
    QCOMPARE(counts.statusNumbers[1].first, CaseRepaymentStatus::repaid);
    const auto fromText = CaseRepaymentSearchCondition::fromJson(Json::parse(R"({"processNumber":"{\"5\":2}"})"));
    QCOMPARE(fromText.count(CaseRepaymentStatus::abolished), qint64(2));
}

void TestRepaymentRecords::malformed_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::newRow("agreement: amount text") << "agreement"
                                            << R"({"repaymentAmount":"12"})";
    QTest::newRow("agreement: dispute bool") << "agreement"
                                             << R"({"disposalAmount":true})";
    QTest::newRow("agreement: unkept id number") << "agreement"
                                                 << R"({"projectName":3})";
    QTest::newRow("agreement: stage number") << "agreement"
                                             << R"({"repaymentStage":3})";
    QTest::newRow("agreement: count a list") << "agreement"
                                             << R"({"instalmentCount":[]})";
    QTest::newRow("row: creditor number") << "row"
                                          << R"({"creditorName":1})";
    QTest::newRow("row: source number") << "row"
                                        << R"({"sourceType":4})";
    QTest::newRow("note: record a text") << "note"
                                         << R"({"repaymentRecordList":["x"]})";
    QTest::newRow("note: lawyer number") << "note"
                                         << R"({"lawyerName":1})";
    QTest::newRow("note: record review number") << "note"
                                                << R"({"repaymentRecordList":[{"reviewStatus":1}]})";
    QTest::newRow("counts: count a bool") << "counts"
                                          << R"({"processNumber":{"0":true}})";
    QTest::newRow("counts: not an object") << "counts"
                                           << R"(null)";
}

void TestRepaymentRecords::malformed()
{
    QFETCH(QString, record);
    QFETCH(QString, json);
    const Json value = Json::parse(json.toStdString());
    const auto read = [&record, &value] {
        if (record == u"agreement")
            RepaymentInfo::fromJson(value);
        else if (record == u"row")
            CaseRepaymentInfo::fromJson(value);
        else if (record == u"note")
            CaseRepaymentInfoDetail::fromJson(value);
        else
            CaseRepaymentSearchCondition::fromJson(value);
    };
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read());
}

void TestRepaymentRecords::annexWritesExplicitNulls()
{
    CaseAnnex annex;
    annex.fileId = u"F1"_qs;
    annex.fileName = u"判决书.pdf"_qs;
    annex.fileSize = 2048;
    annex.fileSuffix = u"pdf"_qs;
    annex.fileUrl = u"/files/F1"_qs;
    annex.modifyTime = u"2024-01-02 10:00:00"_qs;
    annex.type = CaseAnnexType::noticeOfCourtOpening;
    annex.subtype = CaseAnnexSubtype::announcementFee;
    QCOMPARE(annex.toJson().dump(),
        R"({"caseId":null,"createTime":null,"fileId":"F1","fileName":"判决书.pdf","fileSize":2048,)"
        R"("fileSuffix":"pdf","fileUrl":"/files/F1","id":null,"modifyTime":"2024-01-02 10:00:00",)"
        R"("modifyUserId":null,"modifyUserName":null,"subtype":"402","type":"4"})");
    QCOMPARE(CaseAnnex().toJson().dump(),
        R"({"caseId":null,"createTime":null,"fileId":null,"fileName":null,"fileSize":null,"fileSuffix":null,)"
        R"("fileUrl":null,"id":null,"modifyTime":null,"modifyUserId":null,"modifyUserName":null,)"
        R"("subtype":null,"type":null})");
}

} // namespace tst_repayment_records

CHENGXI_TEST(tst_repayment_records::TestRepaymentRecords);
#include "tst_repayment_records.moc"
