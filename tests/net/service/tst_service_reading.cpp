#include "support/test_main.h"
#include "model/entity/file_upload_info.h"
#include "net/service/service_reading.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_service_reading {

using namespace ServiceReading;

namespace {

// The number of records read, or "failed".
QString readWith(const QString &reading, const Json &data)
{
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
    return QStringLiteral("unknown reading");
}

} // namespace

class TestServiceReading : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readings_data();
    void readings();
    void pageBodies();
};

void TestServiceReading::readings_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("result");

    QTest::newRow("object") << "object" << QByteArray(R"({"id":"f"})") << "1";
    QTest::newRow("object from null") << "object" << QByteArray("null") << "failed";
    QTest::newRow("object from list") << "object" << QByteArray("[]") << "failed";

    QTest::newRow("list") << "list" << QByteArray(R"([{},{}])") << "2";
    QTest::newRow("list from null") << "list" << QByteArray("null") << "0";
    QTest::newRow("list from object") << "list" << QByteArray("{}") << "0";
    QTest::newRow("list with a text element") << "list" << QByteArray(R"([{},"x"])") << "failed";

    QTest::newRow("strict list") << "strictList" << QByteArray("[{}]") << "1";
    QTest::newRow("strict list empty") << "strictList" << QByteArray("[]") << "0";
    QTest::newRow("strict list from null") << "strictList" << QByteArray("null") << "failed";
    QTest::newRow("strict list from object") << "strictList" << QByteArray("{}") << "failed";

    QTest::newRow("tolerant page") << "pageTolerant" << QByteArray(R"({"content":[{}]})") << "1";
    QTest::newRow("tolerant page from null") << "pageTolerant" << QByteArray("null") << "0";
    QTest::newRow("tolerant page without list") << "pageTolerant" << QByteArray(R"({"content":"x"})") << "0";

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
    QCOMPARE(QString::fromStdString(pageBody(3, Json { { "b", 1 }, { "a", 2 } }).dump()),
        QStringLiteral(R"({"pageNumber":3,"pageSize":20,"searchExample":{"b":1,"a":2}})"));
    QCOMPARE(QString::fromStdString(pageBody(1).dump()), QStringLiteral(R"({"pageNumber":1,"pageSize":20})"));
}

} // namespace tst_service_reading

CHENGXI_TEST(tst_service_reading::TestServiceReading);
#include "tst_service_reading.moc"
