/*
 * Drives the client's own service calls over HTTP against an in-process demo world and compares
 * what they return with expected text or values. Requests reach FakeService, whose fallback hands
 * them to whichever DemoWorld m_world holds at that moment. The table-driven slots take a call and
 * its expected reading from readback and share one checking routine; the remaining slots change
 * the world through one call and observe the change through another. World, stored sign-in and
 * preferences are shared by the slots, so a slot that needs untouched data starts a fresh world,
 * and one that signs in as somebody else signs 13800000000 back in.
 */
#include "support/test_main.h"
#include "demo_world.h"
#include "manager/fake_token_vault.h"
#include "manager/storage_manager.h"
#include "net/service/address_service.h"
#include "net/api/http_error.h"
#include "net/api/response_data.h"
#include "net/service/app_version_service.h"
#include "net/service/bank_card_service.h"
#include "net/service/case_service.h"
#include "net/service/expenditure_service.h"
#include "net/service/file_service.h"
#include "net/service/information_service.h"
#include "net/service/litigation_service.h"
#include "net/service/user_service.h"
#include "net/service/withdrawal_apply_service.h"
#include "readback.h"
#include "manager/sp_helper.h"
#include "util/print_document_builder.h"
#include "view_model/user_model.h"

#include <QFile>
#include <QBuffer>
#include <QImage>
#include <QPdfDocument>
#include <QScopeGuard>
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
    // Qt Test runs a slot's _data function first and then the slot once per row, so each pair here
    // only names a table and lets check() read the current row.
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

    // Qt Test runs slots in declaration order. The first six here work in the world the tables
    // above have used, and what they change stays until a later slot calls freshWorld().
    void takenPackageIsInProgress();
    void likeToggles();
    void uploadCanBePreviewed();
    void signInDeviceIsListed();
    void secondUserHasNoOrganisation();
    void caseMaterialsPrint();
    void litigationListFilters_data();
    void litigationListFilters();
    void litigationChips_data();
    void litigationChips();
    void reportedStepIsReviewedThenMovesOn();
    void reviewerPassesAfterItsDelay();
    void announcementStandsAtItsStep_data();
    void announcementStandsAtItsStep();
    void refusedWithoutAdministration_data();
    void refusedWithoutAdministration();
    void secondUserHasNoMoney();
    void cashOutMovesToReview();
    void everyBillLineNamesACaseItsDetailShows();
    void headCountFollowsTheMembers();
    void leavingOneOrganisationKeepsTheOther_data();
    void leavingOneOrganisationKeepsTheOther();
    void versionCheckOffersUpdateWhenSwitchedOn();
    void expiredSignInIsRefusedUntilTheNext_data();
    void expiredSignInIsRefusedUntilTheNext();

private:
    // The columns have to exist before add() fills in rows, because Qt Test matches row values to
    // columns by position and type.
    static void rows(void (*add)())
    {
        readback::addColumns();
        add();
    }
    // Runs the current row: it makes the call, compares its text with the expected reading and
    // makes sure the world had a route for it.
    void check();
    // Logs in through the client and stores the user, replacing the one stored before; later
    // service calls then act for this mobile number.
    void signIn(const QString &mobile);
    // A fresh demo world; the demo users' tokens stay valid in it.
    void freshWorld(standin::DemoOptions options = {}) { m_world = std::make_unique<standin::DemoWorld>(options); }

    testsupport::FakeService m_service;
    // Replaced as a whole by freshWorld(), so no reference into it may be kept across that call.
    std::unique_ptr<standin::DemoWorld> m_world = std::make_unique<standin::DemoWorld>();
    QTemporaryDir m_dir;
    // Null until initTestCase() creates it; signIn() dereferences it and so cannot run earlier.
    std::unique_ptr<UserModel> m_user;
};

// Sets up what the slots share, in an order that matters: the service address and the fallback
// first, then storage, then the user model, and last the sign-in that needs all of them. If a
// check fails here, Qt Test does not run the other slots.
void TestStandinReadback::initTestCase()
{
    m_service.installAsBaseUrl();
    m_service.setLogging(false);
    // The lambda captures this and looks m_world up on each request. A world put in place by
    // freshWorld() therefore answers the very next request without the fallback being set again.
    m_service.setFallback([this](const testsupport::RecordedRequest &request) { return m_world->answer(request); });
    // Preferences go into the temporary directory and tokens into a fake vault, so a run neither
    // reads nor changes the settings of a client installed on the same machine.
    QVERIFY(runTask(StorageManager::init(
        m_dir.filePath(QStringLiteral("preferences.ini")), std::make_shared<FakeTokenVault>())));
    m_user = std::make_unique<UserModel>();
    signIn(QStringLiteral("13800000000"));
}

