/*
 * Checks when the reminder for missing profile details appears, what it sends on confirmation and
 * how it is put off. Each case stores a user through signIn(), which also builds the models and
 * sets the same user as the refresh reply, and then opens the reminder over a test window. The
 * opening depends on the refreshed user, or on the stored one if the refresh fails. From there the
 * cases click through the pickers and compare messages, field texts and the requests received by
 * the fake service.
 */
#include "../click_through.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/signed_in_store.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/center_dialog.h"
#include "ui/pages/home/user_info_settings_notify_dialog.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/ripple_widget.h"
#include "view_model/app_models.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_user_info_notify {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace user_info_notify_test {

const QString kUserInfo = QStringLiteral("/user-service/employeeI/getEmployeeInfo");
const QString kUpdateInfo = QStringLiteral("/user-service/employeeI/updateEmployeeInfo");
const QString kAreaTree = QStringLiteral("/user-service/area/getAreaTree");
const char kMobile[] = "13800000001";

// The base user has neither practice years nor service areas, so the reminder appears for it
// unless a case adds both area keys. The mobile is a parameter because postponing is remembered
// per number.
Json user(const char *mobile = kMobile)
{
    return Json { { "id", "u1" }, { "employeeName", "林澄" }, { "headImgUrl", "img-1" }, { "description", "演示" },
        { "orderReceivingStatus", "2" }, { "mobile", mobile } };
}

// A leaf carries an empty nodes array rather than lacking the key.
Json node(const char *id, const char *text, Json nodes = Json::array())
{
    return Json { { "id", id }, { "text", text }, { "nodes", std::move(nodes) } };
}

// 浙江 (杭州: 西湖区, 滨江区), 上海 (黄浦区 without districts).
Json areaTree()
{
    // The country is just the root: the chains sent to the service begin at the province. The
    // branches differ in depth, so 滨江区 has three levels below the root while 黄浦区 has two.
    return Json::array({ node("0", "中国",
        Json::array({ node("33", "浙江省",
                          Json::array({ node("3301", "杭州市",
                              Json::array({ node("330106", "西湖区"), node("330108", "滨江区") })) })),
            node("31", "上海市", Json::array({ node("3101", "黄浦区") })) })) });
}

