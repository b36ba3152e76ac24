/*
 * Drives the sign-in page in a real navigator window with simulated mouse and key events, while a
 * fake service answers its requests from canned replies. The hooks shared by the tests are
 * installed once; each test then gets a freshly opened page whose first image code has already
 * arrived, and closes it afterwards. A test registers the replies it needs, fills the three
 * fields, clicks, and checks both what the user sees and which requests went out. Replies have to
 * be registered before the click that triggers the request. Opening the page has already used one
 * image code request, so later counts of that path start from 1.
 */
#include "sign_in_test_support.h"
#include "support/manual_ticker.h"
#include "support/test_main.h"

#include "ui/access/keyboard_focus.h"
#include "ui/pages/login/login_button.h"
#include "ui/pages/login/login_page.h"
#include "ui/pages/login/my_text_field.h"
#include "ui/pages/login/sign_in_layout.h"
#include "ui/pages/login/view_model/login_model.h"
#include "ui/pages/root/tab_page.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_image_widget.h"
#include "ui/widgets/net_image_widget.h"
#include "view_model/app_models.h"
#include "view_model/user_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>
#include <algorithm>

namespace tst_login_page {

using namespace signintest;

namespace {

using testsupport::ManualTicker;

} // namespace

// One object runs all the tests, so the service, the store and the models live on from test to
// test, while the navigator and its page are rebuilt for each.
class TestLoginPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void imageCodeIsFetchedWhenThePageIsReady();
    void emptyInputsAreNamedInOrder_data();
    void emptyInputsAreNamedInOrder();
    void smsCodeNeedsPhoneAndTheRightImageCode_data();
    void smsCodeNeedsPhoneAndTheRightImageCode();
    void smsCountdownRunsSixtySeconds();
    void failedSmsRequestStartsNoCountdown();
    void refusedSignInShowsTheServerMessage();
    void thirdFailureFetchesANewImageCode();
    void failedImageCodeFetchKeepsTheCount();
    void eachTapOnTheImageCodeFetchesOne();
    void signInReachesTheRootTabPage();
    void signInWithTheKeyboardAlone();
    void layoutFollowsTheWindowShape();
    void hintsArePale();

private:
    // Looked up on each call, because the navigator can change its current page. The cast gives
    // null as soon as another page is on top, so nothing may be called through page() once sign-in
    // has reached the tab page.
    LoginPage *page() const { return qobject_cast<LoginPage *>(m_navigator->currentPage()); }
    void fill(const QString &phone, const QString &image, const QString &sms);
    void clickLogin();

    testsupport::FakeService m_service;
    // PlatformUtils is handed the address of this member, so it has to stay alive as long as pages
    // can send requests.
    FakeIdentity m_identity;
    QTemporaryDir m_dir;
    AppModels *m_models = nullptr;
    // Borrowed from m_models, which has to exist first.
    UserModel *m_userModel = nullptr;
    // Declared last and therefore destroyed first, so a window left open by an aborted run goes
    // before the service and the identity do.
    std::unique_ptr<Navigator> m_navigator;
};

void TestLoginPage::initTestCase()
{
    // Comes before the models and pages are created, so that their requests go to the fake
    // service.
    m_service.installAsBaseUrl();
    keepOverlayMessages();
    // With no transition time, a page change need not wait for an animation.
    Navigator::setTransitionDuration(0);
    PlatformUtils::setIdentity(&m_identity);
    MyToast::installAsToastSink();
    openStore(m_dir);
    m_models = new AppModels(this);
    m_userModel = m_models->userModel();
    // A ManualTicker moves on only when a test calls fire(), so a countdown of sixty seconds costs
    // no real time and cannot tick between two checks.
    MyTextField::setTickerFactory([] { return std::make_unique<ManualTicker>(); });
}

void TestLoginPage::cleanupTestCase()
{
    // The overlay's configuration is static and would outlast this class, so a default style is
    // put back at the end.
    LoadingOverlay::configure(LoadingOverlay::Style());
}

void TestLoginPage::init()
{
    // Drops the requests recorded by the previous test; without this the exact counts below would
    // not hold.
    m_service.reset();
    // Has to be in place before the page opens, because the page asks for its image code without
    // any tap. The tests rely on this answer, aB3d, and this id, img-1.
    m_service.replyData("POST", kImgCodePath, imageCode(QStringLiteral("aB3d"), QStringLiteral("img-1")));
    m_navigator = showNavigator(QStringLiteral("login"));
    // A failed check in init makes Qt Test skip the test function, so no test runs with a null
    // page().
    QVERIFY(page());
    QTRY_COMPARE(m_service.countOf(kImgCodePath), 1);
    // The count shows only that the request arrived. The picture shows that the reply has been
    // taken in, and only then can a typed image code be compared with the answer.
    QTRY_VERIFY(page()->model()->imageBytes().has_value());
}

