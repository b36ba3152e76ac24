/*
 * Checks how one condition type is read from two JSON shapes, mediation and litigation, written
 * back to either, and merged with an earlier condition. Tests build a condition from a JSON
 * literal or field by field, then compare single fields or the exact dumped text, so the order of
 * the output keys is pinned as well. The two readers differ in strictness, and the bad inputs for
 * both sit in one data table. Every test works on local values, so no order between tests matters.
 */
#include "support/test_main.h"
#include "model/entity/case_search_condition.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_case_search_condition {

// Qt Test finds the private slots through the meta-object. The slot ending in _data is not run as
// a test but fills the rows for malformed; the pairing rests on the names alone, so rename both
// together.
class TestCaseSearchCondition : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mediateShape();
    void mediateShapeRoundTrip();
    void litigationShape();
    void processNumberAsText();
    void defaultsWrite();
    void litigationWrite();
    void malformed_data();
    void malformed();
    void mergeWithNone();
    void mergeCarriesSelectionsAndBounds();
    void mergeKeepsFlagsWhenPreviousListIsEmpty();
    void mergeMediationAreasByName();
    void statusMapLaterItemWins();
};

void TestCaseSearchCondition::mediateShape()
{
    // In this shape an area is a bare string, which lands in partyACoName with no id, while a
    // creditor is an object with both parts.
    const auto condition = CaseSearchCondition::fromMediateJson(Json::parse(R"({
        "debtorDomicileAreas":["北京","上海"],"creditorIds":[{"partyACoId":"c1","partyACoName":"甲"}],
        "processNumber":{"310":4,"999":null},"mediateCaseNumber":9})"));
    QVERIFY(!condition.isLitigation);
    QCOMPARE(condition.areas.size(), 2);
    QCOMPARE(condition.areas[1].partyACoName, u"上海"_qs);
    QVERIFY(!(condition.areas[1].partyACoId).has_value());
    QCOMPARE(condition.creditors.size(), 1);
    // An unknown status code is kept, not dropped: "999" becomes a pending item, and its null
    // count stays absent instead of turning into 0.
    QCOMPARE(condition.mediateStatusNumbers.size(), 2);
    QCOMPARE(condition.mediateStatusNumbers[0].status, MediateStatus::inProgress);
    QCOMPARE(condition.mediateStatusNumbers[0].count, std::optional<qint64>(4));
    QCOMPARE(condition.mediateStatusNumbers[1].status, MediateStatus::pending);
    QVERIFY(!(condition.mediateStatusNumbers[1].count).has_value());
    QVERIFY(condition.litigationStatusNumbers.isEmpty());
    QCOMPARE(condition.total, qint64(9));
}

void TestCaseSearchCondition::mediateShapeRoundTrip()
{
    // The total is given even though the test is about areas, because the mediation reader throws
    // when mediateCaseNumber is missing.
    const auto condition = CaseSearchCondition::fromMediateJson(
        Json::parse(R"({"debtorDomicileAreas":["北京","上海"],"mediateCaseNumber":0})"));
    const Json written = condition.toMediateJson();
    QVERIFY(written["debtorDomicileAreas"] == Json::parse(R"(["北京","上海"])"));
}

void TestCaseSearchCondition::litigationShape()
{
    // Here areas are objects too, and entries without an id are dropped: two areas go in and one
    // comes out, and the creditor at index 0 is c1 although it stood second in the input.
    const auto condition = CaseSearchCondition::fromLitigationJson(Json::parse(R"({
        "areaNames":[{"partyACoId":"a1","partyACoName":"海淀"},{"partyACoName":"无编号"}],
        "partyACoIdAndName":[{"partyACoName":"无编号"},{"partyACoId":"c1","partyACoName":"甲"}],
        "processNumber":{"412":3,"abc":1},"caseInfoNumber":"17"})"));
    QVERIFY(condition.isLitigation);
    QCOMPARE(condition.areas.size(), 1);
    QCOMPARE(condition.areas[0].partyACoId, u"a1"_qs);
    QCOMPARE(condition.creditors.size(), 1);
    QCOMPARE(condition.creditors[0].partyACoId, u"c1"_qs);
    // The key "abc" is no number at all and still yields a pending item, so both entries survive.
    QCOMPARE(condition.litigationStatusNumbers.size(), 2);
    QCOMPARE(condition.litigationStatusNumbers[0].status, LitigationStatus::register_);
    QCOMPARE(condition.litigationStatusNumbers[1].status, LitigationStatus::pending);
    QVERIFY(condition.mediateStatusNumbers.isEmpty());
    // The litigation total may arrive as text, "17" giving 17, and a missing one reads as 0, where
    // the mediation reader would throw.
    QCOMPARE(condition.total, qint64(17));
    QCOMPARE(CaseSearchCondition::fromLitigationJson(Json::object()).total, qint64(0));
}

