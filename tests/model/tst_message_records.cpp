/*
 * Checks how notices, news items and the app version record are read from JSON, what the news
 * writer puts out, and which JSON is refused. The tables hold raw JSON bytes; recordtest's parse
 * turns them into a value, a record's fromJson reads it, and the result is compared as fields or,
 * through dump, as exact text. Because of that text comparison, key order and written defaults are
 * part of what is tested. The malformed table carries a reader per row, so one slot covers four
 * record types.
 */
#include "support/test_main.h"
#include "model/entity/app_remote_version_info.h"
#include "model/entity/information_info.h"
#include "model/entity/message_info.h"

#include "record_test.h"

#include <QTest>

namespace tst_message_records {

using namespace recordtest;

class TestMessageRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commands_data();
    void commands();
    void noticeContent_data();
    void noticeContent();
    void pageRows();
    void newsDefaultsAndWriter();
    void newsRoundTrip();
    void versionOffer_data();
    void versionOffer();
    void malformed_data();
    void malformed();
};

void TestMessageRecords::commands_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("label");
    // A missing command and an unknown one share the general label, so a new code shows a usable
    // text before it gets a label of its own.
    QTest::newRow("missing") << QByteArray("{}") << "新通知";
    QTest::newRow("unknown") << QByteArray(R"({"command":"999"})") << "新通知";
    QTest::newRow("system") << QByteArray(R"({"command":"101"})") << "系统通知";
    // Several codes may share one label, as here and with the two cash codes below; the label
    // cannot be turned back into a code.
    QTest::newRow("join reviewed") << QByteArray(R"({"command":"1020202"})") << "加入机构通知";
    QTest::newRow("joined") << QByteArray(R"({"command":"1020302"})") << "加入机构通知";
    QTest::newRow("mediated") << QByteArray(R"({"command":"1030204"})") << "达成调解解通知";
    QTest::newRow("cash first code") << QByteArray(R"({"command":"1020305"})") << "提现通知";
    QTest::newRow("cash second code") << QByteArray(R"({"command":"1020306"})") << "提现通知";
}

void TestMessageRecords::commands()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, label);
    QCOMPARE(getMessageCommandDesc(MessageInfo::fromJson(parse(json)).command), label);
}

void TestMessageRecords::noticeContent_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("content");
    // "b" comes before "a" in and out, so the order of the document is kept; sorted keys would
    // fail the comparison.
    QTest::newRow("object kept in order")
        << QByteArray(R"({"content":{"b":1,"a":"x"}})") << QByteArray(R"({"b":1,"a":"x"})");
    // The content may also be text that itself holds JSON; it is parsed a second time and gives
    // the same kind of object.
    QTest::newRow("object as text") << QByteArray(R"({"content":"{\"机构\":\"澄溪\"}"})")
                                    << QByteArray(R"({"机构":"澄溪"})");
    // A bare number is treated like missing content and gives an empty object, unlike text that
    // does not hold an object, which throws.
    QTest::newRow("number") << QByteArray(R"({"content":5})") << QByteArray("{}");
    QTest::newRow("missing") << QByteArray(R"({"title":"t"})") << QByteArray("{}");
}

void TestMessageRecords::noticeContent()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, content);
    QCOMPARE(dump(MessageInfo::fromJson(parse(json)).contentObject()), content);
}

void TestMessageRecords::pageRows()
{
    QVERIFY(MessageInfoResponse::fromJson(parse("{}")).content.isEmpty());
    // A content that is not a list gives an empty page, but a list with a row that is not an
    // object throws.
    QVERIFY(MessageInfoResponse::fromJson(parse(R"({"content":"x"})")).content.isEmpty());
    const auto page = MessageInfoResponse::fromJson(
        parse(R"({"content":[{"title":"a","createTime":"2024-01-02"},{"readFlag":"1"}],"totalElements":2})"));
    QCOMPARE(page.content.size(), 2);
    QCOMPARE(page.content[0].title, QStringLiteral("a"));
    // A title that is absent stays an empty optional, distinct from an empty text.
    QCOMPARE(page.content[1].title, std::nullopt);
}