void TestLoginPage::cleanup()
{
    // A message still showing would be read by overlayText() in the next test.
    LoadingOverlay::dismiss();
    closeNavigator(m_navigator);
}

void TestLoginPage::fill(const QString &phone, const QString &image, const QString &sms)
{
    // The keys are added to whatever a field already holds, so the exact text is only sure on a
    // fresh page. An empty argument types nothing and leaves that field untouched.
    QTest::keyClicks(page()->phoneField()->lineEdit(), phone);
    QTest::keyClicks(page()->imageCodeField()->lineEdit(), image);
    QTest::keyClicks(page()->smsCodeField()->lineEdit(), sms);
}

void TestLoginPage::clickLogin()
{
    // Checks made by the page itself have finished when this returns, but a server reply comes
    // later. Callers compare local messages at once and wait with QTRY for anything that depends
    // on a reply.
    QTest::mouseClick(page()->loginButton(), Qt::LeftButton);
}

void TestLoginPage::imageCodeIsFetchedWhenThePageIsReady()
{
    // No test step has sent anything yet, so the last request is the one made on opening.
    const auto request = m_service.last();
    QCOMPARE(request.method, QByteArray("POST"));
    QVERIFY(request.body.isEmpty());
    QCOMPARE(page()->model()->imgCodeId(), QStringLiteral("img-1"));
    QVERIFY(page()->imageCodeField()->imageCodeBox()->isVisible());
    // The answer is never offered to the user or to screen readers.
    QVERIFY(!page()->imageCodeField()->imageCodeBox()->accessibleName().contains(QStringLiteral("aB3d")));
}

void TestLoginPage::emptyInputsAreNamedInOrder_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("sms");
    QTest::addColumn<QString>("message");
    // With all three inputs missing only one message appears, the one for the phone, which is
    // first in the order phone, image code, SMS code.
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "请输入手机号！";
    QTest::newRow("phone only") << "13800000000"
                                << ""
                                << ""
                                << "请输入图形验证码！";
    // Three blanks count as no image code, and the SMS code that was typed does not change which
    // input is named.
    QTest::newRow("image code of blanks") << "13800000000"
                                          << "   "
                                          << "123456"
                                          << "请输入图形验证码！";
    QTest::newRow("sms missing") << "13800000000"
                                 << "aB3d"
                                 << ""
                                 << "请输入手机验证码！";
    // The two later inputs are filled, so this row shows that the phone is still checked.
    QTest::newRow("phone missing, rest typed") << ""
                                               << "aB3d"
                                               << "123456"
                                               << "请输入手机号！";
}

void TestLoginPage::emptyInputsAreNamedInOrder()
{
    QFETCH(QString, phone);
    QFETCH(QString, image);
    QFETCH(QString, sms);
    QFETCH(QString, message);
    fill(phone, image, sms);
    clickLogin();
    // Compared without waiting, because the page finds the missing input during the click itself.
    QCOMPARE(overlayText(), message);
    // The enum values are cast to int so that a failure can print them.
    QCOMPARE(int(LoadingOverlay::current()->kind()), int(LoadingOverlay::Kind::info));
    QCOMPARE(m_service.countOf(kLoginPath), 0);
}

void TestLoginPage::smsCodeNeedsPhoneAndTheRightImageCode_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("sent");
    QTest::newRow("no phone") << ""
                              << "aB3d"
                              << "请输入手机号！" << false;
    // Only the last character differs from aB3d, so a comparison of length or of the first
    // characters would let it through.
    QTest::newRow("wrong image code") << "13800000000"
                                      << "aB3x"
                                      << "请输入正确的图形验证码！" << false;
    // Here an empty image code is reported as a wrong one; the sign-in button has a separate
    // message for it.
    QTest::newRow("empty image code") << "13800000000"
                                      << ""
                                      << "请输入正确的图形验证码！" << false;
    // The toast column stays empty, because AB3D matches aB3d without regard to case and the
    // request is sent.
    QTest::newRow("other letter case") << "13800000000"
                                       << "AB3D"
                                       << "" << true;
}