// Uses the codes the demo world expects, and the device id that signInDeviceIsListed() looks for
// later. The final comparison reads the mobile back from storage, which shows that the user was
// saved and not merely returned. As a failed QCOMPARE only leaves this helper, the calling slot
// still goes on.
void TestStandinReadback::signIn(const QString &mobile)
{
    const UserInfo user = runTask(userService().login(QStringLiteral("Qt"), QString::fromLatin1(standin::kDemoSmsCode),
        QStringLiteral("sms-1"), QStringLiteral("readback-device"), QStringLiteral("3"),
        QString::fromLatin1(standin::kDemoImageCode), QStringLiteral("img-1"), mobile, QStringLiteral("PC")));
    runTask(m_user->saveUser(user));
    QCOMPARE(SpHelper::getUserMobile(), mobile);
}

namespace {
// Turns a failing call into the reading "fails", so a table row can expect a failure like any
// other text. The callable is taken by value to live in the coroutine's frame while the call is
// suspended.
QCoro::Task<QString> settled(readback::Call call)
{
    try {
        // Awaiting inside the try block catches failures that come after a suspension too;
        // returning the inner task unawaited would let them past the handler.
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
    // The world keeps its unrouted requests from row to row, so only growth during this row
    // counts. With 2 entries before the call, a new one sits at index 2, which is what the message
    // below prints; value() gives an empty string if there is none.
    const qsizetype unrouted = m_world->unrouted().size();
    QCOMPARE(runTask(settled(call)), reading);
    // Checked apart from the reading, because a request without a route could also end as "fails"
    // and so match a row that expects a failure.
    QVERIFY2(m_world->unrouted().size() == unrouted, qPrintable(m_world->unrouted().value(unrouted)));
}

// Package 6002 starts among those on offer and has to show up under status 1 once organisation 501
// takes it. The shared world keeps it taken, which is one reason why litigationListFilters()
// starts from a fresh world.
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
        testsupport::runTaskThrowing(
            caseService().litigationReceiving(QStringLiteral("6002"), QStringLiteral("501"), std::nullopt)));
}

// Works from whatever state the item is in, then undoes its own change. An item not yet liked with
// 5 likes goes to 6 and back to 5; one already liked goes to 4 and back to 5.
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

