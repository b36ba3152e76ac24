/*
 * Tests the qualification pages: the status page, the identity card step and the certificate step
 * that follows it. Files are chosen through a replaced dialog runner that takes paths from a
 * queue, so a test fills nextPicks before it calls a choose method. Uploads go to a fake service
 * whose file ids must turn up again in the final certification request. Some tests build a page
 * alone to look at its checks, while one walks through both steps in panels until the status page
 * opens. Checks answer through the overlay text, which needs the root window from showRoot().
 */
#include "mine_test_support.h"
#include "support/test_main.h"

#include "ui/pages/mine/auth_qualification_id_card_page.h"
#include "ui/pages/mine/auth_qualification_page.h"
#include "ui/pages/mine/auth_qualification_status_page.h"
#include "ui/pages/mine/view_model/auth_qualification_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/util/k_file_picker.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "util/event_bus.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace tst_auth_qualification {

using namespace minetest;
using testsupport::runTask;

namespace {

// Paths still to be picked, oldest first. It lives outside the test class because the dialog
// runner is a plain function without access to a test object.
QStringList nextPicks;

// Stands in for the file dialog and ignores its arguments. Each call uses up one path, even where
// several could be chosen; with the queue empty it answers with no file.
QCoro::Task<QStringList> pickNext(QString, bool)
{
    QStringList answer;
    if (!nextPicks.isEmpty())
        answer << nextPicks.takeFirst();
    co_return answer;
}

// A file the shrinker passes on unchanged (not a JPEG or PNG name).
QString photo(const QTemporaryDir &dir, const QString &name)
{
    // The name is written into the file's bytes as well, so it can be found in an upload's body
    // and shows the order of the files.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("photo bytes of " + name.toUtf8());
    return path;
}

Json fileRecord(const QString &id)
{
    return Json { { "id", id.toStdString() }, { "fileName", "x" } };
}

// Gives an empty string when the page has no such button, which lets the table of statuses
// describe a missing button as an empty text.
QString buttonText(QWidget *page)
{
    auto *button = page->findChild<MyButton *>(QStringLiteral("reauth"));
    return button ? button->options().text : QString();
}

} // namespace

class TestAuthQualification : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
        KFilePicker::setDialogRunner(pickNext);
    }
    void init()
    {
        m_service.reset();
        // Picks left over from a test that stopped early would otherwise be handed to the next
        // one.
        nextPicks.clear();
        m_session.open();
    }
    void cleanup() { m_session.close(); }

    void statusPagePerStatus_data();
    void statusPagePerStatus();
    void failedStatusLoadRetries();
    void identityCardChecksFrontFirst();
    void identityCardsUploadFrontFirstAndReachStepTwo();
    void certificateChecksInOrder_data();
    void certificateChecksInOrder();
    void certificateWithoutIdsSendsNullsOnce();

private:
    testsupport::FakeService m_service;
    Session m_session;
    QTemporaryDir m_photos;
};

void TestAuthQualification::statusPagePerStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::newRow("none") << ""
                          << ""
                          << "未认证"
                          << "重新认证";
    // While the review is pending no button is offered, hence the empty text.
    QTest::newRow("waiting") << "1"
                             << ""
                             << "等待审核"
                             << "";
    // A reason is shown with an accepted status too, not just with a refusal.
    QTest::newRow("accepted with a reason") << "2"
                                            << "资料已更新"
                                            << "认证成功"
                                            << "变更认证";
    QTest::newRow("refused") << "3"
                             << "证号不符"
                             << "认证失败"
                             << "重新认证";
    // A code outside 1 to 3 is shown just like no status at all.
    QTest::newRow("unknown code") << "4"
                                  << ""
                                  << "未认证"
                                  << "重新认证";
}

void TestAuthQualification::statusPagePerStatus()
{
    QFETCH(QString, status);
    QFETCH(QString, reason);
    QFETCH(QString, label);
    QFETCH(QString, button);
    Json record { { "status", status.toStdString() }, { "lawyerCoName", "澄溪律所" },
        { "authorTime", "2020-05-06 00:00:00" } };
    // Without a reason the key is left out altogether, so these rows also cover a record that
    // lacks the field.
    if (!reason.isEmpty())
        record["refuseReason"] = reason.toStdString();
    m_service.replyData("GET", kCertificationPath, record);
    AuthQualificationStatusPage page;
    page.resize(500, 800);
    page.show();
    QLabel *shown = nullptr;
    // The assignment sits inside the macro because the page builds its label after the reply; each
    // try searches anew and keeps what it finds.
    QTRY_VERIFY((shown = page.findChild<QLabel *>(QStringLiteral("authStatus"))) != nullptr);
    QCOMPARE(shown->text(), label);
    QCOMPARE(buttonText(&page), button);
    auto *reasonText = page.findChild<QLabel *>(QStringLiteral("reason"));
    QCOMPARE(reasonText ? reasonText->text() : QString(), reason);
    QStringList values;
    // Cells are told apart by position, so the indexes below depend on the order in which the page
    // creates them. QStringList::value() gives an empty string for a missing index, which fails
    // the comparison and does not crash.
    for (QLabel *value : page.findChildren<QLabel *>(QStringLiteral("cellValue")))
        values << value->text();
    QCOMPARE(values.value(2), QStringLiteral("澄溪律所"));
    // Only the date part is shown: 2020-05-06 00:00:00 becomes 2020-05-06.
    QCOMPARE(values.value(6), QStringLiteral("2020-05-06"));
}

