/*
 * Drives the register page as a user reaches it, by opening the sign-in page and clicking through,
 * with a fake service answering the requests. Each test starts signed out, on an empty form whose
 * image code has loaded. The tests cover the order of the input checks, the SMS code, the
 * registration that also signs the user in, and the organisation picker, which is a page of its
 * own that hands an id back to the form. Both pages fetch an image code on opening, so the count
 * of that path is 2 before a test begins.
 */
#include "sign_in_test_support.h"
#include "support/row_buttons.h"
#include "support/test_main.h"

#include "ui/pages/addressList/organ_search_page.h"
#include "ui/pages/addressList/view_model/search_organization_model.h"
#include "ui/pages/login/my_text_field.h"
#include "ui/pages/login/register_page.h"
#include "ui/pages/login/view_model/login_model.h"
#include "ui/pages/root/tab_page.h"
#include "ui/widgets/my_button.h"
#include "view_model/app_models.h"
#include "view_model/user_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace tst_register_page {

using namespace signintest;

namespace {

const QString kOpenSearchPath = QStringLiteral("/open-api/companyInfo/searchInfoPageByConditionWithOutLogin");

// One page of search results in the shape the picker reads. The two ids differ, so a test can tell
// which row was chosen.
Json organisations()
{
    Json first = Json::object();
    first["id"] = "20001";
    first["companyName"] = "临江律师事务所";
    first["businessType"] = "2";
    Json second = Json::object();
    second["id"] = "20002";
    second["companyName"] = "临江调解中心";
    second["businessType"] = "1";
    Json content = Json::array();
    content.push_back(first);
    content.push_back(second);
    Json data = Json::object();
    data["content"] = content;
    return data;
}

} // namespace

class TestRegisterPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void missingInputsAreNamedInOrder_data();
    void missingInputsAreNamedInOrder();
    void smsCodeForRegistrationIsRequestedWithItsFlag();
    void registrationSignsInAndReachesTheRootTabPage();
    void organisationPickerFillsTheChosenId();
    void closingThePickerLeavesTheIdAsItWas();
    void hintsArePale();

private:
    // Null while the sign-in page, the picker or the tab page is on top. The tests use this to
    // wait until the form is back.
    RegisterPage *page() const { return qobject_cast<RegisterPage *>(m_navigator->currentPage()); }
    void fill(const QString &name, const QString &phone, const QString &image, const QString &sms);

    testsupport::FakeService m_service;
    FakeIdentity m_identity;
    QTemporaryDir m_dir;
    AppModels *m_models = nullptr;
    UserModel *m_userModel = nullptr;
    // Declared last, so that it is destroyed before the service and the identity its pages depend
    // on.
    std::unique_ptr<Navigator> m_navigator;
};

void TestRegisterPage::initTestCase()
{
    m_service.installAsBaseUrl();
    keepOverlayMessages();
    Navigator::setTransitionDuration(0);
    // Keeps only the address, so the member has to outlive the pages.
    PlatformUtils::setIdentity(&m_identity);
    MyToast::installAsToastSink();
    openStore(m_dir);
    m_models = new AppModels(this);
    m_userModel = m_models->userModel();
}

void TestRegisterPage::cleanupTestCase()
{
    LoadingOverlay::configure(LoadingOverlay::Style());
}

void TestRegisterPage::init()
{
    m_service.reset();
    // Nobody is signed in while registering.
    testsupport::runTask(m_userModel->clearUser());
    // Serves both pages, so the form also ends up with Xy7k and img-5.
    m_service.replyData("POST", kImgCodePath, imageCode(QStringLiteral("Xy7k"), QStringLiteral("img-5")));
    m_navigator = showNavigator(QStringLiteral("login"));
    // Waiting for the sign-in page's own fetch before leaving it keeps the next count exact: 1
    // here, 2 once the form is open.
    QTRY_COMPARE(m_service.countOf(kImgCodePath), 1);
    // The sign-in page leads here.
    QTest::mouseClick(m_navigator->findChild<MyButton *>(QStringLiteral("register")), Qt::LeftButton);
    QTRY_VERIFY(page());
    QTRY_COMPARE(m_service.countOf(kImgCodePath), 2);
    // The SMS button compares the typed image code with the loaded one, so the tests must not
    // start before it has arrived.
    QTRY_VERIFY(page()->model()->imageBytes().has_value());
}

void TestRegisterPage::cleanup()
{
    // The overlay is shared, so a message left open would show up in the next test.
    LoadingOverlay::dismiss();
    closeNavigator(m_navigator);
}

void TestRegisterPage::fill(const QString &name, const QString &phone, const QString &image, const QString &sms)
{
    typeText(page()->nameField()->lineEdit(), name);
    typeText(page()->phoneField()->lineEdit(), phone);
    typeText(page()->imageCodeField()->lineEdit(), image);
    typeText(page()->smsCodeField()->lineEdit(), sms);
}