// Sends a real file through upload and preview. The service must split the name into 凭证 and png,
// report the size in bytes and give back the same content.
void TestStandinReadback::uploadCanBePreviewed()
{
    QTemporaryDir dir;
    // A name outside ASCII also shows that the file name survives the encoding of the upload
    // request.
    const QString path = dir.filePath(QStringLiteral("凭证.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read from the saved file and not from the image, since the encoded PNG is what gets uploaded
    // and its size differs from that of the pixels.
    const QByteArray bytes = file.readAll();

    const FileUploadInfo uploaded = runTask(fileService().upload(path));
    QCOMPARE(uploaded.fileName.value_or(QString()), QStringLiteral("凭证"));
    QCOMPARE(uploaded.fileSuffix.value_or(QString()), QStringLiteral("png"));
    QCOMPARE(uploaded.fileSize.value_or(0), qint64(bytes.size()));
    // Comparing with a filled optional makes a preview without content fail here instead of being
    // unwrapped.
    QCOMPARE(runTask(fileService().previewFile(uploaded.id.value_or(QString()))), std::optional(bytes));
}

// Relies on m_world still being the world initTestCase() signed in to: no slot declared before
// this one replaces it, so its session knows the device id that signIn() sent.
void TestStandinReadback::signInDeviceIsListed()
{
    const QList<RecentLoginDevice> devices = runTask(userService().loginDeviceList());
    QVERIFY(!devices.isEmpty());
    QCOMPARE(devices.first().deviceId, QStringLiteral("readback-device"));
    QCOMPARE(m_world->session().deviceOf(QStringLiteral("9001")), QStringLiteral("readback-device"));
}

// An account without an organisation must get empty lists from the address calls, not errors,
// while its own profile still reads.
void TestStandinReadback::secondUserHasNoOrganisation()
{
    signIn(QStringLiteral("13900000000"));
    QCOMPARE(runTask(addressService().getMyCompanyData()).size(), 0);
    const UserInfo user = runTask(userService().getUserInfo());
    QCOMPARE(user.employeeName, QStringLiteral("许溪"));
    // The areas must be unset here, which is different from a list that is present but empty.
    QVERIFY(!user.serviceAreas);
    QCOMPARE(runTask(addressService().getOwnArea()).size(), 0);
    QCOMPARE(runTask(addressService().getAddressListData(1)).size(), 0);
    // Later slots expect the first demo user to be signed in.
    signIn(QStringLiteral("13800000000"));
}

// A demo case's materials hold every kind the print takes; each file reads
// back, and together they build one document.
void TestStandinReadback::caseMaterialsPrint()
{
    // Goes through every evidence entry of case c-1001, downloads those that have a file and
    // collects them in catalogue order as sources for one print.
    const auto catalogue = runTask(
        caseService().getCaseDocTemplateList(QStringLiteral("6001"), QStringLiteral("c-1001"), QStringLiteral("pe-01")));
    QList<PrintDocumentBuilder::Source> sources;
    QStringList suffixes;
    bool aTemplate = false;
    bool withoutFile = false;
    for (const auto &node : catalogue) {
        for (const auto &entry : node.evidenceDetails) {
            aTemplate = aTemplate || entry.isTemplate;
            // An entry may lack its file or suffix. It cannot be printed and is skipped, but the
            // catalogue must hold at least one such entry so that this branch is exercised.
            if (!entry.fileId || !entry.fileSuffix) {
                withoutFile = true;
                continue;
            }
            suffixes << *entry.fileSuffix;
            PrintDocumentBuilder::Source source;
            source.kind = PrintDocumentBuilder::kindOf(*entry.fileSuffix);
            // True for the first downloaded file only, because the list is empty just until the
            // append below; the QR code is thus asked for once per print.
            source.carriesQr = sources.isEmpty();
            // Word files are fetched as the service's PDF preview, the other kinds as their own
            // bytes. The kind above is still worked out from the original suffix.
            source.bytes = runTask(PrintDocumentBuilder::isWord(*entry.fileSuffix)
                    ? fileService().word2PdfPreview(*entry.fileId)
                    : fileService().previewFile(*entry.fileId));
            QVERIFY2(source.bytes, qPrintable(*entry.fileId));
            sources.append(source);
        }
    }
    QVERIFY(aTemplate);
    QVERIFY(withoutFile);
    // Guards the demo data itself: if a kind vanished from the catalogue, the build below would
    // still succeed while covering less.
    for (const char *kind : { "pdf", "docx", "txt", "png" })
        QVERIFY2(suffixes.contains(QLatin1String(kind)), kind);
    // Declared before the document, and so destroyed after it, because QPdfDocument reads from the
    // device it was given.
    QBuffer buffer;
    buffer.setData(PrintDocumentBuilder::build(sources, PrintDocumentBuilder::qrCodePng(QStringLiteral("TJ-c-1001"))));
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QCOMPARE(document.status(), QPdfDocument::Status::Ready);
    // Strictly more pages than sources, so a build that gave each file just a single page would
    // fail.
    QVERIFY(document.pageCount() > sources.size());
}

namespace {

// Each listed package with the cases it lists: "6001(c-1001 c-1002) 6002()".
QCoro::Task<QString> listed(Json criteria)
{
    // Reads page 1 only and keeps the order of the answer, so the expected strings fix the order
    // of packages and cases as well as their presence.
    const QList<CaseAssetPackageInfo> packages = co_await caseService().filterAssetPackages(false, 1, criteria);
    QStringList parts;
    for (const CaseAssetPackageInfo &one : packages) {
        QStringList cases;
        for (const CaseInfo &row : one.caseInfoList)
            cases << row.caseId.value_or(QString());
        parts << one.id.value_or(QString()) + u'(' + cases.join(u' ') + u')';
    }
    co_return parts.join(u' ');
}

// The service's message of a refusal, or "answered".
QCoro::Task<QString> refusal(readback::Call call)
{
    try {
        co_await call();
        co_return QStringLiteral("answered");
    } catch (const HttpError &failure) {
        // The service's refusal travels inside the HttpError as an exception pointer, and
        // rethrowing it is how its type is found. Anything wrapped other than NotSuccessException
        // leaves this function and fails the caller, so a broken connection is not mistaken for a
        // refusal.
        try {
            std::rethrow_exception(failure.wrapped());
        } catch (const NotSuccessException &refused) {
            co_return refused.message().value_or(QStringLiteral("no message"));
        }
    }
}

// Joins the status codes of all next processes in the order answered, for example "412 491". A
// case that offers nothing gives an empty string.
QString stepsOffered(const QString &caseId)
{
    QStringList codes;
    for (const CaseDealProcess &task : runTask(litigationService().getCaseNextProcess(caseId))) {
        for (LitigationStatus stage : task.processStatus)
            codes << getLitigationStatusCode(stage);
    }
    return codes.join(u' ');
}

} // namespace

// The list as the litigation page asks for it: a tab, chips, the search
// box, the filter dialog's areas and amounts, the organisation.
void TestStandinReadback::litigationListFilters_data()
{
    QTest::addColumn<QByteArray>("criteria");
    QTest::addColumn<QString>("packages");
    QTest::newRow("in progress") << QByteArray(R"({"status":"1","lawyerCoId":"501"})")
                                 << QStringLiteral("6001(c-1001 c-1002 c-1003 c-1004) 6005(c-1101 c-1102)");
    // Keys of processNumber are status codes. Cases at other stages drop out, and a package left
    // without a case drops out too: 6005 is missing here although it is in progress.
    QTest::newRow("a chip") << QByteArray(R"({"status":"1","processNumber":{"412":1}})")
                            << QStringLiteral("6001(c-1001)");
    // Chips add up: 412 finds c-1001 and 411 finds c-1101, and both are listed.
    QTest::newRow("two chips") << QByteArray(R"({"status":"1","processNumber":{"412":1,"411":1}})")
                               << QStringLiteral("6001(c-1001) 6005(c-1101)");
    QTest::newRow("completed") << QByteArray(R"({"status":"2"})") << QStringLiteral("6006(c-1201 c-1202)");
    QTest::newRow("completed, a chip") << QByteArray(R"({"status":"2","processNumber":{"493":1}})")
                                       << QStringLiteral("6006(c-1202)");
    // The tab still applies: c-1202 stands at 493, but it is completed, so nothing is left under
    // status 1.
    QTest::newRow("a chip of the other tab") << QByteArray(R"({"status":"1","processNumber":{"493":1}})")
                                             << QString();
    // Packages on offer come without their cases, hence the empty brackets.
    QTest::newRow("on offer") << QByteArray(R"({"status":"0"})") << QStringLiteral("6002() 6003() 6004()");
    // One search text matches at two levels. A debtor's name keeps only that debtor's case, while
    // a package's name, in the next row, keeps all cases of the package.
    QTest::newRow("debtor searched") << QByteArray(R"({"status":"1","likeStr":"李某"})")
                                     << QStringLiteral("6001(c-1002)");
    QTest::newRow("package searched") << QByteArray(R"({"status":"1","likeStr":"五号"})")
                                      << QStringLiteral("6005(c-1101 c-1102)");
    QTest::newRow("an area") << QByteArray(
        R"({"status":"1","areaNames":[{"partyACoId":"330200","partyACoName":"宁波市"}]})")
                             << QStringLiteral("6001(c-1002)");
    // The lower bound is sent as a string and the upper one as a number, so both JSON forms have
    // to be understood.
    QTest::newRow("sued amounts") << QByteArray(R"({"status":"1","minSueAmount":"10000","maxSueAmount":20000})")
                                  << QStringLiteral("6001(c-1001 c-1003)");
    QTest::newRow("another organisation") << QByteArray(R"({"status":"1","lawyerCoId":"503"})") << QString();
}

void TestStandinReadback::litigationListFilters()
{
    QFETCH(QByteArray, criteria);
    QFETCH(QString, packages);
    // Needed for the "on offer" row: takenPackageIsInProgress() took 6002 out of that list in the
    // earlier world.
    freshWorld();
    QCOMPARE(runTask(listed(Json::parse(criteria.toStdString()))), packages);
}

// Each tab's chips count its own cases; the tab of packages on offer counts
// the cases they hold.
void TestStandinReadback::litigationChips_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("chips");
    // The expected text is the total, a colon, then code=count for each chip. This tab has 26
    // cases in all but no chips, so nothing follows the colon.
    QTest::newRow("on offer") << QStringLiteral("0") << QStringLiteral("26:");
    // The six cases are the four of package 6001 and the two of 6005, each at a different stage,
    // so the six chips of 1 add up to the total.
    QTest::newRow("in progress") << QStringLiteral("1") << QStringLiteral("6: 0=1 411=1 412=1 420=1 421=1 431=1");
    QTest::newRow("completed") << QStringLiteral("2") << QStringLiteral("2: 493=1 494=1");
}

void TestStandinReadback::litigationChips()
{
    QFETCH(QString, tab);
    QFETCH(QString, chips);
    freshWorld();
    const CaseSearchCondition condition = runTask(caseService().getFilterCondition(false, QStringLiteral("501"), tab));
    QStringList parts { QString::number(condition.total) + u':' };
    // A chip without a count prints -1, which cannot be confused with a real count of 0.
    for (const LitigationStatusAndNumber &one : condition.litigationStatusNumbers)
        parts << getLitigationStatusCode(one.status) + u'=' + QString::number(one.count.value_or(-1));
    QCOMPARE(parts.join(u' '), chips);
}

// A reported step waits for review: the case offers nothing and is marked;
// once passed, the case stands at that step and offers the next ones.
void TestStandinReadback::reportedStepIsReviewedThenMovesOn()
{
    // Case c-1101 stands at 411 in a fresh world, and the exact step lists below depend on that
    // start.
    freshWorld();
    const QString caseId = QStringLiteral("c-1101");
    QCOMPARE(stepsOffered(caseId), QStringLiteral("412 491"));
    runTask(litigationService().caseRegister({}, caseId, QStringLiteral("(2026)浙0106民初77号"), QStringLiteral("50"),
        QStringLiteral("t-1"), QStringLiteral("2026-12-14")));

    // While the report waits, the stage must not move: the case is marked, offers no step and is
    // still found under chip 411, not 412.
    CaseInfoDetail info = runTask(caseService().getCaseInfo(caseId));
    QVERIFY(info.isReviewing);
    QCOMPARE(info.caseStage, LitigationStatus::mediateFirst);
    QCOMPARE(stepsOffered(caseId), QString());
    QCOMPARE(runTask(listed(Json::parse(R"({"status":"1","processNumber":{"411":1}})"))), QStringLiteral("6005(c-1101)"));
    // The same report must also reach the reviewing side, listed for organisation 501 with the
    // step it asks for and not the stage the case still has.
    const QList<CaseReviewInfo> waiting
        = runTask(litigationService().getCaseReviewList(false, QStringLiteral("501"), 1, QStringLiteral("0")));
    QVERIFY(std::any_of(waiting.begin(), waiting.end(), [&caseId](const CaseReviewInfo &one) {
        return one.caseId == caseId && one.caseStage == LitigationStatus::register_;
    }));
    // A second report during the wait is refused with the service's message. The lambda returns an
    // empty string only to fit readback::Call; it copies caseId, and refusal() holds the lambda
    // until the call has ended.
    QCOMPARE(runTask(refusal([caseId]() -> QCoro::Task<QString> {
        co_await litigationService().preMediate(caseId, QStringLiteral("诉前调2号"), QStringLiteral("t-1"), QStringLiteral("2026-12-14"));
        co_return QString();
    })), QStringLiteral("该案件有待审核的状态更新，请等待审核结果"));

    runTask(readback::passReviews());
    info = runTask(caseService().getCaseInfo(caseId));
    QVERIFY(!info.isReviewing);
    QCOMPARE(info.caseStage, LitigationStatus::register_);
    QCOMPARE(stepsOffered(caseId), QStringLiteral("420 413 492 493"));
    // Chip 412 now finds c-1101 beside c-1001, which stood there from the start; the list follows
    // the new stage just as the detail does.
    QCOMPARE(runTask(listed(Json::parse(R"({"status":"1","processNumber":{"412":1}})"))),
        QStringLiteral("6001(c-1001) 6005(c-1101)"));
    const QList<CaseLitigationDealTimeLine> steps = runTask(caseService().getTimeline(caseId));
    QVERIFY(!steps.isEmpty());
    // The newest step comes first in the timeline, so the report just passed is the first entry,
    // with the court number it was sent with.
    QCOMPARE(steps.first().status, LitigationStatus::register_);
    QCOMPARE(steps.first().caseReviewStatus, std::optional(CaseReviewStatus::passed));
    QCOMPARE(steps.first().litigationEntity->caseLitigationNo, std::optional(QStringLiteral("(2026)浙0106民初77号")));
}

// The announcement fee's flag names its step: after judgment (吴某's won
// case) or after filing (张某's registered case); once passed, the case
// stands there, offers that step's next ones and the timeline shows the
// announcement under its step's names.
void TestStandinReadback::announcementStandsAtItsStep_data()
{
    QTest::addColumn<QString>("caseId");
    QTest::addColumn<bool>("afterJudgment");
    QTest::addColumn<QString>("offeredBefore");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("offeredAfter");
    // Passing the announcement drops 432 from the offer and adds 498 and 494, while 440 stays.
    QTest::newRow("after judgment, 吴某")
        << "c-1102" << true << "432 440 496" << int(LitigationStatus::judgmentAnnouncement) << "440 498 494";
    // Here 413 and 493 drop out of the offer once the announcement is passed, leaving 420 and 492.
    QTest::newRow("after filing, 张某") << "c-1001" << false << "420 413 492 493"
                                        << int(LitigationStatus::filingAnnouncement) << "420 492";
}

void TestStandinReadback::announcementStandsAtItsStep()
{
    QFETCH(QString, caseId);
    QFETCH(bool, afterJudgment);
    QFETCH(QString, offeredBefore);
    QFETCH(int, stage);
    QFETCH(QString, offeredAfter);
    freshWorld();
    // Confirms the starting point first, so that a change in the demo data shows up here and not
    // as a wrong result after the report.
    QCOMPARE(stepsOffered(caseId), offeredBefore);
    runTask(litigationService().registrationAnnouncementFee(
        {}, caseId, QStringLiteral("2026-12-14"), afterJudgment, QStringLiteral("300"), QStringLiteral("见报")));
    runTask(readback::passReviews());
    const CaseInfoDetail info = runTask(caseService().getCaseInfo(caseId));
    QCOMPARE(int(info.caseStage), stage);
    QCOMPARE(stepsOffered(caseId), offeredAfter);
    const QList<CaseLitigationDealTimeLine> steps = runTask(caseService().getTimeline(caseId));
    QVERIFY(!steps.isEmpty());
    QCOMPARE(int(steps.first().status), stage);
    // Has to come before the dereference below; a failed check leaves the slot.
    QVERIFY(steps.first().litigationEntity);
    const CaseReviewLitigationInfo &shown = *steps.first().litigationEntity;
    // The same remark was sent in both rows. It must appear in the field of the step the flag
    // chose, and the other step's field must stay unset.
    QCOMPARE(
        (afterJudgment ? shown.judgmentAnnounceRemark : shown.announceRemark), std::optional(QStringLiteral("见报")));
    QVERIFY(!(afterJudgment ? shown.announceRemark : shown.judgmentAnnounceRemark));
}

// Run as scripts/run does, the reviewer passes a report by itself.
void TestStandinReadback::reviewerPassesAfterItsDelay()
{
    standin::DemoOptions options;
    // One second is long enough for the next request to see the case under review and short enough
    // for the wait below.
    options.reviewSeconds = 1;
    freshWorld(options);
    const QString caseId = QStringLiteral("c-1003");
    runTask(litigationService().preMediate(caseId, QStringLiteral("诉前调3号"), QStringLiteral("t-1"), QStringLiteral("2026-12-14")));
    QVERIFY(runTask(caseService().getCaseInfo(caseId)).isReviewing);
    // The macro evaluates the expression again and again, so each attempt asks the service anew
    // until the stage changes or 5 seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(runTask(caseService().getCaseInfo(caseId)).caseStage, LitigationStatus::mediateFirst, 5000);
    QCOMPARE(stepsOffered(caseId), QStringLiteral("412 491"));
}

// An organisation's payables, payments and repayments are for its
// administrators: 13900000000 administers none, 13800000000 only the firm.
void TestStandinReadback::refusedWithoutAdministration_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<readback::Call>("call");
    QTest::addColumn<QString>("answer");
    const QString refused = QStringLiteral("暂无权限，请联系机构管理员");
    const QString outsider = QStringLiteral("13900000000");
    const QString lawyer = QStringLiteral("13800000000");
    // Stored as readback::Call and not as bare lambdas, since a row's value must have exactly the
    // column's type. Naming the calls lets the rows pair the same operation with different users.
    const readback::Call payables = [] { return readback::count(withdrawalApplyService().allFindPage(QStringLiteral("1"), 1)); };
    const readback::Call paid = [] { return readback::count(withdrawalApplyService().getByStatusAndPayerCoId(1)); };
    const readback::Call paidTotal = [] { return readback::record(caseService().getIncomeExpensesStatistics()); };
    const readback::Call firmRepayments = [] {
        return readback::count(withdrawalApplyService().getByDebtorName(QStringLiteral("501"), QString(), 1));
    };
    const readback::Call centreRepayments = [] {
        return readback::count(withdrawalApplyService().getByDebtorName(QStringLiteral("502"), QString(), 1));
    };
    const readback::Call firmIncome = [] { return readback::number(expenditureService().getPaymentAmount(QStringLiteral("501"))); };
    QTest::newRow("payables, outsider") << outsider << payables << refused;
    QTest::newRow("payments, outsider") << outsider << paid << refused;
    QTest::newRow("payment total, outsider") << outsider << paidTotal << refused;
    QTest::newRow("repayments, outsider") << outsider << firmRepayments << refused;
    QTest::newRow("firm income, outsider") << outsider << firmIncome << refused;
    QTest::newRow("payables, administrator") << lawyer << payables << QStringLiteral("answered");
    QTest::newRow("repayments, administrator") << lawyer << firmRepayments << QStringLiteral("answered");
    // The same user and operation as the row above, only for organisation 502: being a member
    // there is not enough, so the right is checked per organisation.
    QTest::newRow("repayments, member only") << lawyer << centreRepayments << refused;
}