void TestMessageRecords::newsDefaultsAndWriter()
{
    // The id is the one key a news item cannot do without. The rest take defaults, and the writer
    // puts these out instead of leaving the keys away.
    const auto news = InformationInfo::fromJson(parse(R"({"id":"n1"})"));
    QCOMPARE(dump(news.toJson()),
        R"({"id":"n1","type":"","title":"","content":"","readeNum":0,"likes":0,)"
        R"("imgUrl":"","isLike":false,"isRead":false,"createTime":""})");
}

void TestMessageRecords::newsRoundTrip()
{
    // The keys must stand in the writer's order since the texts are compared byte for byte.
    // readeNum is the spelling used in the JSON, so renaming it would lose the 12.
    const QByteArray text = R"({"id":"n1","type":"1","title":"标题","content":"<p>x</p>","readeNum":12,"likes":3,)"
                            R"("imgUrl":"f1","isLike":true,"isRead":false,"createTime":"2024-05-06 10:00"})";
    QCOMPARE(dump(InformationInfo::fromJson(parse(text)).toJson()), text);
}

void TestMessageRecords::versionOffer_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("offers");
    QTest::addColumn<QString>("notes");
    QTest::newRow("empty") << QByteArray("{}") << false << "";
    // hasUpdate alone is not enough: without a path, or with an empty one, no update is offered.
    // The notes are kept all the same.
    QTest::newRow("no path") << QByteArray(R"({"hasUpdate":true,"content":"n"})") << false << "n";
    QTest::newRow("empty path") << QByteArray(R"({"hasUpdate":true,"path":""})") << false << "";
    QTest::newRow("offered") << QByteArray(R"({"path":"p","hasUpdate":true,"fileSize":12.0,"version":"2"})") << true
                             << "";
}

void TestMessageRecords::versionOffer()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, offers);
    QFETCH(QString, notes);
    const auto info = AppRemoteVersionInfo::fromJson(parse(json));
    QCOMPARE(info.offersUpdate(), offers);
    QCOMPARE(info.content, notes);
}

void TestMessageRecords::malformed_data()
{
    // A Reader is a callable stored as table data; reader<T>() makes one for the record type T.
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    // A number is refused here, while pageRows reads the text "1" under the same key.
    QTest::newRow("notice unkept key typed") << reader<MessageInfo>() << QByteArray(R"({"readFlag":1})");
    QTest::newRow("notice command number") << reader<MessageInfo>() << QByteArray(R"({"command":101})");
    QTest::newRow("notice content text of a list") << reader<MessageInfo>() << QByteArray(R"({"content":"[1]"})");
    // The failed inner parse must surface as JsonReadError, so callers need to catch one type.
    QTest::newRow("notice content not JSON") << reader<MessageInfo>() << QByteArray(R"({"content":"{"})");
    QTest::newRow("page row not an object") << reader<MessageInfoResponse>() << QByteArray(R"({"content":[1]})");
    QTest::newRow("news without id") << reader<InformationInfo>() << QByteArray(R"({"title":"t"})");
    // Counts must be JSON integers: 1.0 is a real number and is refused even though its value is
    // whole.
    QTest::newRow("news count as real") << reader<InformationInfo>() << QByteArray(R"({"id":"n","likes":1.0})");
    QTest::newRow("news count as text") << reader<InformationInfo>() << QByteArray(R"({"id":"n","readeNum":"1"})");
    QTest::newRow("news flag as text") << reader<InformationInfo>() << QByteArray(R"({"id":"n","isLike":"true"})");
    // The opposite rule to the news counts: fileSize must be a real number, so 12 throws while
    // 12.0 is read in versionOffer_data.
    QTest::newRow("version size whole") << reader<AppRemoteVersionInfo>() << QByteArray(R"({"fileSize":12})");
    QTest::newRow("version flag as text") << reader<AppRemoteVersionInfo>() << QByteArray(R"({"hasUpdate":"1"})");
}

void TestMessageRecords::malformed()
{
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    // parse also runs inside the check, so the outer text of a row must be valid JSON or the
    // record's reader is not reached.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, read(parse(json)));
}

} // namespace tst_message_records

CHENGXI_TEST(tst_message_records::TestMessageRecords);
#include "tst_message_records.moc"
