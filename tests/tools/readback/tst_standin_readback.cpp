#include "support/test_main.h"
#include "demo_world.h"
#include "manager/fake_token_vault.h"
#include "manager/storage_manager.h"
#include "net/service/address_service.h"
#include "net/service/case_service.h"
#include "net/service/file_service.h"
#include "net/service/information_service.h"
#include "net/service/user_service.h"
#include "readback.h"
#include "util/helper/sp_helper.h"
#include "util/print_document_builder.h"
#include "view_model/user_model.h"

#include <QFile>
#include <QBuffer>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <algorithm>

namespace tst_standin_readback {

using testsupport::runTask;

// Every service operation against the stand-in's demo world, read through
// the client's own service call: a demo answer the client cannot read, or an
// operation no area serves, fails here.
class TestStandinReadback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void user_data() { rows(readback::userRows); }
    void user() { check(); }
    void organisations_data() { rows(readback::organisationRows); }
    void organisations() { check(); }
    void messages_data() { rows(readback::messageRows); }
    void messages() { check(); }
    void cases_data() { rows(readback::caseRows); }
    void cases() { check(); }
    void mediation_data() { rows(readback::mediationRows); }
    void mediation() { check(); }
    void litigation_data() { rows(readback::litigationRows); }
    void litigation() { check(); }
    void todos_data() { rows(readback::todoRows); }
    void todos() { check(); }
    void money_data() { rows(readback::moneyRows); }
    void money() { check(); }
    void files_data() { rows(readback::fileRows); }
    void files() { check(); }

    void takenPackageIsInProgress();
    void likeToggles();
    void uploadCanBePreviewed();
    void signInDeviceIsListed();
    void secondUserHasNoOrganisation();
    void caseMaterialsPrint();

private:
    static void rows(void (*add)())
    {
        readback::addColumns();
        add();
    }
    void check();
    void signIn(const QString &mobile);

    testsupport::FakeService m_service;
    standin::DemoWorld m_world;
    QTemporaryDir m_dir;
    std::unique_ptr<UserModel> m_user;
};

void TestStandinReadback::initTestCase()
{
    m_service.installAsBaseUrl();
    m_service.setLogging(false);
    m_service.setFallback([this](const testsupport::RecordedRequest &request) { return m_world.answer(request); });
    QVERIFY(runTask(StorageManager::init(
        m_dir.filePath(QStringLiteral("preferences.ini")), std::make_shared<FakeTokenVault>())));
    m_user = std::make_unique<UserModel>();
    signIn(QStringLiteral("13800000000"));
}

void TestStandinReadback::signIn(const QString &mobile)
{
    const UserInfo user = runTask(userService().login(QStringLiteral("Qt"), QString::fromLatin1(standin::kDemoSmsCode),
        QStringLiteral("sms-1"), QStringLiteral("readback-device"), QStringLiteral("3"),
        QString::fromLatin1(standin::kDemoImageCode), QStringLiteral("img-1"), mobile, QStringLiteral("PC")));
    runTask(m_user->saveUser(user));
    QCOMPARE(SpHelper::getUserMobile(), mobile);
}

namespace {
QCoro::Task<QString> settled(readback::Call call)
{
    try {
        co_return co_await call();
    } catch (const std::exception &e) {
        qInfo() << "failed:" << e.what();
        co_return QStringLiteral("fails");
    }
}
} // namespace

void TestStandinReadback::check()
{
    QFETCH(readback::Call, call);
    QFETCH(QString, reading);
    const qsizetype unrouted = m_world.unrouted().size();
    QCOMPARE(runTask(settled(call)), reading);
    QVERIFY2(m_world.unrouted().size() == unrouted, qPrintable(m_world.unrouted().value(unrouted)));
}

void TestStandinReadback::takenPackageIsInProgress()
{
    runTask(caseService().litigationReceiving(QStringLiteral("6002"), QStringLiteral("501"), std::nullopt));
    Json criteria = Json::object();
    criteria["status"] = "1";
    const QList<CaseAssetPackageInfo> inProgress = runTask(caseService().filterAssetPackages(false, 1, criteria));
    QVERIFY(std::any_of(inProgress.begin(), inProgress.end(),
        [](const CaseAssetPackageInfo &one) { return one.id == QStringLiteral("6002"); }));
    // Taken once only.
    QVERIFY_THROWS_EXCEPTION(std::exception,
        runTask(caseService().litigationReceiving(QStringLiteral("6002"), QStringLiteral("501"), std::nullopt)));
}