void TestAuthQualification::failedStatusLoadRetries()
{
    m_service.replyEnvelope("GET", kCertificationPath, 500, QStringLiteral("认证服务异常"), nullptr);
    AuthQualificationStatusPage page;
    page.show();
    ViewStateErrorWidget *error = nullptr;
    QTRY_VERIFY((error = page.findChild<ViewStateErrorWidget *>()) != nullptr);
    // The good reply has to be in place before the click, since the retry sends its request from
    // there.
    m_service.replyData("GET", kCertificationPath, Json { { "status", "1" } });
    error->findChild<QAbstractButton *>()->click();
    QTRY_VERIFY(page.findChild<QLabel *>(QStringLiteral("authStatus")) != nullptr);
    QCOMPARE(m_service.countOf(kCertificationPath), 2);
}

void TestAuthQualification::identityCardChecksFrontFirst()
{
    m_session.showRoot();
    AuthQualificationIdCardPage page;
    page.nextButton()->click();
    QCOMPARE(signintest::overlayText(), QStringLiteral("请上传身份证正面照"));
    // With just the back chosen, the message must still ask for the front, as it did with nothing
    // chosen.
    nextPicks << photo(m_photos, QStringLiteral("back.bmp"));
    runTask(page.chooseIdCard(false));
    page.nextButton()->click();
    QCOMPARE(signintest::overlayText(), QStringLiteral("请上传身份证正面照"));
    nextPicks << photo(m_photos, QStringLiteral("front.bmp"));
    runTask(page.chooseIdCard(true));
    QCOMPARE(page.idCard(true)->text(), QStringLiteral("上传身份证正面照片，已选择"));
    QCOMPARE(m_service.countOf(kMultiUploadPath), 0);
}

void TestAuthQualification::identityCardsUploadFrontFirstAndReachStepTwo()
{
    Navigator *root = m_session.showRoot();
    // The ids come back in the order of the upload, and step two relies on it: the first becomes
    // the front's, the second the back's.
    m_service.replyData("POST", kMultiUploadPath,
        Json::array({ fileRecord(QStringLiteral("f-front")), fileRecord(QStringLiteral("f-back")) }));
    m_service.replyData("POST", kUploadPath, fileRecord(QStringLiteral("f-book")));
    m_service.replyData("POST", kAddCertificationPath, Json { { "status", "1" } });
    m_service.replyData("GET", kCertificationPath, Json { { "status", "1" } });
    auto *step1 = new AuthQualificationIdCardPage;
    // The task is kept while the panels are in use and awaited at the end of the test, so it does
    // not run on into cleanup().
    auto opening = MinePanels::open(root, step1, QStringLiteral("资质认证"), 2.6);
    // The queue is emptied in order: first.bmp goes to the front, second.bmp to the back.
    nextPicks << photo(m_photos, QStringLiteral("first.bmp")) << photo(m_photos, QStringLiteral("second.bmp"));
    runTask(step1->chooseIdCard(true));
    runTask(step1->chooseIdCard(false));
    step1->nextButton()->click();
    AuthQualificationPage *step2 = nullptr;
    QTRY_VERIFY((step2 = root->findChild<AuthQualificationPage *>()) != nullptr);
    const QByteArray upload = m_service.lastTo(kMultiUploadPath).body;
    QVERIFY(upload.indexOf("first.bmp") >= 0);
    // Compares the places of the two names in the raw body: the front has to be sent first for the
    // returned ids to fit.
    QVERIFY(upload.indexOf("first.bmp") < upload.indexOf("second.bmp"));
    QTRY_VERIFY(root->findChild<AuthQualificationIdCardPage *>() == nullptr);

    bool announced = false;
    QObject listener;
    EventBus::instance().addListener(
        QStringLiteral("userInfo"), &listener, [&announced](const std::optional<QString> &) { announced = true; });
    nextPicks << photo(m_photos, QStringLiteral("book.bmp"));
    runTask(step2->chooseAuthBook());
    // The two blanks are on purpose: a field of spaces counts as filled and is sent as typed, as
    // the expected request below shows.
    const QStringList texts = { QStringLiteral("  "), QStringLiteral("专职"), QStringLiteral("13301"),
        QStringLiteral("司法厅"), QStringLiteral("2020-05-06") };
    for (int i = 0; i < 5; ++i)
        step2->field(i)->setText(texts.at(i));
    step2->submitButton()->click();
    QTRY_VERIFY(root->findChild<AuthQualificationStatusPage *>() != nullptr);
    // Submitting also has to announce userInfo on the event bus, so that listeners elsewhere learn
    // of the change.
    QVERIFY(announced);
    QCOMPARE(QString::fromStdString(m_service.lastTo(kAddCertificationPath).json().dump()),
        QStringLiteral(R"({"lawyerCoName":"  ","type":"专职","certificateId":"13301","authorName":"司法厅",)"
                       R"("authorTime":"2020-05-06","cardImageFrontUrl":"f-front","cardImageAfterUrl":"f-back",)"
                       R"("certificationImageUrl":"f-book"})"));
    runTask(std::move(opening));
}