void TestStandinReadback::refusedWithoutAdministration()
{
    QFETCH(QString, mobile);
    QFETCH(readback::Call, call);
    QFETCH(QString, answer);
    signIn(mobile);
    const QString reply = runTask(refusal(call));
    // Signs the first user back in before comparing, because a failed QCOMPARE leaves the slot at
    // once and would otherwise leave the next slots signed in as the wrong user.
    signIn(QStringLiteral("13800000000"));
    QCOMPARE(reply, answer);
}

// Collects every answer first, restores the first user, and only then compares, so a failure
// cannot carry the second sign-in over to later slots.
void TestStandinReadback::secondUserHasNoMoney()
{
    signIn(QStringLiteral("13900000000"));
    const IncomeExpensesStatistics own = runTask(caseService().getSumByApplierId());
    const qsizetype cards = runTask(bankCardService().bankCardList()).size();
    const qsizetype bills = runTask(expenditureService().getCanCashBills(QStringLiteral("1"))).size();
    const qsizetype ranking = runTask(withdrawalApplyService().getOrganBillRank()).size();
    signIn(QStringLiteral("13800000000"));
    QCOMPARE(own.repaymentAmount, 0.0);
    QCOMPARE(own.applyAmount, 0.0);
    QCOMPARE(own.settle, 0.0);
    QCOMPARE(cards, 0);
    QCOMPARE(bills, 0);
    QCOMPARE(ranking, 0);
}