// The reminder that asks for the years of practice and the service areas.
class TestUserInfoNotify : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service.installAsBaseUrl(); }

    void init()
    {
        m_service.reset();
        // Opened without a user; each case supplies its own through signIn().
        m_store = std::make_unique<testsupport::SignedInStore>(Json());
        QVERIFY(m_store->isOpen());
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get(), QSize(900, 640));
        LoadingOverlay::setHost(m_window.get());
        MyToast::setHost(m_window.get());
    }

    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
        // The models go before the store they were built over, and after the window whose widgets
        // may use them.
        m_models.reset();
        m_store.reset();
    }

    // Each row is laid over user(). Both area keys must be present to keep the reminder away: ids
    // without names show it here, and names without ids open it in the stored values case. An
    // empty string counts as present, and missing years make no difference.
    void showsOnlyWhenServiceAreasAreMissing_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("refreshed"); // empty: the refresh fails
        QTest::addColumn<bool>("shown");
        QTest::newRow("areas, no years") << QByteArray(R"({"serviceAreas":"33","serviceAreasName":"浙江省"})")
                                         << QByteArray() << false;
        QTest::newRow("empty areas count as present")
            << QByteArray(R"({"serviceAreas":"","serviceAreasName":""})") << QByteArray() << false;
        QTest::newRow("ids without names")
            << QByteArray(R"({"serviceAreas":"33","practiceYear":"1"})") << QByteArray() << true;
        QTest::newRow("nothing") << QByteArray("{}") << QByteArray() << true;
        QTest::newRow("the refreshed user decides")
            << QByteArray("{}") << QByteArray(R"({"serviceAreas":"33","serviceAreasName":"浙江省"})") << false;
        QTest::newRow("a refresh that drops the areas")
            << QByteArray(R"({"serviceAreas":"33","serviceAreasName":"浙江省"})") << QByteArray("{}") << true;
    }
    void showsOnlyWhenServiceAreasAreMissing()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, refreshed);
        QFETCH(bool, shown);
        Json storedUser = user();
        storedUser.update(Json::parse(stored.toStdString()));
        // Has to come before the replies below, because signIn() sets its own reply for the same
        // path.
        signIn(storedUser);
        if (refreshed.isEmpty()) {
            CannedReply failure;
            failure.status = 500;
            m_service.reply("GET", kUserInfo, failure);
        } else {
            Json fresh = user();
            fresh.update(Json::parse(refreshed.toStdString()));
            m_service.replyData("GET", kUserInfo, fresh);
        }
        auto task = UserInfoSettingsNotifyDialog::show(m_window.get());
        // The user is refreshed even when the stored one already has its areas.
        QTRY_COMPARE(m_service.requests().size(), 1);
        QCOMPARE(m_service.last().path, kUserInfo);
        if (shown) {
            QTRY_VERIFY(uitest::openOverlay<UserInfoSettingsNotify>(m_window.get()));
            // The task ends when the reminder closes, so the rows that show it need this click
            // beside it. In the other rows the task ends by itself.
            uitest::clickAt(m_window.get(), QPoint(5, 5));
        }
        runTask(std::move(task));
        QVERIFY(!uitest::openOverlay<UserInfoSettingsNotify>(m_window.get()));
        // A click beside it stores nothing: it comes back next time.
        QVERIFY(SpHelper::getUserInfoFillInAlert());
    }

    // With both fields empty the years are reported first; the areas are reported once the years
    // are chosen.
    void confirmChecksTheYearsFirstThenTheAreas()
    {
        signIn(user());
        UserInfoSettingsNotify *dialog = openReminder();
        QVERIFY(dialog);
        QCOMPARE(dialog->practiceYearField()->text(), QString());
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QCOMPARE(uitest::infoOverlayText(), QStringLiteral("请选择职业年限"));

        chooseYears(dialog, QStringLiteral("5-10年"));
        QCOMPARE(dialog->practiceYearField()->text(), QStringLiteral("5-10年"));
        // The first message is removed so that the text read next can come only from the second
        // click.
        LoadingOverlay::dismiss();
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QCOMPARE(uitest::infoOverlayText(), QStringLiteral("请选择服务区域"));
        // Neither refused confirmation may have reached the service.
        for (const auto &request : m_service.requests())
            QVERIFY(request.path != kUpdateInfo);
    }

    void confirmSendsTheChosenChains()
    {
        signIn(user());
        UserInfoSettingsNotify *dialog = openReminder();
        chooseYears(dialog, QStringLiteral("3-5年"));
        // The tree must be ready before the click, since opening the area picker loads it.
        m_service.replyData("GET", kAreaTree, areaTree());
        QTest::mouseClick(dialog->serviceAreaField(), Qt::LeftButton);
        QTRY_VERIFY(areaRow(QStringLiteral("浙江省")).isValid());
        // The arrow unfolds a row and the check selects it. 杭州市 and 滨江区 can be reached only after
        // the row above each has been unfolded.
        QVERIFY(uitest::clickArea(m_window.get(), QStringLiteral("浙江省"), uitest::AreaPart::arrow));
        QVERIFY(uitest::clickArea(m_window.get(), QStringLiteral("杭州市"), uitest::AreaPart::arrow));
        QVERIFY(uitest::clickArea(m_window.get(), QStringLiteral("滨江区"), uitest::AreaPart::check));
        QVERIFY(uitest::clickArea(m_window.get(), QStringLiteral("上海市"), uitest::AreaPart::check));
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->rightButton(), Qt::LeftButton);
        // The field joins the selected names with commas, without the provinces or cities above
        // them.
        QTRY_COMPARE(dialog->serviceAreaField()->text(), QStringLiteral("滨江区,上海市"));

        m_service.replyData("POST", kUpdateInfo, nullptr);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!uitest::openOverlay<UserInfoSettingsNotify>(m_window.get()));
        // The years are sent as the zero-based position in the sheet, as a string: 3-5年 is the
        // second row, hence "1". Each selection becomes a chain from the province down, so 330108
        // brings 33 and 3301 with it, while the province 31 leaves city and district as explicit
        // nulls.
        const Json expected = {
            { "employeeName", "林澄" },
            { "headImgUrl", "img-1" },
            { "description", "演示" },
            { "orderReceivingStatus", "2" },
            { "practiceYear", "1" },
            { "serviceAreas", "330108,31" },
            { "serviceAreasName", "滨江区,上海市" },
            { "serviceAreaList",
                Json::array({
                    Json { { "provinceId", "33" }, { "cityId", "3301" }, { "districtId", "330108" } },
                    Json { { "provinceId", "31" }, { "cityId", nullptr }, { "districtId", nullptr } },
                }) },
        };
        // Comparing the dumped text also catches a number in place of a string, a dropped null or
        // an extra key such as the mobile.
        QCOMPARE(m_service.lastTo(kUpdateInfo).json().dump(), expected.dump());
        // The user is read again after the change.
        QTRY_VERIFY(m_service.requests().last().path == kUserInfo);
    }

    void storedValuesGoWithAnEmptyAreaListAndAFailureKeepsItOpen()
    {
        Json stored = user();
        stored["practiceYear"] = "2";
        // Names without ids still open the reminder, yet they fill the field and so pass the check
        // for chosen areas.
        stored["serviceAreasName"] = "杭州市";
        signIn(stored);
        UserInfoSettingsNotify *dialog = openReminder();
        QCOMPARE(dialog->practiceYearField()->text(), QStringLiteral("5-10年"));
        QCOMPARE(dialog->serviceAreaField()->text(), QStringLiteral("杭州市"));
        // The service's own message isn't shown; the toast has a fixed text.
        m_service.replyEnvelope("POST", kUpdateInfo, 500, QStringLiteral("服务繁忙"), nullptr);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_window->findChildren<QLabel *>(QStringLiteral("toast")).isEmpty());
        QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("toast"))->text(), QStringLiteral("设置失败"));
        QVERIFY(uitest::openOverlay<UserInfoSettingsNotify>(m_window.get()));
        QCOMPARE(dialog->serviceAreaField()->text(), QStringLiteral("杭州市"));
        const Json body = m_service.lastTo(kUpdateInfo).json();
        QCOMPARE(body["practiceYear"].dump(), R"("2")");
        // No area was picked, so there are no ids to send: the string is empty and the list has no
        // chains, while the stored name goes out unchanged.
        QCOMPARE(body["serviceAreas"].dump(), R"("")");
        QCOMPARE(QString::fromStdString(body["serviceAreasName"].get<std::string>()), QStringLiteral("杭州市"));
        QCOMPARE(body["serviceAreaList"].dump(), "[]");
    }

    void postponingSilencesThisMobileOnly()
    {
        signIn(user());
        UserInfoSettingsNotify *dialog = openReminder();
        QTest::mouseClick(dialog->postponeButton(), Qt::LeftButton);
        QTRY_VERIFY(uitest::openOverlay<CenterAlert>(m_window.get()));
        CenterAlert *alert = uitest::openOverlay<CenterAlert>(m_window.get());
        QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertContent"))->text(),
            QStringLiteral("您可前往个人信息页面完善个人信息"));
        QCOMPARE(alert->confirmButton()->text(), QStringLiteral("知道了"));
        QVERIFY(!alert->cancelButton());
        // The reminder is already gone while the alert that replaces it is up.
        QVERIFY(!uitest::openOverlay<UserInfoSettingsNotify>(m_window.get()));
        QVERIFY(!SpHelper::getUserInfoFillInAlert());
        alert->finish();

        // Never again for this number, also after signing in again.
        m_models.reset();
        signIn(user());
        // Nothing is clicked here, so the task can end only if the reminder stays away.
        runTask(UserInfoSettingsNotifyDialog::show(m_window.get()));
        QVERIFY(!uitest::openOverlay<UserInfoSettingsNotify>(m_window.get()));

        // Another number on the same machine is still reminded.
        m_models.reset();
        signIn(user("13900000002"));
        QVERIFY(openReminder());
    }

    // The years sheet and the area dialog are named for what they pick, as
    // their field opens them: by a click, which leaves the keys on the field
    // before it, or by the keys on the field itself (whose name holds its value).
    void pickersAreNamedForWhatTheyPick_data()
    {
        QTest::addColumn<bool>("areas");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QString>("name");
        QTest::newRow("years, a click") << false << false << "职业年限";
        QTest::newRow("years, Enter") << false << true << "职业年限";
        QTest::newRow("areas, a click") << true << false << "服务区域";
        QTest::newRow("areas, Enter") << true << true << "服务区域";
    }
    void pickersAreNamedForWhatTheyPick()
    {
        QFETCH(bool, areas);
        QFETCH(bool, byKeys);
        QFETCH(QString, name);
        KeyboardFocus::install();
        Json stored = user();
        // Gives the years field a value, 5-10年, which must not turn up in the sheet's name. The
        // areas are still missing, so the reminder opens.
        stored["practiceYear"] = "2";
        signIn(stored);
        m_service.replyData("GET", kAreaTree, areaTree());
        UserInfoSettingsNotify *dialog = openReminder();
        QVERIFY(dialog);
        QAbstractButton *field = areas ? dialog->serviceAreaField() : dialog->practiceYearField();
        // Puts the keyboard focus on the control before the field. A click leaves it there, so the
        // picker can't take its name from whatever has the focus.
        QVERIFY(testsupport::tabTo(areas ? dialog->practiceYearField() : dialog->confirmButton()));
        if (byKeys) {
            QVERIFY(testsupport::tabTo(field));
            QVERIFY(testsupport::key(field, Qt::Key_Return));
        } else {
            QVERIFY(testsupport::click(field));
        }
        ModalOverlay *picker = nullptr;
        // The reminder is an overlay as well, so the wait lasts until something other than it is
        // on top.
        QVERIFY(QTest::qWaitFor([&] {
            picker = ModalOverlay::topmost(m_window.get());
            return picker && picker != dialog;
        }));
        QCOMPARE(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Name), name);
        // The picker may be deleted as it closes; the guarded pointer then turns null, which
        // counts as closed just like a finished one.
        QPointer<ModalOverlay> closing(picker);
        QVERIFY(testsupport::key(m_window.get(), Qt::Key_Escape));
        QTRY_VERIFY(!closing || closing->isFinished());
    }

