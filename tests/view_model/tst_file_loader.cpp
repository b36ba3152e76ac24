#include "support/test_main.h"

#include "support/fake_service.h"
#include "support/run_task.h"
#include "view_model/base/file_loader.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_file_loader {

using testsupport::CannedReply;
using testsupport::FakeService;

// The loader the file widgets take when nobody installs one (every widget
// test installs a fake): each kind of stored file is asked for on its route.
class TestFileLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setFileLoader(nullptr);
    }
    void init() { m_service.reset(); }

    void previewAsksTheRouteOfItsKind_data()
    {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<bool>("isWord");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("a stored file") << QString() << false << QByteArray("GET") << "/file-service/file/preview/f%231"
                                       << QString();
        QTest::newRow("a Word file: its conversion")
            << QString() << true << QByteArray("GET") << "/file-service/fileConverter/word2PdfPreview/f%231"
            << QString();
        QTest::newRow("a case's Word file: the case's document")
            << "c1" << true << QByteArray("POST") << "/file-service/word/preview"
            << R"({"fileId":"f#1","caseId":"c1"})";
    }

    void previewAsksTheRouteOfItsKind()
    {
        QFETCH(QString, caseId);
        QFETCH(bool, isWord);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        CannedReply document;
        document.contentType = "application/pdf";
        document.body = "%PDF-1.4 " + path.toUtf8();
        m_service.reply(method, path, document);
        const std::optional<QString> inCase = caseId.isEmpty() ? std::nullopt : std::optional<QString>(caseId);
        const QByteArray bytes = testsupport::runTask(fileLoader().preview(QStringLiteral("f#1"), inCase, isWord));
        QCOMPARE(m_service.requests().size(), 1);
        QCOMPARE(m_service.last().method, method);
        QCOMPARE(m_service.last().path, path);
        if (!body.isEmpty())
            QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body);
        QCOMPARE(bytes, document.body);
    }

private:
    FakeService m_service;
};

} // namespace tst_file_loader

CHENGXI_TEST(tst_file_loader::TestFileLoader);
#include "tst_file_loader.moc"