// A cash-out's sum leaves 待提现 for 待审核.
void TestStandinReadback::cashOutMovesToReview()
{
    // Bill b-1 has to be still open for cash-out, which a fresh world guarantees.
    freshWorld();
    const IncomeExpensesStatistics before = runTask(caseService().getSumByApplierId());
    runTask(withdrawalApplyService().zeriziVerly(QStringLiteral("card-1"), { QStringLiteral("b-1") },
        QStringLiteral("1"), QStringLiteral("501"), QStringLiteral("澄溪演示律师事务所"), std::nullopt, std::nullopt));
    const IncomeExpensesStatistics after = runTask(caseService().getSumByApplierId());
    // Only differences are compared, so the demo totals may change freely as long as b-1 is worth
    // 320. What leaves one sum must arrive in the other.
    QCOMPARE(before.repaymentAmount - after.repaymentAmount, 320.0);
    QCOMPARE(after.applyAmount - before.applyAmount, 320.0);
}

// A bill line's case opens its 案件详情: the case service knows every case a
// bill line names, with the bill's debtor.
void TestStandinReadback::everyBillLineNamesACaseItsDetailShows()
{
    freshWorld();
    // Gathers bill lines from each list that shows them, for both bill types and for the first two
    // pages where a list has pages.
    QList<WithdrawalBillInfo> groups;
    for (const QString &type : { QStringLiteral("1"), QStringLiteral("2") }) {
        groups += runTask(expenditureService().getCanCashBills(type));
        groups += runTask(expenditureService().getPendingReviewCashBills(type));
        for (int page = 1; page <= 2; ++page)
            groups += runTask(withdrawalApplyService().allFindPage(type, page));
    }
    for (int page = 1; page <= 2; ++page) {
        groups += runTask(withdrawalApplyService().getCashLog(page));
        groups += runTask(withdrawalApplyService().getByStatusAndPayerCoId(page));
    }
    QList<ExpenditureBill> lines;
    for (const WithdrawalBillInfo &group : groups)
        lines += group.billList;
    for (int page = 1; page <= 2; ++page)
        lines += runTask(withdrawalApplyService().getOtherCashLog(page, 20)).billList;
    // Without this, empty lists would let the loop over the cases pass without checking anything.
    QVERIFY(lines.size() > 50);
    // Keyed by case, so a case named by many lines is asked for once; the debtor kept is that of
    // its last line.
    QHash<QString, QString> debtors;
    for (const ExpenditureBill &line : lines)
        debtors.insert(line.caseId, line.debtorName);
    for (auto it = debtors.cbegin(); it != debtors.cend(); ++it) {
        const QString caseId = it.key();
        // Goes through refusal() first, so an unknown case is reported with its id and the
        // service's message. That helper drops the value, hence the second request below for the
        // debtor's name.
        const QString answer = runTask(refusal([caseId]() -> QCoro::Task<QString> {
            const CaseInfoDetail info = co_await caseService().getCaseInfo(caseId);
            co_return info.debtorName.value_or(QString());
        }));
        QVERIFY2(answer == QStringLiteral("answered"), qPrintable(caseId + u' ' + answer));
        const CaseInfoDetail info = runTask(caseService().getCaseInfo(caseId));
        QCOMPARE(info.debtorName.value_or(QString()), it.value());
    }
}