private:
    // The user is stored before the models are built, so that they start with it. The refresh
    // reply repeats it, and a case that wants another answer sets its own afterwards.
    void signIn(const Json &stored)
    {
        QVERIFY(runTask(StorageManager::putObject(stored)));
        m_models = std::make_unique<AppModels>();
        m_service.replyData("GET", kUserInfo, stored);
    }

    UserInfoSettingsNotify *openReminder()
    {
        // The task is dropped on return while the reminder stays open, so callers work with the
        // dialog itself and don't wait for its end.
        auto task = UserInfoSettingsNotifyDialog::show(m_window.get());
        Q_UNUSED(task)
        if (!QTest::qWaitFor([this] { return uitest::openOverlay<UserInfoSettingsNotify>(m_window.get()) != nullptr; }))
            return nullptr;
        // Returns null on a timeout, because QVERIFY can't be used in a function that returns a
        // value.
        return uitest::openOverlay<UserInfoSettingsNotify>(m_window.get());
    }

    // The label must be one of the four texts checked below, as its index picks the row to click.
    // For 5-10年 that is row 2, the same number that is stored for it.
    void chooseYears(UserInfoSettingsNotify *dialog, const QString &label)
    {
        QTest::mouseClick(dialog->practiceYearField(), Qt::LeftButton);
        QTRY_VERIFY(uitest::openOverlay<ActionSheets>(m_window.get()));
        const auto rows = uitest::openOverlay<ActionSheets>(m_window.get())->rows();
        QStringList texts;
        for (RippleWidget *row : rows)
            texts << row->text();
        QCOMPARE(texts, QStringList({ "1-3年", "3-5年", "5-10年", "10年以上" }));
        QTest::mouseClick(rows.at(int(texts.indexOf(label))), Qt::LeftButton);
        QTRY_COMPARE(dialog->practiceYearField()->text(), label);
    }

    // The index is invalid until the tree has loaded and the row can be found, which lets a case
    // wait for it.
    QModelIndex areaRow(const QString &name) const { return uitest::areaRow(m_window.get(), name); }

    // Members are destroyed in reverse order, so the window goes first, then the models, the store
    // and the service, as in cleanup().
    FakeService m_service;
    std::unique_ptr<testsupport::SignedInStore> m_store;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<QWidget> m_window;
};

} // namespace user_info_notify_test

} // namespace tst_user_info_notify

CHENGXI_TEST(tst_user_info_notify::user_info_notify_test::TestUserInfoNotify);
#include "tst_user_info_notify.moc"