void TestRegisterPage::missingInputsAreNamedInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("sms");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << ""
                             << "请输入真实姓名！";
    // A name made only of blanks counts as missing, although everything after it is filled in.
    QTest::newRow("name of blanks") << "  "
                                    << "13900000000"
                                    << "Xy7k"
                                    << "123456"
                                    << "请输入真实姓名！";
    QTest::newRow("no phone") << "王律师"
                              << ""
                              << "Xy7k"
                              << "123456"
                              << "请输入手机号！";
    QTest::newRow("no image code") << "王律师"
                                   << "13900000000"
                                   << ""
                                   << "123456"
                                   << "请输入图形验证码！";
    QTest::newRow("no sms code") << "王律师"
                                 << "13900000000"
                                 << "Xy7k"
                                 << ""
                                 << "请输入手机验证码！";
    // With all inputs present, the agreement is the last thing checked.
    QTest::newRow("agreement not accepted") << "王律师"
                                            << "13900000000"
                                            << "Xy7k"
                                            << "123456"
                                            << "请阅读并同意协议！";
}

void TestRegisterPage::missingInputsAreNamedInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, image);
    QFETCH(QString, sms);
    QFETCH(QString, message);
    fill(name, phone, image, sms);
    // The agreement is accepted in none of the rows, so even the fully filled one must stop here
    // without a request.
    QTest::mouseClick(page()->registerButton(), Qt::LeftButton);
    QCOMPARE(overlayText(), message);
    QCOMPARE(int(LoadingOverlay::current()->kind()), int(LoadingOverlay::Kind::info));
    QCOMPARE(m_service.countOf(kRegisterPath), 0);
}

void TestRegisterPage::smsCodeForRegistrationIsRequestedWithItsFlag()
{
    m_service.replyData("POST", kSmsPath, idData(QStringLiteral("sms-r")));
    // xY7K matches Xy7k, because case is ignored here too. The SMS code stays empty, as it is not
    // needed to ask for one.
    fill(QStringLiteral("王律师"), QStringLiteral("13900000000"), QStringLiteral("xY7K"), QString());
    QTest::mouseClick(page()->smsCodeField()->smsCodeButton(), Qt::LeftButton);
    QTRY_COMPARE(page()->model()->codeId(), QStringLiteral("sms-r"));
    QCOMPARE(m_service.last().query,
        (Query { { "mobile", QStringLiteral("13900000000") }, { "flag", QStringLiteral("register") } }));
}

void TestRegisterPage::registrationSignsInAndReachesTheRootTabPage()
{
    m_service.replyData("POST", kSmsPath, idData(QStringLiteral("sms-r")));
    m_service.replyData("POST", kRegisterPath, userData(QStringLiteral("13900000000")));
    QStringList unanswered;
    // Runs before unanswered is destroyed, also when a check fails and the function returns early.
    const auto noFallback = qScopeGuard([this] { m_service.setFallback({}); });
    // The tab page sends requests of its own as soon as it opens, so their answers have to be
    // ready before the register click.
    answerRootFirstLoads(m_service, QStringLiteral("13900000000"), unanswered);
    // A name longer than 10 characters cannot be typed; emoji are dropped.
    fill(QStringLiteral("王律师😀一二三四五六七八九"), QStringLiteral("139000000001"), QStringLiteral("Xy7k"),
        QStringLiteral("246810"));
    // The emoji does not use up the limit: 3 characters plus the next 7 make 10, and the last two
    // are cut.
    QCOMPARE(page()->nameField()->text(), QStringLiteral("王律师一二三四五六七"));
    // Twelve digits were typed and the twelfth is dropped.
    QCOMPARE(page()->phoneField()->text(), QStringLiteral("13900000000"));
    QTest::mouseClick(page()->smsCodeField()->smsCodeButton(), Qt::LeftButton);
    QTRY_COMPARE(page()->model()->codeId(), QStringLiteral("sms-r"));
    QTest::mouseClick(page()->agreeRadio(), Qt::LeftButton);
    QVERIFY(page()->agreeRadio()->isChecked());
    // It stays chosen.
    QTest::mouseClick(page()->agreeRadio(), Qt::LeftButton);
    QVERIFY(page()->agreeRadio()->isChecked());

    QTest::mouseClick(page()->registerButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<TabPage *>(m_navigator->currentPage()));
    // The tab page takes the place of both the form and the sign-in page under it, so neither can
    // be returned to.
    QCOMPARE(m_navigator->depth(), 1);
    QCOMPARE(overlayText(), QStringLiteral("注册成功"));
    // The tab page has begun its own loads by now, so the last request overall may be a different
    // one.
    const auto request = m_service.lastTo(kRegisterPath);
    QVERIFY(request.body.isEmpty());
    // The name is sent as the field kept it, without the emoji and the cut characters. With no
    // organisation chosen, companyId is still sent, as an empty string.
    QCOMPARE(request.query,
        (Query {
            { "employeeName", QStringLiteral("王律师一二三四五六七") },
            { "mobile", QStringLiteral("13900000000") },
            { "codeId", QStringLiteral("sms-r") },
            { "code", QStringLiteral("246810") },
            { "imgCodeId", QStringLiteral("img-5") },
            { "imgCode", QStringLiteral("Xy7k") },
            { "companyId", QString() },
            { "brand", QStringLiteral("LAW-PC") },
            { "model", QStringLiteral("LAW-PC-MODEL") },
            { "devicePlatform", QStringLiteral("windows") },
            { "deviceId", kDeviceId },
        }));
    QCOMPARE(StorageManager::getString(QStringLiteral("kLoginName")), QStringLiteral("13900000000"));
    // Registering is enough to be signed in; no sign-in request is made by the test.
    QVERIFY(m_userModel->isLogin());
    // Once the root page's first loads have ended, the message still stands.
    QVERIFY(testsupport::loadsSettled());
    QVERIFY2(unanswered.isEmpty(), qPrintable(unanswered.join(u' ')));
    QCOMPARE(overlayText(), QStringLiteral("注册成功"));
}

