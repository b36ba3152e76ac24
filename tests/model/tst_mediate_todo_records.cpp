#include "support/test_main.h"
#include "model/entity/case_todo_info.h"
#include "model/entity/mediate_info.h"
#include "model/entity/todo_info.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_mediate_todo_records {

class TestMediateTodoRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mediateRow();
    void mediatePage();
    void todoMonth();
    void todoPrompts();
    void todoRow();
    void todoTimes_data();
    void todoTimes();
    void malformed_data();
    void malformed();
};

void TestMediateTodoRecords::mediateRow()
{
    // The amount and both status codes arrive as text: "12.5" is read as 12.5. Absent amounts
    // differ by field: adjustmentFee falls back to 0.0, while incentiveAmount stays an empty
    // optional. A null caseOfAction must not throw.
    const auto row = MediateInfo::fromJson(Json::parse(R"({"caseId":"C1","mediateId":"M1","disposalAmount":"12.5",
        "mediationStatus":"392","reviewStatus":"0","caseOfAction":null})"));
    QCOMPARE(row.caseId, u"C1"_qs);
    QCOMPARE(row.disposalAmount, 12.5);
    QCOMPARE(row.adjustmentFee, 0.0);
    QVERIFY(!(row.incentiveAmount).has_value());
    QCOMPARE(getMediateStatusDescription(row.mediationStatus), u"已调解"_qs);
    QCOMPARE(row.reviewStatus, CaseReviewStatus::underReview);
    QVERIFY(!row.selected);
}

void TestMediateTodoRecords::mediatePage()
{
    // The total is the text "2" here and is accepted; an object in its place throws, as
    // malformed_data shows.
    const auto page = MediateInfoResponse::fromJson(Json::parse(
        R"({"content":[{"caseId":"1","mediateId":"a"},{"caseId":"2","mediateId":"b"}],"totalElements":"2"})"));
    QCOMPARE(page.content.size(), 2);
    QCOMPARE(page.content[1].mediateId, u"b"_qs);
}

void TestMediateTodoRecords::todoMonth()
{
    const auto month = TodoInfoResponse::fromJson(Json::parse(R"({
        "2024-05-02":{"trailSessionRemind":[{},{}],"caseTimeoutNumber":[],"repaymentDateRemind":[1]},
        "2024-05-01":null,"2024-05-03":[1,2],
        "2024-05-04":{"caseTimeoutNumber":[0],"judgmentEffectiveRemind":"x"}})"));
    QCOMPARE(month.todoMap.size(), 4);
    QCOMPARE(month.todoMap[0].first, u"2024-05-02"_qs);
    const QList<TodoInfo> &day = month.todoMap[0].second;
    QCOMPARE(day.size(), 2);
    QCOMPARE(day[0].type, TodoType::openCourt);
    QCOMPARE(day[0].count, qint64(2));
    QCOMPARE(day[1].type, TodoType::repayment);
    QCOMPARE(day[1].count, qint64(1));
    QVERIFY(month.todoMap[1].second.isEmpty());
    QVERIFY(month.todoMap[2].second.isEmpty());
    // The text "x" under judgmentEffectiveRemind is skipped without an error, so the list [0]
    // alone makes an entry.
    QCOMPARE(month.todoMap[3].second.size(), 1);
    QCOMPARE(month.todoMap[3].second[0].type, TodoType::update);

    // day() adds a date that is not there yet and hands back a list that can be changed in place,
    // so the size goes from 4 to 5. find() gives a result that tests false for an unknown date, so
    // callers must check it before use.
    TodoInfoResponse changed = month;
    changed.day(u"2024-05-09"_qs).append({ TodoType::pay, 3 });
    QCOMPARE(changed.todoMap.size(), 5);
    QCOMPARE(changed.find(u"2024-05-09"_qs)->at(0).count, qint64(3));
    QVERIFY(!changed.find(u"2024-06-01"_qs));
}

void TestMediateTodoRecords::todoPrompts()
{
    // The prompt depends on the type; the count of 1 does not appear in either text.
    QCOMPARE(TodoInfo({ TodoType::pay, 1 }).prompt(), u"您有已需缴纳立案费或公告费的案件，请及时确认"_qs);
    QCOMPARE(TodoInfo({ TodoType::openCourt, 1 }).prompt(), u"您有需要开庭的案子，请合理安排时间"_qs);
}