void TestCaseSearchCondition::processNumberAsText()
{
    // The value of processNumber is a JSON string that itself holds an object, so it needs a
    // second parse. Items keep the order of the text: 440 comes before 431, which a key-sorting
    // map would swap.
    const auto condition
        = CaseSearchCondition::fromLitigationJson(Json::parse(R"({"processNumber":"{\"440\":2,\"431\":1}"})"));
    QCOMPARE(condition.litigationStatusNumbers.size(), 2);
    QCOMPARE(condition.litigationStatusNumbers[0].status, LitigationStatus::judgmentTakesEffect);
    QCOMPARE(condition.litigationStatusNumbers[1].count, std::optional<qint64>(1));
}

void TestCaseSearchCondition::defaultsWrite()
{
    const CaseSearchCondition condition;
    // Absent optionals are written as null and an absent status as "", so no key is left out. The
    // adjacent literals join into one string without a break, as dump() adds no whitespace.
    QCOMPARE(condition.toMediateJson().dump(),
        R"({"mediateStatus":"","likeSearchStr":null,"lawyerCoId":null,"maxSueAmount":null,"minSueAmount":null,)"
        R"("debtorDomicileAreas":[],"creditorIds":[],"processNumber":{}})");
    QCOMPARE(condition.toLitigationJson().dump(),
        R"({"status":"","lawyerCoId":null,"likeStr":null,"maxSueAmount":null,"minSueAmount":null,)"
        R"("minAgencyFee":null,"maxAgencyFee":null,"maxAverageBidAmount":null,"minAverageBidAmount":null,)"
        R"("areaNames":[],"partyACoIdAndName":[],"processNumber":{}})");
}

void TestCaseSearchCondition::litigationWrite()
{
    CaseSearchCondition condition;
    condition.caseStatus = CaseStatus::doing;
    condition.keyword = u"张"_qs;
    condition.minSueAmount = u"100"_qs;
    // The third member is the selected flag. It is set here to show that it stays out of the
    // written JSON.
    condition.areas.append({ u"a1"_qs, u"海淀"_qs, true });
    // A creditor without an id is written with a null id, although the litigation reader would
    // drop such an entry.
    condition.creditors.append({ std::nullopt, u"甲"_qs, false });
    condition.litigationStatusNumbers.append({ LitigationStatus::win, 3, true });
    condition.litigationStatusNumbers.append({ LitigationStatus::pending, std::nullopt, false });
    QCOMPARE(condition.toLitigationJson().dump(),
        R"({"status":"1","lawyerCoId":null,"likeStr":"张","maxSueAmount":null,"minSueAmount":"100",)"
        R"("minAgencyFee":null,"maxAgencyFee":null,"maxAverageBidAmount":null,"minAverageBidAmount":null,)"
        R"("areaNames":[{"partyACoId":"a1","partyACoName":"海淀"}],)"
        R"("partyACoIdAndName":[{"partyACoId":null,"partyACoName":"甲"}],"processNumber":{"431":3,"0":null}})");
    // The same object is now written in the other shape. Its litigation items are still there, so
    // processNumber must come from the mediation list alone: noResult with 2 gives {"380":2}.
    condition.caseStatus = CaseStatus::completed;
    condition.mediateStatusNumbers.append({ MediateStatus::noResult, 2, false });
    const Json mediate = condition.toMediateJson();
    QVERIFY(mediate["mediateStatus"] == "2");
    QVERIFY(mediate["likeSearchStr"] == "张");
    QCOMPARE(mediate["processNumber"].dump(), R"({"380":2})");
}

void TestCaseSearchCondition::malformed_data()
{
    // The flag picks the reader. Rows aimed at another mediation field carry a valid
    // mediateCaseNumber, so that the missing total cannot be what raises the error.
    QTest::addColumn<bool>("mediation");
    QTest::addColumn<QString>("json");
    QTest::newRow("mediation: total missing") << true << R"({})";
    QTest::newRow("mediation: total text") << true << R"({"mediateCaseNumber":"3"})";
    QTest::newRow("mediation: area a number") << true << R"({"debtorDomicileAreas":[1],"mediateCaseNumber":1})";
    QTest::newRow("mediation: creditor a text") << true << R"({"creditorIds":["x"],"mediateCaseNumber":1})";
    QTest::newRow("mediation: count text") << true << R"({"processNumber":{"300":"3"},"mediateCaseNumber":1})";
    QTest::newRow("litigation: count real") << false << R"({"processNumber":{"412":1.5}})";
    QTest::newRow("litigation: map text holds a list") << false << R"({"processNumber":"[1]"})";
    // The outer document parses; only the inner text "{" is broken. The failure of that second
    // parse must also surface as JsonReadError.
    QTest::newRow("litigation: map text not JSON") << false << R"({"processNumber":"{"})";
    QTest::newRow("litigation: area id number") << false << R"({"areaNames":[{"partyACoId":1}]})";
    QTest::newRow("litigation: total a list") << false << R"({"caseInfoNumber":[]})";
    QTest::newRow("litigation: not an object") << false << R"("x")";
}

void TestCaseSearchCondition::malformed()
{
    QFETCH(bool, mediation);
    QFETCH(QString, json);
    // Parsing stays outside the checked expression, so a row with a broken outer document fails
    // the test instead of passing for the wrong reason.
    const Json value = Json::parse(json.toStdString());
    if (mediation)
        QVERIFY_THROWS_EXCEPTION(JsonReadError, CaseSearchCondition::fromMediateJson(value));
    else
        QVERIFY_THROWS_EXCEPTION(JsonReadError, CaseSearchCondition::fromLitigationJson(value));
}

void TestCaseSearchCondition::mergeWithNone()
{
    CaseSearchCondition condition;
    condition.minSueAmount = u"5"_qs;
    condition.creditors.append({ u"c1"_qs, u"甲"_qs, true });
    // Without a previous condition, merge leaves bounds and selections untouched.
    condition.merge(std::nullopt);
    QCOMPARE(condition.minSueAmount, u"5"_qs);
    QVERIFY(condition.creditors[0].selected);
}

void TestCaseSearchCondition::mergeCarriesSelectionsAndBounds()
{
    CaseSearchCondition previous;
    previous.maxSueAmount = u"900"_qs;
    // "gone" is selected here but missing from the fresh list; the size check below shows that
    // merge does not bring it back.
    previous.creditors = { { u"c1"_qs, u"甲"_qs, true }, { u"gone"_qs, u"乙"_qs, true } };
    previous.areas = { { u"a1"_qs, u"海淀"_qs, true } };
    previous.litigationStatusNumbers = { { LitigationStatus::win, 1, true } };
    CaseSearchCondition fresh;
    fresh.minSueAmount = u"1"_qs; // replaced by the previous bound, absent included
    fresh.total = 40;
    // c1 moves from index 0 to index 1 and gets a new name, so only a match by id can carry its
    // selection over. The fresh name must win.
    fresh.creditors = { { u"new"_qs, u"丙"_qs, false }, { u"c1"_qs, u"甲改名"_qs, false } };
    fresh.areas = { { u"a1"_qs, u"海淀区"_qs, false } };
    fresh.litigationStatusNumbers = { { LitigationStatus::win, 5, false }, { LitigationStatus::failed, 2, false } };
    fresh.merge(previous);
    // Bounds are taken over as a whole: the absent previous minimum wipes the fresh "1". The total
    // stays at the fresh 40.
    QVERIFY(!(fresh.minSueAmount).has_value());
    QCOMPARE(fresh.maxSueAmount, u"900"_qs);
    QCOMPARE(fresh.total, qint64(40));
    QVERIFY(!fresh.creditors[0].selected);
    QVERIFY(fresh.creditors[1].selected);
    QCOMPARE(fresh.creditors[1].partyACoName, u"甲改名"_qs);
    QCOMPARE(fresh.creditors.size(), 2);
    QVERIFY(fresh.areas[0].selected);
    // Statuses match by member: win takes the flag but keeps its fresh count of 5, not the earlier
    // 1.
    QVERIFY(fresh.litigationStatusNumbers[0].selected);
    QCOMPARE(fresh.litigationStatusNumbers[0].count, std::optional<qint64>(5));
    QVERIFY(!fresh.litigationStatusNumbers[1].selected);
}

void TestCaseSearchCondition::mergeKeepsFlagsWhenPreviousListIsEmpty()
{
    CaseSearchCondition fresh;
    fresh.creditors = { { u"c1"_qs, u"甲"_qs, true } };
    // An empty previous list must not clear flags. A merge that treated "not found" as unselected
    // would reset c1 here.
    fresh.merge(CaseSearchCondition());
    QVERIFY(fresh.creditors[0].selected);
}

void TestCaseSearchCondition::mergeMediationAreasByName()
{
    // Mediation areas have no id, so comparing ids would make them all look alike; the name has to
    // decide. 上海 is selected at index 1 and must be found again at index 0, while 广州 is new and 北京
    // was not selected.
    auto previous = CaseSearchCondition::fromMediateJson(
        Json::parse(R"({"debtorDomicileAreas":["北京","上海"],"mediateCaseNumber":2})"));
    previous.areas[1].selected = true;
    auto fresh = CaseSearchCondition::fromMediateJson(
        Json::parse(R"({"debtorDomicileAreas":["上海","广州","北京"],"mediateCaseNumber":3})"));
    fresh.merge(previous);
    QVERIFY(fresh.areas[0].selected);
    QVERIFY(!fresh.areas[1].selected);
    QVERIFY(!fresh.areas[2].selected);
}

void TestCaseSearchCondition::statusMapLaterItemWins()
{
    const QList<MediateStatusAndNumber> items = { { MediateStatus::mediated, 1, false },
        { MediateStatus::pending, std::nullopt, false }, { MediateStatus::mediated, 7, false } };
    // The duplicate 391 keeps its first position but takes the later count, 7 instead of 1.
    QCOMPARE(CaseSearchCondition::getMediateStatusMap(items).dump(), R"({"391":7,"300":null})");
}

} // namespace tst_case_search_condition

// The class is declared in a .cpp, so its moc output has to be included at the end of this same
// source, under the source's base name.
CHENGXI_TEST(tst_case_search_condition::TestCaseSearchCondition);
#include "tst_case_search_condition.moc"
