#include "support/test_main.h"
#include "model/entity/case_annex.h"
#include "model/entity/case_litigation_deal_time_line.h"
#include "model/entity/case_review_info.h"
#include "model/entity/mediate_info_detail.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_review_records {

class TestReviewRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timelineJudgment_data();
    void timelineJudgment();
    void timelineEntry();
    void reviewJudgment();
    void reviewPageAndMediationResult();
    void litigationDataWritten();
    void mediationDetail();
    void mediationHistory();
    void annexFromUpload();
    void malformed_data();
    void malformed();
};

void TestReviewRecords::timelineJudgment_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("label");
    QTest::newRow("won") << R"({"judgmentResult":"1"})"
                         << "胜诉判决";
    QTest::newRow("lost") << R"({"judgmentResult":"2"})"
                          << "败诉判决";
    QTest::newRow("null result") << R"({"judgmentResult":null})"
                                 << "败诉判决";
    QTest::newRow("number 1 is not a win") << R"({"judgmentResult":1})"
                                           << "败诉判决";
    QTest::newRow("no litigation data") << "null"
                                        << "判决";
}

void TestReviewRecords::timelineJudgment()
{
    QFETCH(QString, entity);
    QFETCH(QString, label);
    Json json = { { "operateCode", "430" } };
    json["litigationEntity"] = Json::parse(entity.toStdString());
    const auto entry = CaseLitigationDealTimeLine::fromJson(json);
    QCOMPARE(entry.getStatusDesc(), label);
    QCOMPARE(entry.getStatusOperationDesc(), u"判决"_qs);
}

void TestReviewRecords::timelineEntry()
{
    const auto entry = CaseLitigationDealTimeLine::fromJson(Json::parse(R"({"id":"1","operateCode":"431",
        "operateNote":{"any":1},"operator":"王律师","createTime":"2024-01-01","fileIds":"not a list",
        "caseExecutionEntity":{"caseExecutionNo":"E1","executionFilingFee":"50.5","fileIds":[{"fileId":"f9"}]},
        "repaymentInfoEntity":{},"caseReviewStatus":"4"})"));
    QCOMPARE(entry.status, LitigationStatus::win);
    QCOMPARE(entry.getStatusDesc(), u"胜诉判决"_qs);
    QCOMPARE(entry.getStatusOperationDesc(), u"判决（胜诉）"_qs);
    QCOMPARE(entry.operator_, u"王律师"_qs);
    QVERIFY(entry.fileIds.isEmpty());
    QVERIFY(!entry.isExpanded);
    QVERIFY(entry.caseExecutionEntity);
    QCOMPARE(entry.caseExecutionEntity->executionFilingFee, 50.5);
    QCOMPARE(entry.caseExecutionEntity->fileIds[0].id, u"f9"_qs);
    QVERIFY(entry.repaymentInfoEntity);
    QVERIFY(!entry.caseReviewStatus.has_value());
}

void TestReviewRecords::reviewJudgment()
{
    const auto won = CaseReviewInfo::fromJson(Json::parse(R"({"caseStage":"430","judgmentResult":"1"})"));
    QCOMPARE(won.getStatusDesc(), u"胜诉判决"_qs);
    const auto lost = CaseReviewInfo::fromJson(Json::parse(R"({"caseStage":"430"})"));
    QCOMPARE(lost.getStatusDesc(), u"败诉判决"_qs);
    const auto other = CaseReviewInfo::fromJson(Json::parse(R"({"caseStage":"412","reviewStatus":"3"})"));
    QCOMPARE(other.getStatusDesc(), u"已立案"_qs);
    QCOMPARE(other.reviewStatus, CaseReviewStatus::cancelled);
    QVERIFY(!other.mediateInfoDetail);
}

void TestReviewRecords::reviewPageAndMediationResult()
{
    const auto page = CaseReviewInfoResponse::fromJson(
        Json::parse(R"({"content":[{"id":"r1","litigationEntity":{"judgmentAmount":"1200.50"}}],"totalElements":1})"));
    QCOMPARE(page.content.size(), 1);
    QCOMPARE(page.content[0].litigationEntity->judgmentAmount, 1200.5);

    const auto detail = MediateInfoDetail::fromJson(Json::parse(R"({"mediateId":"M1","caseId":"C1",
        "reviewStatus":"1","reviewTime":"t","createTime":"c","reviewExplain":"ok","repaymentInfoEntity":{"debtorName":"张三"}})"));
    const auto review = CaseReviewInfo::fromMediateDetail(detail);
    QCOMPARE(review.id, u"M1"_qs);
    QCOMPARE(review.reviewStatus, CaseReviewStatus::passed);
    QCOMPARE(review.reviewExplain, u"ok"_qs);
    QCOMPARE(review.repaymentInfoEntity->debtorName, u"张三"_qs);
    QCOMPARE(review.caseStage, LitigationStatus::pending);
    QVERIFY(!review.caseId.has_value());
    QVERIFY(review.mediateInfoDetail);
    QCOMPARE(review.mediateInfoDetail->caseId, u"C1"_qs);
}

void TestReviewRecords::litigationDataWritten()
{
    const auto info = CaseReviewLitigationInfo::fromJson(Json::parse(R"({"id":"L1","judgmentResult":"1",
        "judgmentAmount":"1200.50","courtFilingFee":30,"mediationAmount":5,"defendantPresent":true,"fileIds":[{}]})"));
    const Json json = info.toJson();
    QCOMPARE(json.size(), std::size_t(44));
    QCOMPARE(json.begin().key(), std::string("id"));
    std::string lastKey;
    for (auto it = json.begin(); it != json.end(); ++it)
        lastKey = it.key();
    QCOMPARE(lastKey, std::string("litigationAnnexList"));
    QVERIFY(json["judgmentResult"] == "1");
    QCOMPARE(json["judgmentAmount"].dump(), std::string("1200.5"));
    QCOMPARE(json["announceFee"].dump(), std::string("0.0"));
    QVERIFY(json["defendantPresent"] == true);
    QVERIFY(!json.contains("courtFilingFee") && !json.contains("mediationAmount") && !json.contains("fileIds"));
    QVERIFY(CaseReviewLitigationInfo().toJson()["judgmentResult"] == "2");
}