void TestRegisterPage::organisationPickerFillsTheChosenId()
{
    m_service.replyData("POST", kOpenSearchPath, organisations());
    QTest::mouseClick(page()->organIdField()->searchOrganLink(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<OrganSearchPage *>(m_navigator->currentPage()));
    // Fetched only after the wait, when the cast is known to succeed. The pointer must not be used
    // after a choice, because the picker then leaves the navigator.
    auto *picker = qobject_cast<OrganSearchPage *>(m_navigator->currentPage());
    // Opening sends nothing and shows "无查询结果".
    QTRY_VERIFY(!picker->model()->isBusy());
    QCOMPARE(m_service.countOf(kOpenSearchPath), 0);
    typeText(picker->searchField(), QStringLiteral("临江"));
    // Typing alone is not relied on to search; Return sends the request.
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    QTRY_COMPARE(picker->rows()->model()->rowCount(), 2);
    const auto request = m_service.last();
    QCOMPARE(request.path, kOpenSearchPath);
    // Compared as text, so names, nesting and value types must all match: pages count from 1, and
    // the business type is a string, not a number.
    QCOMPARE(QString::fromStdString(request.json().dump()),
        QStringLiteral(
            R"({"pageNumber":1,"pageSize":20,"searchExample":{"clientBusinessType":"1","companyCondition":"临江"}})"));
    // A click near the row's right end, through the window.
    QListView *rows = picker->rows();
    // Index 1 is the second row, the organisation with id 20002. The point lies 5 pixels inside
    // the row's right and top edges, so the whole width of a row has to react, not just its text.
    QVERIFY(testsupport::click(rows->viewport(), [rows] {
        const QRect row = rows->visualRect(rows->model()->index(1, 0));
        return QPoint(row.right() - 5, row.top() + 5);
    }));
    // The choice closes the picker, which page() shows by no longer being null.
    QTRY_VERIFY(page());
    QTRY_COMPARE(page()->organIdField()->text(), QStringLiteral("20002"));
}

void TestRegisterPage::closingThePickerLeavesTheIdAsItWas()
{
    // Typed by hand beforehand, so the last check can tell an untouched field from one that was
    // cleared.
    typeText(page()->organIdField()->lineEdit(), QStringLiteral("123"));
    QTest::mouseClick(page()->organIdField()->searchOrganLink(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<OrganSearchPage *>(m_navigator->currentPage()));
    auto *picker = qobject_cast<OrganSearchPage *>(m_navigator->currentPage());
    QVERIFY(picker->closeButton());
    QTest::mouseClick(picker->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(page());
    QCOMPARE(page()->organIdField()->text(), QStringLiteral("123"));
}

void TestRegisterPage::hintsArePale()
{
    // Pushed, the page opens with the keys in its first field past 返回, the
    // name; its text cursor is no hint.
    QCOMPARE(QApplication::focusWidget(), page()->nameField()->lineEdit());
    // Moves the focus off the name field, since its text cursor could be darker than the hint.
    m_navigator->window()->setFocus(Qt::OtherFocusReason);
    for (MyTextField *field : { page()->nameField(), page()->phoneField(), page()->imageCodeField(),
             page()->smsCodeField(), page()->organIdField() }) {
        // Typed text hides the hint, so an empty field is a precondition of the pixel check.
        QVERIFY(field->lineEdit()->text().isEmpty());
        const QColor darkest = darkestHintPixel(field->lineEdit());
        // The message names the hint and the colour found, which tells the five fields apart when
        // one fails.
        QVERIFY2(closeColour(darkest, paleHintOverWhite()),
            qPrintable(field->lineEdit()->placeholderText() + u' ' + darkest.name()));
    }
}

} // namespace tst_register_page

// The moc output is included after the class, because Q_OBJECT is used in a .cpp file.
CHENGXI_TEST(tst_register_page::TestRegisterPage);
#include "tst_register_page.moc"