// 成员人数 counts the members: one more once an application is accepted,
// one fewer once a member is removed.
void TestStandinReadback::headCountFollowsTheMembers()
{
    freshWorld();
    const QString firm = QStringLiteral("501");
    // Reads the head count from two places, the organisation's own record and the address list,
    // and joins them as "4/4". A firm missing from the list leaves -1 and shows as "4/-1".
    const auto counted = [&firm] {
        const Company company = runTask(addressService().getCompanyInfo(firm));
        qint64 listed = -1;
        for (const AddressListItem &item : runTask(addressService().getAddressListData(1))) {
            if (item.companyId == firm)
                listed = item.company.totalPeople;
        }
        return QStringLiteral("%1/%2").arg(company.totalPeople).arg(listed);
    };
    QCOMPARE(counted(), QStringLiteral("4/4"));
    // The second argument decides the application: "1" accepts it, "2" below refuses it and comes
    // with a reason.
    runTask(addressService().handleApply(QStringLiteral("ja-1"), QStringLiteral("1"), QString()));
    QCOMPARE(counted(), QStringLiteral("5/5"));
    // A refused application adds no one.
    runTask(addressService().handleApply(QStringLiteral("ja-2"), QStringLiteral("2"), QStringLiteral("不符合")));
    QCOMPARE(counted(), QStringLiteral("5/5"));
    QList<AddressListItem> items = runTask(addressService().getAddressListData(1));
    // Resigning takes the membership's id, not the person's, so it is looked up by firm and name.
    // It can only be found after the acceptance above.
    QString leaving;
    for (const AddressListItem &item : items) {
        for (const Emp &one : item.empList) {
            if (item.companyId == firm && one.employeeName == QStringLiteral("吴新"))
                leaving = one.ecId;
        }
    }
    QVERIFY(!leaving.isEmpty());
    // The returned value is dropped on purpose; the head count is what shows the effect.
    static_cast<void>(runTask(addressService().applyResign(leaving)));
    QCOMPARE(counted(), QStringLiteral("4/4"));
}