void TestStandinReadback::likeToggles()
{
    const InformationInfo before = runTask(informationService().information(QStringLiteral("8002")));
    runTask(informationService().praiseInformation(!before.isLike, QStringLiteral("8002")));
    const InformationInfo after = runTask(informationService().information(QStringLiteral("8002")));
    QCOMPARE(after.isLike, !before.isLike);
    QCOMPARE(after.likes, before.likes + (before.isLike ? -1 : 1));
    runTask(informationService().praiseInformation(before.isLike, QStringLiteral("8002")));
    QCOMPARE(runTask(informationService().information(QStringLiteral("8002"))).likes, before.likes);
}

void TestStandinReadback::uploadCanBePreviewed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("凭证.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    const FileUploadInfo uploaded = runTask(fileService().upload(path));
    QCOMPARE(uploaded.fileName.value_or(QString()), QStringLiteral("凭证"));
    QCOMPARE(uploaded.fileSuffix.value_or(QString()), QStringLiteral("png"));
    QCOMPARE(uploaded.fileSize.value_or(0), qint64(bytes.size()));
    QCOMPARE(runTask(fileService().previewFile(uploaded.id.value_or(QString()))), std::optional(bytes));
}

void TestStandinReadback::signInDeviceIsListed()
{
    const QList<RecentLoginDevice> devices = runTask(userService().loginDeviceList());
    QVERIFY(!devices.isEmpty());
    QCOMPARE(devices.first().deviceId, QStringLiteral("readback-device"));
    QCOMPARE(m_world.session().deviceOf(QStringLiteral("9001")), QStringLiteral("readback-device"));
}

void TestStandinReadback::secondUserHasNoOrganisation()
{
    signIn(QStringLiteral("13900000000"));
    QCOMPARE(runTask(addressService().getMyCompanyData()).size(), 0);
    const UserInfo user = runTask(userService().getUserInfo());
    QCOMPARE(user.employeeName, QStringLiteral("许溪"));
    QVERIFY(!user.serviceAreas);
    QCOMPARE(runTask(addressService().getOwnArea()).size(), 0);
    QCOMPARE(runTask(addressService().getAddressListData(1)).size(), 0);
    signIn(QStringLiteral("13800000000"));
}

// A demo case's materials hold every kind the print takes; each file reads
// back, and together they build one document.
void TestStandinReadback::caseMaterialsPrint()
{
    const auto catalogue = runTask(
        caseService().getCaseDocTemplateList(QStringLiteral("6001"), QStringLiteral("c-1001"), QStringLiteral("pe-01")));
    QList<PrintDocumentBuilder::Source> sources;
    QStringList suffixes;
    bool aTemplate = false;
    bool withoutFile = false;
    for (const auto &node : catalogue) {
        for (const auto &entry : node.evidenceDetails) {
            aTemplate = aTemplate || entry.isTemplate;
            if (!entry.fileId || !entry.fileSuffix) {
                withoutFile = true;
                continue;
            }
            suffixes << *entry.fileSuffix;
            PrintDocumentBuilder::Source source;
            source.kind = PrintDocumentBuilder::kindOf(*entry.fileSuffix);
            source.carriesQr = sources.isEmpty();
            source.bytes = runTask(PrintDocumentBuilder::isWord(*entry.fileSuffix)
                    ? fileService().word2PdfPreview(*entry.fileId)
                    : fileService().previewFile(*entry.fileId));
            QVERIFY2(source.bytes, qPrintable(*entry.fileId));
            sources.append(source);
        }
    }
    QVERIFY(aTemplate);
    QVERIFY(withoutFile);
    for (const char *kind : { "pdf", "docx", "txt", "png" })
        QVERIFY2(suffixes.contains(QLatin1String(kind)), kind);
    QBuffer buffer;
    buffer.setData(PrintDocumentBuilder::build(sources, PrintDocumentBuilder::qrCodePng(QStringLiteral("TJ-c-1001"))));
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QCOMPARE(document.status(), QPdfDocument::Status::Ready);
    QVERIFY(document.pageCount() > sources.size());
}

} // namespace tst_standin_readback

CHENGXI_TEST(tst_standin_readback::TestStandinReadback);
#include "tst_standin_readback.moc"