void TestLoginPage::smsCodeNeedsPhoneAndTheRightImageCode()
{
    QFETCH(QString, phone);
    QFETCH(QString, image);
    QFETCH(QString, toast);
    QFETCH(bool, sent);
    // Registered for the refused rows as well, so there a count of 0 comes from the page holding
    // the request back and not from a missing reply.
    m_service.replyData("POST", kSmsPath, idData(QStringLiteral("sms-7")));
    fill(phone, image, QString());
    MyTextField *sms = page()->smsCodeField();
    QTest::mouseClick(sms->smsCodeButton(), Qt::LeftButton);
    if (!sent) {
        QCOMPARE(toasts(m_navigator.get()), QStringList { toast });
        QCOMPARE(m_service.countOf(kSmsPath), 0);
        // A refusal starts neither a request nor a countdown, so the user can correct the input
        // and tap again at once.
        QVERIFY(sms->canSendCode());
        QCOMPARE(sms->smsCodeButton()->text(), QStringLiteral("获取验证码"));
        return;
    }
    // The model takes the id from the reply, so seeing it means that the whole exchange is over.
    QTRY_COMPARE(page()->model()->codeId(), QStringLiteral("sms-7"));
    const auto request = m_service.last();
    QCOMPARE(request.path, kSmsPath);
    // Comparing the whole query also fails on an extra parameter. The flag tells this request from
    // the one the register page sends to the same path.
    QCOMPARE(
        request.query, (Query { { "mobile", QStringLiteral("13800000000") }, { "flag", QStringLiteral("login") } }));
    QVERIFY(toasts(m_navigator.get()).isEmpty());
}

void TestLoginPage::smsCountdownRunsSixtySeconds()
{
    // The reply is built by hand for its delay: 200 ms keep the request running long enough for
    // the second tap to fall inside it.
    testsupport::CannedReply slow;
    slow.body = testsupport::FakeService::envelope(idData(QStringLiteral("sms-1")));
    slow.delayMs = 200;
    m_service.reply("POST", kSmsPath, slow);
    fill(QStringLiteral("13800000000"), QStringLiteral("ab3d"), QString());
    MyTextField *sms = page()->smsCodeField();
    QTest::mouseClick(sms->smsCodeButton(), Qt::LeftButton);
    QVERIFY(sms->isSending());
    // A second tap while the request runs sends nothing more.
    QTest::mouseClick(sms->smsCodeButton(), Qt::LeftButton);
    QTRY_VERIFY(!sms->isSending());
    QCOMPARE(m_service.countOf(kSmsPath), 1);
    // The count starts at 60 when the reply arrives, before any tick.
    QCOMPARE(sms->smsCodeButton()->text(), QStringLiteral("获取验证码（60 s）"));
    QVERIFY(!sms->smsCodeButton()->isEnabled());
    QVERIFY(ManualTicker::last);
    // 59 ticks take the count from 60 to 1, the last value that is shown.
    for (int i = 0; i < 59; ++i)
        ManualTicker::last->fire();
    QCOMPARE(sms->smsCodeButton()->text(), QStringLiteral("获取验证码（1 s）"));
    QVERIFY(!sms->smsCodeButton()->isEnabled());
    // The sixtieth tick ends the countdown: the label loses its number and the button works again.
    ManualTicker::last->fire();
    QCOMPARE(sms->smsCodeButton()->text(), QStringLiteral("获取验证码"));
    QVERIFY(sms->smsCodeButton()->isEnabled());
}

void TestLoginPage::failedSmsRequestStartsNoCountdown()
{
    // The message in this envelope is what the toast has to show, word for word.
    m_service.replyEnvelope("POST", kSmsPath, 500, QStringLiteral("发送过于频繁"), Json());
    fill(QStringLiteral("13800000000"), QStringLiteral("aB3d"), QString());
    MyTextField *sms = page()->smsCodeField();
    QTest::mouseClick(sms->smsCodeButton(), Qt::LeftButton);
    QTRY_COMPARE(toasts(m_navigator.get()), QStringList { QStringLiteral("发送过于频繁") });
    // Without a countdown the user can ask again straight away.
    QVERIFY(sms->canSendCode());
    QCOMPARE(sms->smsCodeButton()->text(), QStringLiteral("获取验证码"));
}