// The user is a member of both demo organisations, once in each: leaving one
// leaves the other as it was.
void TestStandinReadback::leavingOneOrganisationKeepsTheOther_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("kept");
    QTest::newRow("the mediation centre") << QStringLiteral("502") << QStringLiteral("501");
    QTest::newRow("the law firm") << QStringLiteral("501") << QStringLiteral("502");
}

void TestStandinReadback::leavingOneOrganisationKeepsTheOther()
{
    QFETCH(QString, left);
    QFETCH(QString, kept);
    freshWorld();
    // The user's membership in each organisation, by organisation id.
    const auto memberships = [] {
        // Maps organisation id to the signed-in user's ecId, picking the user out of each member
        // list by the stored mobile number.
        QHash<QString, QString> ecIds;
        for (const AddressListItem &item : runTask(addressService().getAddressListData(1))) {
            for (const Emp &one : item.empList) {
                if (one.mobile == SpHelper::getUserMobile())
                    ecIds.insert(item.companyId.value_or(QString()), one.ecId);
            }
        }
        return ecIds;
    };
    const QHash<QString, QString> before = memberships();
    // Both memberships must exist before one is given up, otherwise the checks below would prove
    // nothing.
    QCOMPARE(before.size(), 2);
    static_cast<void>(runTask(addressService().applyResign(before.value(left))));
    const QHash<QString, QString> after = memberships();
    QCOMPARE(after.keys(), QList<QString>({ kept }));
    // The same id as before shows that the remaining membership was left alone, not removed and
    // made again.
    QCOMPARE(after.value(kept), before.value(kept));
}