void TestReviewRecords::mediationDetail()
{
    const auto detail = MediateInfoDetail::fromJson(Json::parse(R"({"mediateId":"M1","caseId":"C1",
        "creditorName":"甲","debtorDtoList":[{"debtorName":"张三"}],"mediateStage":"380","sueAmount":"99",
        "disposalMode":"1","isLitigation":null,"isComplete":true,"repaymentInfoEntity":null,"fileIds":[{"id":"f"}]})"));
    QCOMPARE(detail.caseInfoDetail.caseId, u"C1"_qs);
    QCOMPARE(detail.caseInfoDetail.debtorDtoList.size(), 1);
    QCOMPARE(detail.mediateStage, MediateStatus::noResult);
    QCOMPARE(detail.sueAmount, 99.0);
    QVERIFY(detail.isExecution());
    QVERIFY(!detail.isLitigation);
    QVERIFY(detail.isComplete);
    QVERIFY(!detail.repaymentInfo);
    QCOMPARE(detail.fileIds.size(), 1);
    QVERIFY(!MediateInfoDetail::fromJson(Json::object()).isExecution());
    QVERIFY(MediateInfoDetail::fromJson(Json::parse(R"({"repaymentInfoEntity":{}})")).repaymentInfo);
}

void TestReviewRecords::mediationHistory()
{
    const auto step = CaseMediateDealTimeLine::fromJson(Json::parse(
        R"({"mediationStatus":"391","approved":"2","mediatorName":"李","fileIds":[{"id":"a"},{"id":"b"}]})"));
    QCOMPARE(getMediateStatusOperateDescription(step.mediationStatus), u"达成调解"_qs);
    QCOMPARE(step.approved, CaseReviewStatus::rejected);
    QCOMPARE(step.fileIds.size(), 2);
    QVERIFY(!step.isExpanded);
}

void TestReviewRecords::annexFromUpload()
{
    const auto file = FileUploadInfo::fromJson(Json::parse(
        R"({"id":"F1","fileName":"a.pdf","fileSuffix":"pdf","fileUrl":"u","fileSize":"2048","createTime":"t"})"));
    const auto annex = CaseAnnex::fromFile(file, CaseAnnexType::mediated, CaseAnnexSubtype::mediated);
    QCOMPARE(annex.toJson().dump(),
        std::string(R"({"caseId":null,"createTime":null,"fileId":"F1","fileName":"a.pdf","fileSize":2048,)"
                    R"("fileSuffix":"pdf","fileUrl":"u","id":null,"modifyTime":"t","modifyUserId":null,)"
                    R"("modifyUserName":null,"subtype":"101","type":"1"})"));
}

void TestReviewRecords::malformed_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::newRow("timeline: file a text") << "timeline"
                                           << R"({"fileIds":["x"]})";
    QTest::newRow("timeline: entity a list") << "timeline"
                                             << R"({"litigationEntity":[]})";
    QTest::newRow("timeline: code a number") << "timeline"
                                             << R"({"operateCode":430})";
    QTest::newRow("timeline: operator id number") << "timeline"
                                                  << R"({"operatorId":5})";
    QTest::newRow("litigation: annex list a list") << "timeline"
                                                   << R"({"litigationEntity":{"litigationAnnexList":[]}})";
    QTest::newRow("litigation: flag a text") << "timeline"
                                             << R"({"litigationEntity":{"isAppeal":"true"}})";
    QTest::newRow("execution: judge number") << "timeline"
                                             << R"({"caseExecutionEntity":{"judgeName":1}})";
    QTest::newRow("review: waiting time number") << "review"
                                                 << R"({"waitingTime":3})";
    QTest::newRow("review: status number") << "review"
                                           << R"({"reviewStatus":0})";
    QTest::newRow("review page: row a number") << "page"
                                               << R"({"content":[1]})";
    QTest::newRow("mediation: isLitigation text") << "mediation"
                                                  << R"({"isLitigation":"true"})";
    QTest::newRow("mediation: case key wrong") << "mediation"
                                               << R"({"closeCaseStatus":1})";
    QTest::newRow("mediation: mediator number") << "mediation"
                                                << R"({"mediatorName":1})";
    QTest::newRow("history: approved number") << "history"
                                              << R"({"approved":1})";
    QTest::newRow("history: agreement a text") << "history"
                                               << R"({"repaymentInfoEntity":"x"})";
}

void TestReviewRecords::malformed()
{
    QFETCH(QString, record);
    QFETCH(QString, json);
    const Json value = Json::parse(json.toStdString());
    const auto read = [&record, &value] {
        if (record == u"timeline")
            CaseLitigationDealTimeLine::fromJson(value);
        else if (record == u"review")
            CaseReviewInfo::fromJson(value);
        else if (record == u"page")
            CaseReviewInfoResponse::fromJson(value);
        else if (record == u"mediation")
            MediateInfoDetail::fromJson(value);
        else
            CaseMediateDealTimeLine::fromJson(value);
    };
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read());
}

} // namespace tst_review_records

CHENGXI_TEST(tst_review_records::TestReviewRecords);
#include "tst_review_records.moc"