void TestLoginPage::refusedSignInShowsTheServerMessage()
{
    m_service.replyData("POST", kSmsPath, idData(QStringLiteral("sms-9")));
    m_service.replyEnvelope("POST", kLoginPath, 500, QStringLiteral("验证码错误"), Json());
    fill(QStringLiteral("13800000000"), QStringLiteral(" aB3d"), QStringLiteral("654321"));
    QTest::mouseClick(page()->smsCodeField()->smsCodeButton(), Qt::LeftButton);
    // " aB3d" is not the answer: the image code is checked as typed.
    QCOMPARE(m_service.countOf(kSmsPath), 0);
    // The toast about the wrong image code has to go, because the list compared after the sign-in
    // must hold the server's message alone.
    clearToasts(m_navigator.get());
    // Only the image code is typed again; the phone and the SMS code keep what fill() entered.
    page()->imageCodeField()->lineEdit()->clear();
    QTest::keyClicks(page()->imageCodeField()->lineEdit(), QStringLiteral("aB3d"));
    QTest::mouseClick(page()->smsCodeField()->smsCodeButton(), Qt::LeftButton);
    // The sign-in request carries this id, so clicking earlier would send it without sms-9.
    QTRY_COMPARE(page()->model()->codeId(), QStringLiteral("sms-9"));

    clickLogin();
    QTRY_COMPARE(toasts(m_navigator.get()), QStringList { QStringLiteral("验证码错误") });
    const auto request = m_service.last();
    QCOMPARE(request.path, kLoginPath);
    QVERIFY(request.body.isEmpty());
    // codeId comes from the SMS reply and imgCodeId from the image code loaded in init, so this
    // also checks that the model carries both ids over from earlier replies.
    QCOMPARE(request.query,
        (Query {
            { "mobile", QStringLiteral("13800000000") },
            { "codeId", QStringLiteral("sms-9") },
            { "code", QStringLiteral("654321") },
            { "imgCodeId", QStringLiteral("img-1") },
            { "imgCode", QStringLiteral("aB3d") },
            { "brand", QStringLiteral("LAW-PC") },
            { "model", QStringLiteral("LAW-PC-MODEL") },
            { "devicePlatform", QStringLiteral("windows") },
            { "deviceId", kDeviceId },
        }));
    QVERIFY(page()->model()->isError());
    QCOMPARE(page()->model()->errorTimes(), 1);
    // A refusal keeps the typed phone number and leaves the user on the same page.
    QCOMPARE(page()->phoneField()->text(), QStringLiteral("13800000000"));
    QCOMPARE(m_navigator->depth(), 1);
}

void TestLoginPage::thirdFailureFetchesANewImageCode()
{
    // No SMS code is requested in this test: three filled fields are enough for the page to send
    // the sign-in.
    m_service.replyEnvelope("POST", kLoginPath, 500, QStringLiteral("验证码错误"), Json());
    fill(QStringLiteral("13800000000"), QStringLiteral("aB3d"), QStringLiteral("654321"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        clickLogin();
        QTRY_COMPARE(m_service.countOf(kLoginPath), attempt);
        // Waiting for the failure count, and not just for the request, makes sure that the refusal
        // has been handled before the next click.
        QTRY_COMPARE(page()->model()->errorTimes(), attempt);
    }
    // Two failures fetch nothing; the single request is still the one from init.
    QCOMPARE(m_service.countOf(kImgCodePath), 1);
    // Replaces the reply set in init. It must be there before the third click, since that failure
    // fetches the new image code by itself.
    m_service.replyData("POST", kImgCodePath, imageCode(QStringLiteral("zz99"), QStringLiteral("img-2")));
    clickLogin();
    QTRY_COMPARE(m_service.countOf(kImgCodePath), 2);
    QTRY_COMPARE(page()->model()->imgCodeId(), QStringLiteral("img-2"));
    // The new image code starts a new count, so three more failures would be needed for the next
    // fetch.
    QCOMPARE(page()->model()->errorTimes(), 0);
    QVERIFY(page()->model()->matchesImgCode(QStringLiteral("ZZ99")));
}

void TestLoginPage::failedImageCodeFetchKeepsTheCount()
{
    m_service.replyEnvelope("POST", kLoginPath, 500, QStringLiteral("验证码错误"), Json());
    // The page already holds img-1 from init, so only the fetches from here on fail.
    m_service.replyEnvelope("POST", kImgCodePath, 500, QStringLiteral("图形验证码获取失败"), Json());
    fill(QStringLiteral("13800000000"), QStringLiteral("aB3d"), QStringLiteral("654321"));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        clickLogin();
        QTRY_COMPARE(m_service.countOf(kLoginPath), attempt);
        // The next click has to wait until the model is idle again.
        QTRY_VERIFY(!page()->model()->isBusy());
    }
    // One request from init plus one after the third failure make 2.
    QTRY_COMPARE(m_service.countOf(kImgCodePath), 2);
    // The refused sign-ins leave toasts of their own, so the list is searched and not compared as
    // a whole.
    QTRY_VERIFY(toasts(m_navigator.get()).contains(QStringLiteral("图形验证码获取失败")));
    // Only a fetch that succeeds sets the count back, so it stays at 3 here.
    QCOMPARE(page()->model()->errorTimes(), 3);
    // The old image code stays on show.
    QCOMPARE(page()->model()->imgCodeId(), QStringLiteral("img-1"));
    m_service.replyData("POST", kImgCodePath, imageCode(QStringLiteral("q1w2"), QStringLiteral("img-3")));
    // The fourth failure finds the count already past the limit and fetches again, so a failed
    // fetch is retried on the next refusal. That makes 1 + 1 + 1 = 3 requests, and this time the
    // count returns to 0.
    clickLogin();
    QTRY_COMPARE(page()->model()->imgCodeId(), QStringLiteral("img-3"));
    QCOMPARE(m_service.countOf(kImgCodePath), 3);
    QCOMPARE(page()->model()->errorTimes(), 0);
}

