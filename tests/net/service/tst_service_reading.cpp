/*
 * Pins down how strict each JSON reading function is, what a page request body looks like, and how
 * a long list is read in steps. The readings share one record type and similar inputs, so their
 * rows show which of them take null or a wrong shape as empty and which fail. The stepped reading
 * runs as a coroutine beside a zero timer, whose firing tells whether the event loop got a turn
 * before the reading ended.
 */
#include "support/test_main.h"
#include "model/entity/case_info.h"
#include "model/entity/file_upload_info.h"
#include "net/service/read_in_steps.h"
#include "net/service/service_reading.h"
#include "support/run_task.h"

#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace tst_service_reading {

using namespace ServiceReading;

namespace {

// The number of records read, or "failed".
QString readWith(const QString &reading, const Json &data)
{
    // Only JsonReadError becomes "failed". Any other exception leaves the function, so a different
    // kind of error cannot pass for an expected failure.
    try {
        if (reading == u"object") {
            (void)object<FileUploadInfo>(data);
            return QStringLiteral("1");
        }
        if (reading == u"list")
            return QString::number(list<FileUploadInfo>(data).size());
        if (reading == u"strictList")
            return QString::number(strictList<FileUploadInfo>(data).size());
        if (reading == u"pageTolerant")
            return QString::number(pageTolerant<FileUploadInfo>(data).size());
        if (reading == u"pageDirect")
            return QString::number(pageDirect<FileUploadInfo>(data).size());
    } catch (const JsonReadError &) {
        return QStringLiteral("failed");
    }
    // Matches no expected result, so a mistyped reading name in the table fails its row.
    return QStringLiteral("unknown reading");
}

// The case ids read in steps of `perStep` ("failed" for a failed reading),
// and whether a zero timer started before the reading fired before it ended
// (the loop ran between steps).
struct StepsRead
{
    QStringList ids;
    bool loopRan = false;
};

// The list is taken by value so that the coroutine frame owns it: the reading refers to it across
// suspensions.
QCoro::Task<StepsRead> readCasesInSteps(Json list, int perStep)
{
    // Shared with the timer's lambda because the timer may fire after this coroutine has ended, as
    // when the reading fits in one step.
    const auto fired = std::make_shared<bool>(false);
    // Must start before the reading. A zero timer fires as soon as the event loop runs, so it
    // fires during the reading only if the reading gives way.
    QTimer::singleShot(0, [fired] { *fired = true; });
    ReadingSteps steps(perStep);
    StepsRead read;
    try {
        QCoro::Task<QList<CaseInfo>> reading = readListInSteps<CaseInfo>(list, steps);
        // An exception from the reading is rethrown at this co_await, so it has to stay inside the
        // try.
        const QList<CaseInfo> cases = co_await std::move(reading);
        for (const CaseInfo &one : cases)
            read.ids << one.caseId.value_or(QString());
    } catch (const JsonReadError &) {
        read.ids = QStringList { QStringLiteral("failed") };
    }
    // Copied before returning, since a later turn of the loop would set the flag in every case.
    read.loopRan = *fired;
    co_return read;
}

} // namespace

class TestServiceReading : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readings_data();
    void readings();
    void pageBodies();
    void readsInSteps_data();
    void readsInSteps();
};