void TestAuthQualification::certificateChecksInOrder_data()
{
    QTest::addColumn<bool>("photo");
    QTest::addColumn<int>("filled");
    QTest::addColumn<QString>("message");
    // All five fields are filled here, yet the photo is asked for: it is checked before the texts.
    // In the other rows the message names the first empty field, so with 2 filled it is the third
    // one.
    QTest::newRow("nothing") << false << 5 << "请上传执业资格证书";
    QTest::newRow("photo only") << true << 0 << "请输入执业机构";
    QTest::newRow("two fields") << true << 2 << "请输入执业证号";
    QTest::newRow("all but the date") << true << 4 << "请选择发证日期";
}

void TestAuthQualification::certificateChecksInOrder()
{
    QFETCH(bool, photo);
    QFETCH(int, filled);
    QFETCH(QString, message);
    m_session.showRoot();
    AuthQualificationPage page;
    if (photo) {
        // The qualified name is needed because the local flag photo hides the function of that
        // name.
        nextPicks << tst_auth_qualification::photo(m_photos, QStringLiteral("book.bmp"));
        runTask(page.chooseAuthBook());
    }
    for (int i = 0; i < filled; ++i)
        page.field(i)->setText(QStringLiteral("值"));
    QVERIFY(!page.verifyParams());
    QCOMPARE(signintest::overlayText(), message);
    // At most 50 characters.
    page.field(0)->clear();
    // Typing is used because setText() is not how a person reaches the limit: of 51 keys the last
    // one must be dropped.
    QTest::keyClicks(page.field(0), QString(51, QLatin1Char('x')));
    QCOMPARE(page.field(0)->text().size(), 50);
    QCOMPARE(m_service.countOf(kUploadPath), 0);
}

void TestAuthQualification::certificateWithoutIdsSendsNullsOnce()
{
    m_session.showRoot();
    testsupport::CannedReply slow;
    slow.body = testsupport::FakeService::envelope(fileRecord(QStringLiteral("f-book")));
    // The delay keeps the first submission waiting for its upload while the second one is made.
    slow.delayMs = 300;
    m_service.reply("POST", kUploadPath, slow);
    m_service.replyData("POST", kAddCertificationPath, Json { { "status", "1" } });
    AuthQualificationPage page;
    nextPicks << photo(m_photos, QStringLiteral("book.bmp"));
    runTask(page.chooseAuthBook());
    for (int i = 0; i < 5; ++i)
        page.field(i)->setText(QStringLiteral("值"));
    // A QCoro task starts running when it is called, so the first is already under way when the
    // second begins. The second must end without sending anything, which the counts of 1 below
    // confirm.
    auto first = page.submit();
    auto second = page.submit();
    runTask(std::move(second));
    runTask(std::move(first));
    QCOMPARE(m_service.countOf(kUploadPath), 1);
    QCOMPARE(m_service.countOf(kAddCertificationPath), 1);
    const Json sent = m_service.lastTo(kAddCertificationPath).json();
    // The page was opened without step one, so there are no card ids. The keys must still be sent,
    // with null as their value, and not be left out.
    QVERIFY(sent["cardImageFrontUrl"].is_null());
    QVERIFY(sent["cardImageAfterUrl"].is_null());
}

} // namespace tst_auth_qualification

CHENGXI_TEST(tst_auth_qualification::TestAuthQualification);
#include "tst_auth_qualification.moc"