void TestLoginPage::eachTapOnTheImageCodeFetchesOne()
{
    m_service.replyData("POST", kImgCodePath, imageCode(QStringLiteral("k9k9"), QStringLiteral("img-9")));
    // The second tap comes without waiting for the first reply. Both must send: 1 from init plus 2
    // taps make 3, so this box is not blocked while a request runs, unlike the SMS button.
    QTest::mouseClick(page()->imageCodeField()->imageCodeBox(), Qt::LeftButton);
    QTest::mouseClick(page()->imageCodeField()->imageCodeBox(), Qt::LeftButton);
    QTRY_COMPARE(m_service.countOf(kImgCodePath), 3);
    QTRY_COMPARE(page()->model()->imgCodeId(), QStringLiteral("img-9"));
    // A refresh by tapping does not reset the failure count.
    QCOMPARE(page()->model()->errorTimes(), 0);
}

void TestLoginPage::signInReachesTheRootTabPage()
{
    m_service.replyData("POST", kSmsPath, idData(QStringLiteral("sms-1")));
    m_service.replyData("POST", kLoginPath, userData(QStringLiteral("13800000000")));
    QStringList unanswered;
    // Locals are destroyed in reverse order, so the fallback is cleared while unanswered still
    // exists, even when a failed check leaves the function early.
    const auto noFallback = qScopeGuard([this] { m_service.setFallback({}); });
    answerRootFirstLoads(m_service, QStringLiteral("13800000000"), unanswered);
    fill(QStringLiteral("13800000000"), QStringLiteral("AB3D"), QStringLiteral("111111"));
    QTest::mouseClick(page()->smsCodeField()->smsCodeButton(), Qt::LeftButton);
    QTRY_COMPARE(page()->model()->codeId(), QStringLiteral("sms-1"));
    clickLogin();
    // From here on page() is null; the checks go through the navigator and the user model.
    QTRY_VERIFY(qobject_cast<TabPage *>(m_navigator->currentPage()));
    // A depth of 1 means that the tab page has replaced the sign-in page, so there is no going
    // back to it.
    QCOMPARE(m_navigator->depth(), 1);
    QCOMPARE(overlayText(), QStringLiteral("登录成功"));
    QCOMPARE(int(LoadingOverlay::current()->kind()), int(LoadingOverlay::Kind::success));
    // The organisations are preloaded (the tabs then ask again).
    QTRY_VERIFY(m_service.countOf(kMyCompaniesPath) >= 1);
    QTRY_COMPARE(StorageManager::getString(QStringLiteral("kLoginName")), QStringLiteral("13800000000"));
    QVERIFY(m_userModel->isLogin());
    // The user has no picture: the avatars show the default one without
    // asking the file service for a file with no id.
    QTRY_VERIFY(m_navigator->findChild<MyImageWidget *>(QStringLiteral("avatar")));
    // std::all_of is true for an empty range, so the list must also be non-empty; otherwise this
    // would hold before any picture widget exists.
    const auto settled = [this] {
        const QList<NetImageWidget *> pictures = m_navigator->findChildren<NetImageWidget *>();
        return !pictures.isEmpty() && std::all_of(pictures.begin(), pictures.end(), [](NetImageWidget *picture) {
            return picture->state() != NetImageWidget::State::loading;
        });
    };
    QTRY_VERIFY(settled());
    // A preview path that ends in its slash is one with no id after it.
    for (const auto &request : m_service.requests())
        QVERIFY2(!request.path.endsWith(QStringLiteral("/file/preview/")), qPrintable(request.path));
    QVERIFY(testsupport::loadsSettled());
    QVERIFY2(unanswered.isEmpty(), qPrintable(unanswered.join(u' ')));
    // Checked a second time after the first loads, which could have replaced or closed the
    // message.
    QCOMPARE(overlayText(), QStringLiteral("登录成功"));
}

