/*
 * Drives the splash page inside a real navigator, with a fake service and a throwaway store, and
 * checks where it leads. The outcome depends on two stored things: the agreement flag and the
 * signed-in user. Each test puts these in place before showNavigator(), because the splash acts on
 * them as soon as it shows, then waits for the sheet, the sign-in page or the tab page. The store,
 * the models and the exit handler are set up once and shared, so init() has to bring the flag, the
 * user and the recorded exits back to empty.
 */
#include "sign_in_test_support.h"
#include "support/test_main.h"

#include "manager/key_value_store.h"
#include "manager/sp_helper.h"
#include "ui/dialog/user_agree_dialog.h"
#include "ui/pages/login/login_page.h"
#include "ui/pages/login/splash_page.h"
#include "ui/pages/root/tab_page.h"
#include "ui/widgets/my_button.h"
#include "view_model/app_models.h"
#include "view_model/user_model.h"

#include <QTest>

namespace tst_splash_page {

using namespace signintest;

class TestSplashPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusingTheAgreementEndsTheProcess();
    void acceptingStoresTheFlagAndOpensSignIn();
    void agreedWithoutStoredUserOpensSignIn();
    void storedUserIsSignedInAgain();
    void failedAutomaticSignInOpensSignIn();

private:
    void storeUser();

    testsupport::FakeService m_service;
    FakeIdentity m_identity;
    QTemporaryDir m_dir;
    AppModels *m_models = nullptr;
    UserModel *m_userModel = nullptr;
    std::unique_ptr<Navigator> m_navigator;
    // Codes passed to the splash's exit handler, in order; an empty list means that no exit was
    // asked for.
    QList<int> m_exits;
};

void TestSplashPage::initTestCase()
{
    m_service.installAsBaseUrl();
    Navigator::setTransitionDuration(0);
    PlatformUtils::setIdentity(&m_identity);
    MyToast::installAsToastSink();
    openStore(m_dir);
    m_models = new AppModels(this);
    m_userModel = m_models->userModel();
    // Recording the code in place of quitting keeps the test process alive, so a test can go on to
    // look at the page after an exit.
    SplashPage::setExitHandler([this](int code) { m_exits << code; });
}

void TestSplashPage::init()
{
    m_service.reset();
    m_service.replyData("POST", kImgCodePath, imageCode(QStringLiteral("aB3d"), QStringLiteral("img-1")));
    m_exits.clear();
    testsupport::runTask(m_userModel->clearUser());
    // The store outlives each test, so a flag left by an earlier one would keep the agreement
    // sheet from showing.
    keyValueStore().remove(QStringLiteral("kUserAgree"));
}

void TestSplashPage::cleanup()
{
    closeNavigator(m_navigator);
}

// The agreement sheet on show over the splash, if any.
static UserAgreeDialog *agreementSheet(QWidget *window)
{
    return window->findChild<UserAgreeDialog *>();
}

// Puts both conditions for automatic sign-in in place: the flag, without which the sheet would
// come first, and a user whose mobile number goes into the request.
void TestSplashPage::storeUser()
{
    testsupport::runTask(SpHelper::setUserAgree());
    UserInfo user = UserInfo::fromJson(userData(QStringLiteral("13700000000")));
    testsupport::runTask(m_userModel->saveUser(user));
}

void TestSplashPage::refusingTheAgreementEndsTheProcess()
{
    m_navigator = showNavigator(QStringLiteral("splash"));
    QTRY_VERIFY(agreementSheet(m_navigator.get()));
    QVERIFY(m_exits.isEmpty());
    QTest::mouseClick(agreementSheet(m_navigator.get())->refuseButton(), Qt::LeftButton);
    // The list must hold a single 0; a second exit would make it { 0, 0 } and fail.
    QTRY_COMPARE(m_exits, QList<int> { 0 });
    QVERIFY(!SpHelper::getUserAgree());
    QVERIFY(qobject_cast<SplashPage *>(m_navigator->currentPage()));
}

void TestSplashPage::acceptingStoresTheFlagAndOpensSignIn()
{
    // Even with a stored user, someone who has just agreed signs in.
    UserInfo user = UserInfo::fromJson(userData(QStringLiteral("13700000000")));
    testsupport::runTask(m_userModel->saveUser(user));
    m_navigator = showNavigator(QStringLiteral("splash"));
    QTRY_VERIFY(agreementSheet(m_navigator.get()));
    QTest::mouseClick(agreementSheet(m_navigator.get())->agreeButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<LoginPage *>(m_navigator->currentPage()));
    // A depth of 1 means that sign-in took the splash's place; pushed on top of it, the depth
    // would be 2.
    QCOMPARE(m_navigator->depth(), 1);
    QVERIFY(SpHelper::getUserAgree());
    QVERIFY(m_exits.isEmpty());
    QCOMPARE(m_service.countOf(kFastLoginPath), 0);
}

void TestSplashPage::agreedWithoutStoredUserOpensSignIn()
{
    testsupport::runTask(SpHelper::setUserAgree());
    m_navigator = showNavigator(QStringLiteral("splash"));
    QTRY_VERIFY(qobject_cast<LoginPage *>(m_navigator->currentPage()));
    QCOMPARE(m_navigator->depth(), 1);
    QCOMPARE(m_service.countOf(kFastLoginPath), 0);
}

void TestSplashPage::storedUserIsSignedInAgain()
{
    storeUser();
    m_service.replyData("GET", kFastLoginPath, userData(QStringLiteral("13700000000")));
    m_navigator = showNavigator(QStringLiteral("splash"));
    QTRY_VERIFY(qobject_cast<TabPage *>(m_navigator->currentPage()));
    QCOMPARE(m_navigator->depth(), 1);
    // The organisations are asked for at once (首页 asks again as it shows,
    // which a busy machine may bring before this looks).
    QTRY_VERIFY(m_service.countOf(kMyCompaniesPath) >= 1);
    QCOMPARE(m_service.countOf(kFastLoginPath), 1);
    const auto request = m_service.lastTo(kFastLoginPath);
    // The mobile number comes from the stored user, the device id from the fake identity.
    QCOMPARE(request.query, (Query { { "mobile", QStringLiteral("13700000000") }, { "deviceId", kDeviceId } }));
}

void TestSplashPage::failedAutomaticSignInOpensSignIn()
{
    storeUser();
    m_service.replyEnvelope("GET", kFastLoginPath, 500, QStringLiteral("设备已失效"), Json());
    m_navigator = showNavigator(QStringLiteral("splash"));
    QTRY_VERIFY(qobject_cast<LoginPage *>(m_navigator->currentPage()));
    QCOMPARE(m_navigator->depth(), 1);
    // The organisations are asked for after a successful sign-in, so a refused one must leave this
    // count at zero.
    QCOMPARE(m_service.countOf(kMyCompaniesPath), 0);
    // No message: the sign-in page is the answer.
    QVERIFY(toasts(m_navigator.get()).isEmpty());
}

} // namespace tst_splash_page

CHENGXI_TEST(tst_splash_page::TestSplashPage);
#include "tst_splash_page.moc"
