/*
 * Walks through changing the login phone number, where step one proves the old number and step two
 * submits the new one. Requesting a code returns an id, which the page keeps and sends back as
 * `msgId` together with the typed code; a submit without that id is refused before any request.
 * Each step has to fetch its own id. The fake service accepts all three calls by default, so a
 * refusal seen here comes from the pages, and the request counts show that nothing was sent.
 */
#include "mine_test_support.h"
#include "support/test_main.h"

#include "manager/sp_helper.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "ui/pages/mine/update_phone_verify_new_page.h"
#include "ui/pages/mine/update_phone_verify_old_page.h"
#include "ui/pages/mine/view_model/update_phone_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/sms_code_btn.h"

#include <QLineEdit>

namespace tst_update_phone {

using namespace minetest;
using testsupport::runTask;

namespace {
const QString kCodePath = QStringLiteral("/user-service/employeeAppI/getVCode");
const QString kCheckPath = QStringLiteral("/user-service/employeeI/checkCode");
const QString kMobilePath = QStringLiteral("/user-service/employeeI/updateMobile");
} // namespace

class TestUpdatePhone : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
        KSocket::Timings quiet;
        // An hour outlasts the run, so nothing the socket puts off by this pause happens during a
        // case.
        quiet.pause = std::chrono::hours(1);
        kSocket().setTimings(quiet);
    }
    void init()
    {
        m_service.reset();
        // This id must turn up again as `msgId` in the bodies compared below.
        m_service.replyData("POST", kCodePath, Json { { "id", "sms-7" } });
        // Null data in a successful reply is enough: neither call has to return anything for the
        // page to go on.
        m_service.replyData("POST", kCheckPath, nullptr);
        m_service.replyData("POST", kMobilePath, nullptr);
        m_session.open();
    }
    void cleanup() { m_session.close(); }

    // Goes through the refusals of step one on a single page, from an empty code to a code nobody
    // requested, then a wrong number and an empty one. No request leaves the page in any of them.
    void stepOneChecksInOrder()
    {
        m_session.showRoot();
        UpdatePhoneVerifyOldPage page;
        QCOMPARE(page.form().phone->text(), QStringLiteral("13800000000"));
        // Read-only stops typing but not `setText()`, which is how a different number and an empty
        // one are put in further down.
        QVERIFY(page.form().phone->isReadOnly());
        page.form().submit->click();
        QCOMPARE(signintest::overlayText(), QStringLiteral("请输入验证码"));
        // A code typed before any code was requested: no request.
        page.form().code->setText(QStringLiteral("123456"));
        // Run to its end rather than clicked, so the count of 0 below is not merely read too
        // early.
        runTask(page.submit());
        QTRY_VERIFY(signintest::toasts(m_session.root.get()).contains(QStringLiteral("验证码错误")));
        QCOMPARE(m_service.countOf(kCheckPath), 0);
        // Another number than the signed-in one.
        page.form().phone->setText(QStringLiteral("13900000000"));
        QVERIFY(!runTask(page.sendSmsCode()));
        QCOMPARE(signintest::overlayText(), QStringLiteral("手机号与原手机号不一致"));
        // A refused request must not start the countdown, or the person would have to wait for a
        // code that was never sent.
        QCOMPARE(page.form().sms->secondsLeft(), 0);
        page.form().phone->clear();
        QVERIFY(!runTask(page.sendSmsCode()));
        QCOMPARE(signintest::overlayText(), QStringLiteral("请输入手机号"));
        QCOMPARE(m_service.countOf(kCodePath), 0);
    }

    // Step one's success opens step two, which must start without the id that step one used.
    void stepOneCodeLeadsToStepTwoWithItsOwnModel()
    {
        Navigator *root = m_session.showRoot();
        auto *step1 = new UpdatePhoneVerifyOldPage;
        // The task is held while step one is filled in, and run to its end only after step two has
        // appeared.
        auto opening = MinePanels::open(root, step1, QStringLiteral("修改登录手机号"), 2.6);
        QVERIFY(runTask(step1->sendSmsCode()));
        QCOMPARE(m_service.lastTo(kCodePath).rawQuery, QByteArray("mobile=13800000000&flag=1"));
        step1->form().code->setText(QStringLiteral("246810"));
        step1->form().submit->click();
        UpdatePhoneVerifyNewPage *step2 = nullptr;
        // The assignment sits inside the condition so that each retry searches again and the
        // pointer is set once the page exists.
        QTRY_VERIFY((step2 = root->findChild<UpdatePhoneVerifyNewPage *>()) != nullptr);
        // Compared as dumped text, which fixes the order of the fields as well as their values.
        QCOMPARE(QString::fromStdString(m_service.lastTo(kCheckPath).json().dump()),
            QStringLiteral(R"({"msgId":"sms-7","msgCode":"246810"})"));
        runTask(std::move(opening));
        // Were step one's `sms-7` carried over, the submit below would pass with a code sent to
        // the old number. With no id it ends in the error toast and no update request.
        QVERIFY(!step2->model()->msgId());
        step2->form().phone->setText(QStringLiteral("13900000000"));
        step2->form().code->setText(QStringLiteral("111111"));
        runTask(step2->submit());
        QCOMPARE(m_service.countOf(kMobilePath), 0);
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("验证码错误")));
    }

    void successSignsOut()
    {
        // The root page shown here asks for the person's companies; an empty list is enough for
        // this case.
        m_service.replyData("GET", kMyCompaniesPath, Json::array());
        auto navigator = signintest::showNavigator(QStringLiteral("/"));
        auto *tabs = qobject_cast<TabPage *>(navigator->currentPage());
        QVERIFY(tabs);
        auto *step2 = new UpdatePhoneVerifyNewPage;
        // Tabs count from 0, so 4 is the fifth one.
        auto opening = MinePanels::open(tabs->navigator(4), step2, QStringLiteral("输入新的手机号"), 2.6);
        step2->form().phone->setText(QStringLiteral("13900000000"));
        // The button counts down only after its request was accepted.
        step2->form().sms->click();
        // Also makes sure that the code's id has arrived before the submit below needs it.
        QTRY_VERIFY(step2->form().sms->secondsLeft() > 0);
        QCOMPARE(m_service.countOf(kCodePath), 1);
        step2->form().code->setText(QStringLiteral("654321"));
        step2->form().submit->click();
        // The login page must replace the whole root page, not just open inside the tab that held
        // the panel.
        QTRY_COMPARE(navigator->currentPage()->objectName(), QStringLiteral("LoginPage"));
        QCOMPARE(QString::fromStdString(m_service.lastTo(kMobilePath).json().dump()),
            QStringLiteral(R"({"mobile":"13900000000","msgId":"sms-7","msgCode":"654321"})"));
        // Reaching the login page is not enough: the stored user has to be gone too.
        QVERIFY(!SpHelper::getUserInfo());
        signintest::closeNavigator(navigator);
        runTask(std::move(opening));
    }

private:
    testsupport::FakeService m_service;
    Session m_session;
};

} // namespace tst_update_phone

CHENGXI_TEST(tst_update_phone::TestUpdatePhone);
#include "tst_update_phone.moc"