void TestMediateTodoRecords::todoRow()
{
    const auto row = CaseTodoInfo::fromJson(
        Json::parse(R"({"id":"t1","caseStage":"440","disposalAmount":"300.25","paymentType":"2"})"));
    QCOMPARE(row.caseStage, LitigationStatus::judgmentTakesEffect);
    QCOMPARE(row.disposalAmount, 300.25);
    QCOMPARE(row.paymentType, u"2"_qs);
    // An amount that is not a number becomes 0.0 here and does not throw, so 0.0 does not prove
    // that the JSON held a zero.
    QCOMPARE(CaseTodoInfo::fromJson(Json::parse(R"({"disposalAmount":"x"})")).disposalAmount, 0.0);
}

void TestMediateTodoRecords::todoTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    const QDate day(2024, 5, 6);
    QTest::newRow("date and time") << "2024-05-06 13:45:10" << QDateTime(day, QTime(13, 45, 10));
    // The fraction .5 means half a second, hence 500 milliseconds.
    QTest::newRow("T and fraction") << "2024-05-06T13:45:10.5" << QDateTime(day, QTime(13, 45, 10, 500));
    QTest::newRow("date only") << "2024-05-06" << QDateTime(day, QTime(0, 0));
    // Converted to local time: 05:45:10 UTC plus eight hours is 13:45:10. The test depends on the
    // process running in that zone.
    QTest::newRow("utc") << "2024-05-06T05:45:10Z" << QDateTime(day, QTime(13, 45, 10));
    QTest::newRow("offset") << "2024-05-06T13:45:10+08:00" << QDateTime(day, QTime(13, 45, 10));
    // From here on the expected value is an invalid QDateTime, which stands for "no time read".
    QTest::newRow("day first with slashes") << "06/05/2024 13:45" << QDateTime();
    QTest::newRow("no month 13") << "2024-13-06" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

// Times without a zone are local (Asia/Shanghai in the tests).
void TestMediateTodoRecords::todoTimes()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    CaseTodoInfo row;
    row.timeout = text;
    row.createTime = text;
    const auto parsed = row.timeOutDateTime();
    // QCOMPARE leaves the function on a mismatch, so below this line parsed and expected agree on
    // whether there is a time.
    QCOMPARE(parsed.has_value(), expected.isValid());
    // Dereferencing an empty optional is undefined, so rows without a time skip the value check.
    if (parsed)
        QCOMPARE(*parsed, expected);
    // Compares two optionals, so it also holds when both are empty.
    QCOMPARE(row.createDateTime(), parsed);
    QVERIFY(!(CaseTodoInfo().timeOutDateTime()).has_value());
}

void TestMediateTodoRecords::malformed_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::newRow("row: caseId missing") << "mediate"
                                         << R"({"mediateId":"m"})";
    QTest::newRow("row: mediateId missing") << "mediate"
                                            << R"({"caseId":"c"})";
    QTest::newRow("row: mediateId number") << "mediate"
                                           << R"({"caseId":"c","mediateId":1})";
    QTest::newRow("row: review number") << "mediate"
                                        << R"({"caseId":"c","mediateId":"m","reviewStatus":0})";
    // The first row is valid; the empty second one still makes the whole page throw, and no
    // partial page comes back.
    QTest::newRow("page: one bad row fails it") << "page"
                                                << R"({"content":[{"caseId":"c","mediateId":"m"},{}]})";
    QTest::newRow("page: total an object") << "page"
                                           << R"({"totalElements":{}})";
    // A list throws at the top level, whereas a list as the value of one day just gives an empty
    // day.
    QTest::newRow("month: not an object") << "month"
                                          << R"([])";
    QTest::newRow("todo: caseStage number") << "todo"
                                            << R"({"caseStage":440})";
    QTest::newRow("todo: timeout number") << "todo"
                                          << R"({"timeout":1})";
}

void TestMediateTodoRecords::malformed()
{
    QFETCH(QString, record);
    QFETCH(QString, json);
    // Parsed outside the checked call, so a syntax error in a literal cannot pass for a refused
    // record.
    const Json value = Json::parse(json.toStdString());
    // The results are dropped because just the exception matters. A record name that matches none
    // of the three falls through to CaseTodoInfo, so a misspelt name in the table would test the
    // wrong reader.
    const auto read = [&record, &value] {
        if (record == u"mediate")
            MediateInfo::fromJson(value);
        else if (record == u"page")
            MediateInfoResponse::fromJson(value);
        else if (record == u"month")
            TodoInfoResponse::fromJson(value);
        else
            CaseTodoInfo::fromJson(value);
    };
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read());
}

} // namespace tst_mediate_todo_records

CHENGXI_TEST(tst_mediate_todo_records::TestMediateTodoRecords);
#include "tst_mediate_todo_records.moc"