void TestServiceReading::readings_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("result");

    // A single object has no empty form, so null and a list both fail.
    QTest::newRow("object") << "object" << QByteArray(R"({"id":"f"})") << "1";
    QTest::newRow("object from null") << "object" << QByteArray("null") << "failed";
    QTest::newRow("object from list") << "object" << QByteArray("[]") << "failed";

    // Anything but an array counts as an empty list, but inside an array one element of the wrong
    // type fails the whole reading.
    QTest::newRow("list") << "list" << QByteArray(R"([{},{}])") << "2";
    QTest::newRow("list from null") << "list" << QByteArray("null") << "0";
    QTest::newRow("list from object") << "list" << QByteArray("{}") << "0";
    QTest::newRow("list with a text element") << "list" << QByteArray(R"([{},"x"])") << "failed";

    // Here the data itself must be an array: an empty one is fine, null or an object is not.
    QTest::newRow("strict list") << "strictList" << QByteArray("[{}]") << "1";
    QTest::newRow("strict list empty") << "strictList" << QByteArray("[]") << "0";
    QTest::newRow("strict list from null") << "strictList" << QByteArray("null") << "failed";
    QTest::newRow("strict list from object") << "strictList" << QByteArray("{}") << "failed";

    // Both the page and its content may be missing or of the wrong type; the result is then 0
    // records.
    QTest::newRow("tolerant page") << "pageTolerant" << QByteArray(R"({"content":[{}]})") << "1";
    QTest::newRow("tolerant page from null") << "pageTolerant" << QByteArray("null") << "0";
    QTest::newRow("tolerant page without list") << "pageTolerant" << QByteArray(R"({"content":"x"})") << "0";

    // The page must be an object, but its content may be null. Strictness applies to the outer
    // level only.
    QTest::newRow("direct page") << "pageDirect" << QByteArray(R"({"content":[{},{}]})") << "2";
    QTest::newRow("direct page from null") << "pageDirect" << QByteArray("null") << "failed";
    QTest::newRow("direct page from list") << "pageDirect" << QByteArray("[{}]") << "failed";
    QTest::newRow("direct page without list") << "pageDirect" << QByteArray(R"({"content":null})") << "0";
}

void TestServiceReading::readings()
{
    QFETCH(QString, reading);
    QFETCH(QByteArray, data);
    QFETCH(QString, result);
    QCOMPARE(readWith(reading, Json::parse(data.toStdString())), result);
}

void TestServiceReading::pageBodies()
{
    // Keys keep the order they were inserted in: "b" stays before "a". The comparison is on the
    // dumped text, so a sorted object would fail it.
    QCOMPARE(QString::fromStdString(pageBody(3, Json { { "b", 1 }, { "a", 2 } }).dump()),
        QStringLiteral(R"({"pageNumber":3,"pageSize":20,"searchExample":{"b":1,"a":2}})"));
    // Without a search example the key is left out altogether, not sent as null.
    QCOMPARE(QString::fromStdString(pageBody(1).dump()), QStringLiteral(R"({"pageNumber":1,"pageSize":20})"));
}

void TestServiceReading::readsInSteps_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("perStep");
    // The record whose id is a number, which fails its reading; -1 for none.
    QTest::addColumn<int>("badRecord");
    QTest::addColumn<bool>("loopRuns");

    // All 3 records fit in the first step, so there is no pause in which the timer could fire.
    QTest::newRow("within one step") << 3 << 3 << -1 << false;
    // 10 records at 3 per step make steps of 3, 3, 3 and 1, with the loop running in between.
    QTest::newRow("several steps") << 10 << 3 << -1 << true;
    // Index 1 lies in the first step (0 to 2), so the reading fails before its first pause.
    QTest::newRow("a failure in the first step") << 10 << 3 << 1 << false;
    // Index 8 ends the third step (6 to 8); the loop has already run by then.
    QTest::newRow("a failure in a later step") << 10 << 3 << 8 << true;
    // Index 9 is alone in the fourth, partly filled step, which must be checked like the full
    // ones.
    QTest::newRow("a failure in the last record") << 10 << 3 << 9 << true;
}

void TestServiceReading::readsInSteps()
{
    QFETCH(int, records);
    QFETCH(int, perStep);
    QFETCH(int, badRecord);
    QFETCH(bool, loopRuns);
    Json list = Json::array();
    QStringList ids;
    for (int i = 0; i < records; ++i) {
        ids << QStringLiteral("c%1").arg(i);
        // A number where the case id should be text is what makes the bad record fail.
        list.push_back(i == badRecord ? Json { { "caseId", i } } : Json { { "caseId", ids.last().toStdString() } });
    }
    const StepsRead read = testsupport::runTask(readCasesInSteps(list, perStep));
    // Whole and in order; a failure in any step fails the whole reading.
    QCOMPARE(read.ids, badRecord < 0 ? ids : QStringList { QStringLiteral("failed") });
    QCOMPARE(read.loopRan, loopRuns);
}

} // namespace tst_service_reading

CHENGXI_TEST(tst_service_reading::TestServiceReading);
#include "tst_service_reading.moc"