void TestStandinReadback::versionCheckOffersUpdateWhenSwitchedOn()
{
    // The offer depends on this option, so the slot needs a world of its own that is built with
    // it.
    standin::DemoOptions options;
    options.offerUpdate = true;
    freshWorld(options);
    const AppRemoteVersionInfo answer = runTask(
        appVersionService().checkAppVersion(QStringLiteral("3"), QStringLiteral("com.chengxi.lawyer"), QStringLiteral("1")));
    QVERIFY(answer.offersUpdate());
    QVERIFY(!answer.content.isEmpty());
}

namespace {

// "answered", or a refusal by HTTP status with the envelope's message
// ("401 <message>").
QCoro::Task<QString> statusOf(readback::Call call)
{
    // Unlike refusal(), this reads the HTTP status and the raw body, because an expired sign-in is
    // refused with a status of its own. Errors of another kind, such as a failed connection, are
    // rethrown and fail the slot.
    try {
        co_await call();
        co_return QStringLiteral("answered");
    } catch (const HttpError &failure) {
        if (failure.kind() != HttpError::Kind::badResponse)
            throw;
        const ResponseData envelope = ResponseData::fromJson(Json::parse(failure.body().toStdString()));
        co_return QString::number(failure.statusCode()) + u' ' + envelope.message.value_or(QStringLiteral("no message"));
    }
}

} // namespace

// Once the stand-in ends the sign-ins, every area answers the token it gave
// with the service's 401, which signs the client out; the next sign-in works.
void TestStandinReadback::expiredSignInIsRefusedUntilTheNext_data()
{
    QTest::addColumn<readback::Call>("call");
    // Wrapped in readback::Call explicitly, as the column accepts only that type. The rows take
    // one call from each of several service areas, since each has to check the token.
    QTest::newRow("profile") << readback::Call([] { return readback::record(userService().getUserInfo()); });
    QTest::newRow("organisations")
        << readback::Call([] { return readback::count(addressService().getMyCompanyData()); });
    QTest::newRow("cases") << readback::Call([] { return listed(Json::parse(R"({"status":"1"})")); });
    QTest::newRow("income") << readback::Call([] { return readback::record(caseService().getSumByApplierId()); });
}

void TestStandinReadback::expiredSignInIsRefusedUntilTheNext()
{
    QFETCH(readback::Call, call);
    freshWorld();
    // The other slots' fresh worlds know the first token.
    const auto restore = qScopeGuard([this] {
        freshWorld();
        signIn(QStringLiteral("13800000000"));
    });
    // Shows that the token works before the sign-ins end, so the 401 below can only come from
    // expiring them.
    QCOMPARE(runTask(statusOf(call)), QStringLiteral("answered"));
    runTask(readback::expireSessions());
    QCOMPARE(runTask(statusOf(call)), QStringLiteral("401 登录已过期，请重新登录"));
    // Signing in again without a new world proves that the expiry ends the old tokens and does not
    // lock the user out.
    signIn(QStringLiteral("13800000000"));
    QCOMPARE(runTask(statusOf(call)), QStringLiteral("answered"));
}

} // namespace tst_standin_readback

CHENGXI_TEST(tst_standin_readback::TestStandinReadback);
#include "tst_standin_readback.moc"