void TestLoginPage::signInWithTheKeyboardAlone()
{
    KeyboardFocus::install();
    m_service.replyData("POST", kSmsPath, idData(QStringLiteral("sms-1")));
    m_service.replyData("POST", kLoginPath, userData(QStringLiteral("13800000000")));
    m_navigator->activateWindow();
    // QApplication::focusWidget() is null while none of the application's windows is active, so
    // the focus checks depend on this.
    QVERIFY(QTest::qWaitForWindowActive(m_navigator.get()));
    // Keys sent to the window go to whichever widget has the focus, as real ones do, so a wrong
    // tab order shows up in the checks.
    QWindow *window = m_navigator->windowHandle();
    // The Tab reason makes this focus count as one set from the keyboard.
    page()->phoneField()->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13800000000"));
    // Tab follows the eye: image code, its picture, then the SMS code and its button.
    QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page()->imageCodeField()->lineEdit());
    QCOMPARE(KeyboardFocus::ringedWidget(), page()->imageCodeField()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("aB3d"));
    QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("imageCodeBox"));
    QCOMPARE(KeyboardFocus::ringedWidget(), QApplication::focusWidget());
    QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page()->smsCodeField()->lineEdit());
    QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page()->smsCodeField()->smsCodeButton());
    QCOMPARE(KeyboardFocus::ringedWidget(), page()->smsCodeField()->smsCodeButton());
    // Return on the focused button has to act like a click on it.
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_COMPARE(page()->model()->codeId(), QStringLiteral("sms-1"));
    // The code is on its way: its field takes the focus from the button.
    QTRY_COMPARE(QApplication::focusWidget(), page()->smsCodeField()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("111111"));
    // Enter in the last field signs in, as the button would.
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_COMPARE(m_service.countOf(kLoginPath), 1);
    QTRY_VERIFY(qobject_cast<TabPage *>(m_navigator->currentPage()));
}

void TestLoginPage::layoutFollowsTheWindowShape()
{
    // The desktop window is wider than tall: two columns.
    QTRY_VERIFY(!page()->signInLayout()->vertical());
    QCOMPARE(page()->loginButton()->width(), 420);
    // 400 by 800 is taller than wide and gives one column; 1334 by 750 is wider than tall and
    // gives two again. The checks wait, because the layout may follow the resize only after
    // further events.
    m_navigator->resize(400, 800);
    QTRY_VERIFY(page()->signInLayout()->vertical());
    m_navigator->resize(1334, 750);
    QTRY_VERIFY(!page()->signInLayout()->vertical());
}

void TestLoginPage::hintsArePale()
{
    // The page opens with the keys in the phone field; its text cursor is no hint.
    QTRY_VERIFY(!page()->signInLayout()->vertical());
    QCOMPARE(QApplication::focusWidget(), page()->phoneField()->lineEdit());
    // Takes the focus out of the field, so that a dark text cursor cannot be mistaken for the
    // darkest pixel of the hint.
    m_navigator->window()->setFocus(Qt::OtherFocusReason);
    for (MyTextField *field : { page()->phoneField(), page()->imageCodeField(), page()->smsCodeField() }) {
        // A placeholder is drawn only while the field is empty, so any text would spoil the
        // measurement.
        QVERIFY(field->lineEdit()->text().isEmpty());
        // The smoothed edges of letters blend into the white ground, so the darkest pixel comes
        // closest to the hint's own colour.
        const QColor darkest = darkestHintPixel(field->lineEdit());
        QVERIFY2(closeColour(darkest, paleHintOverWhite()),
            qPrintable(field->lineEdit()->placeholderText() + u' ' + darkest.name()));
    }
}

} // namespace tst_login_page

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
CHENGXI_TEST(tst_login_page::TestLoginPage);
#include "tst_login_page.moc"
