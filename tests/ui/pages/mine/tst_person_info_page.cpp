/*
 * Tests the personal profile page and its model against a fake HTTP service, checking the exact
 * body of update requests, the rows shown and the dialogs opened. Before each test the service is
 * reset, given default replies and a session is opened; tests then override single replies before
 * building the page or model that will read them. Page tests drive real widgets by taps, clicks
 * and keys, while model tests await its update tasks directly. Expected bodies are built from the
 * demo user with a few values replaced, so a field lost or altered by an update shows up as a
 * mismatch.
 */
#include "mine_test_support.h"
#include "support/accessibility_events.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/action_sheets.h"
#include "ui/pages/mine/auth_qualification_id_card_page.h"
#include "ui/pages/mine/auth_qualification_page.h"
#include "ui/pages/mine/auth_qualification_status_page.h"
#include "ui/pages/mine/info_attribute_edit_page.h"
#include "ui/pages/mine/person_info_page.h"
#include "ui/pages/mine/view_model/info_model.h"
#include "ui/pages/mine/widget/counted_text_area.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "util/event_bus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

namespace tst_person_info_page {

using namespace minetest;
using testsupport::runTask;

namespace {

// Parses the latest update request and dumps it again, so both sides of a comparison come from the
// same serializer and only the keys and values matter.
QString body(const testsupport::FakeService &service)
{
    return QString::fromStdString(service.lastTo(kUpdatePath).json().dump());
}

// The profile body of the demo user with some values replaced.
QString expectedBody(const Json &changes)
{
    // Each of the eight keys takes its value from the changes first, then from the demo user, and
    // is null when neither has it. With practiceYear "2" as the only change, the other seven stay
    // as in the demo user. A change under a key outside this list is silently ignored, so a new
    // profile field has to be added here too.
    Json user = demoUser();
    Json expected = Json::object();
    for (const char *key : { "employeeName", "headImgUrl", "description", "orderReceivingStatus", "practiceYear",
             "serviceAreas", "serviceAreasName", "serviceAreaList" })
        expected[key] = changes.contains(key) ? changes[key] : (user.contains(key) ? user[key] : Json());
    return QString::fromStdString(expected.dump());
}

// The sheet on show: one just closed stays under the window, hidden, until
// its deletion comes round.
ActionSheets *sheetIn(QWidget *root)
{
    // Stays null when no sheet appears before the wait times out, so callers check the result. The
    // outcome of the wait itself is dropped because the pointer already tells it.
    ActionSheets *sheet = nullptr;
    static_cast<void>(QTest::qWaitFor([&] {
        for (ActionSheets *shown : root->findChildren<ActionSheets *>()) {
            if (shown->isVisible() && !shown->isFinished())
                sheet = shown;
        }
        return sheet != nullptr;
    }));
    return sheet;
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around every data row. Both
// members outlive the single tests, so whatever one test changes in them has to be undone by init
// or cleanup.
class TestPersonInfoPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Done once, ahead of every test, so that requests go to the fake service from the start.
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
    }
    void init()
    {
        // The reset has to come before the default replies, and these before the session opens, so
        // that nothing is requested without an answer in place. Tests that need another answer
        // replace these defaults afterwards.
        m_service.reset();
        m_service.replyData("POST", kUpdatePath, nullptr);
        m_service.replyData("GET", kMyCompaniesPath, Json::array());
        m_session.open();
    }
    // Runs after a failed check as well, so the next row starts from a closed session.
    void cleanup() { m_session.close(); }

    void eachChangeSendsTheWholeProfile_data();
    void eachChangeSendsTheWholeProfile();
    void unchangedChoicesSendNothing();
    void refusedChangeIsUndoneAndNotResent();
    void descriptionEditorReturnsTextAsTyped();
    void qualificationRowPerStatus_data();
    void qualificationRowPerStatus();
    void userInfoEventReloadsTheProfile();
    void pickersAreNamedForWhatTheyPick_data();
    void pickersAreNamedForWhatTheyPick();

private:
    testsupport::FakeService m_service;
    Session m_session;
};

void TestPersonInfoPage::eachChangeSendsTheWholeProfile_data()
{
    // The number picks the branch of the switch in the test. Rows are built before init runs,
    // which works because expectedBody needs only the demo user and neither the service nor a
    // session.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stop receiving") << 0 << expectedBody(Json { { "orderReceivingStatus", "2" } });
    QTest::newRow("5-10 years") << 1 << expectedBody(Json { { "practiceYear", "2" } });
    // A single space must reach the service as it is, neither trimmed nor treated as no
    // description.
    QTest::newRow("description") << 2 << expectedBody(Json { { "description", " " } });
    // A province chosen as a whole keeps its city and district ids in the list entry, but as
    // nulls; the keys may not be left out.
    QTest::newRow("whole province") << 3
                                    << expectedBody(
                                           Json { { "serviceAreas", "330000" }, { "serviceAreasName", "浙江省" },
                                               { "serviceAreaList",
                                                   Json::array({ Json { { "provinceId", "330000" },
                                                       { "cityId", nullptr }, { "districtId", nullptr } } }) } });
    // With a district chosen, the flat code and name are those of the district, while the list
    // entry carries the ids of all three levels.
    QTest::newRow("city and district") << 4
                                       << expectedBody(
                                              Json { { "serviceAreas", "330106" }, { "serviceAreasName", "西湖区" },
                                                  { "serviceAreaList",
                                                      Json::array({ Json { { "provinceId", "330000" },
                                                          { "cityId", "330100" }, { "districtId", "330106" } } }) } });
}

void TestPersonInfoPage::eachChangeSendsTheWholeProfile()
{
    QFETCH(int, change);
    QFETCH(QString, expected);
    InfoModel model;
    bool sent = false;
    switch (change) {
    case 0:
        sent = runTask(model.upReceiveStatus(ReceiveOrderStatus::unReceive));
        break;
    case 1:
        sent = runTask(model.upPracticeYear(QStringLiteral("2")));
        break;
    case 2:
        sent = runTask(model.upUserDesc(QStringLiteral(" ")));
        break;
    case 3: {
        const AddressInfo province(QStringLiteral("330000"), QStringLiteral("浙江省"));
        // The province has no children, so the one entry built from it has only the province id,
        // matching the nulls in the expected row.
        const QList<AddressIds> areas = AddressIds::build({ province });
        sent = runTask(model.upServiceArea(areas, QStringLiteral("330000"), QStringLiteral("浙江省")));
        break;
    }
    default: {
        const AddressInfo district(QStringLiteral("330106"), QStringLiteral("西湖区"));
        const AddressInfo city(QStringLiteral("330100"), QStringLiteral("杭州市"), { district });
        const AddressInfo province(QStringLiteral("330000"), QStringLiteral("浙江省"), { city });
        const QList<AddressIds> areas = AddressIds::build({ province });
        // Built from province, city and district nested in each other, the entry ends at the
        // district, so its deepest node is the one whose name is shown and sent.
        QCOMPARE(areas.first().deepestNode.text, std::optional<QString>(QStringLiteral("西湖区")));
        sent = runTask(model.upServiceArea(areas, QStringLiteral("330106"), QStringLiteral("西湖区")));
    }
    }
    // The task's own result is checked before the body: a body is only worth comparing once the
    // update has reported success.
    QVERIFY(sent);
    QCOMPARE(body(m_service), expected);
}

void TestPersonInfoPage::unchangedChoicesSendNothing()
{
    Navigator *root = m_session.showRoot();
    auto *page = new PersonInfoPage(root);
    page->resize(600, 700);
    page->show();
    // "接单" while receiving.
    auto receive = page->showReceiveStatusDialog();
    ActionSheets *sheet = sheetIn(root);
    QVERIFY(sheet);
    QVERIFY(tap(sheet->rows().at(0)));
    // Waiting for the task to end matters for the count below: a request sent late would otherwise
    // be missed and the zero would prove nothing.
    runTask(std::move(receive));
    // "3-5年" while the code is "1".
    auto years = page->showPracticeYearDialog();
    sheet = sheetIn(root);
    QVERIFY(sheet);
    // Row positions follow the codes here: row 1 is the stored code "1", so tapping it changes
    // nothing.
    QCOMPARE(sheet->rows().size(), 4);
    QCOMPARE(sheet->rows().at(3)->text(), QStringLiteral("10年以上"));
    QVERIFY(tap(sheet->rows().at(1)));
    runTask(std::move(years));
    QCOMPARE(m_service.countOf(kUpdatePath), 0);
    // A real change goes out and shows its success.
    auto stop = page->showReceiveStatusDialog();
    sheet = sheetIn(root);
    QVERIFY(tap(sheet->rows().at(1)));
    runTask(std::move(stop));
    // Exactly one request also shows that taps on a sheet do reach the service, so the zero above
    // was not due to taps being lost.
    QCOMPARE(m_service.countOf(kUpdatePath), 1);
    QCOMPARE(signintest::overlayText(), QStringLiteral("修改成功"));
}

void TestPersonInfoPage::refusedChangeIsUndoneAndNotResent()
{
    Navigator *root = m_session.showRoot();
    InfoModel model;
    // Replaces the default success from init, so the first update comes back as an error whose
    // message should appear as a toast.
    m_service.replyEnvelope("POST", kUpdatePath, 500, QStringLiteral("资料更新失败"), nullptr);
    QVERIFY(!runTask(model.upPracticeYear(QStringLiteral("3"))));
    // The model must fall back from the refused "3" to the stored "1".
    QCOMPARE(model.userInfo().practiceYear, std::optional<QString>(QStringLiteral("1")));
    QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("资料更新失败")));
    // Success again, so the second update goes through and its body can be read.
    m_service.replyData("POST", kUpdatePath, nullptr);
    QVERIFY(runTask(model.upUserDesc(QStringLiteral("新描述"))));
    // The expected body takes practiceYear from the demo user. Had the refused "3" stayed in the
    // model, it would travel along with the new description and the bodies would differ.
    QCOMPARE(body(m_service), expectedBody(Json { { "description", "新描述" } }));
}

void TestPersonInfoPage::descriptionEditorReturnsTextAsTyped()
{
    Navigator *root = m_session.showRoot();
    auto *page = new PersonInfoPage(root);
    page->resize(600, 700);
    page->show();
    auto editing = page->navUserDescPage();
    InfoAttributeEditPage *editor = nullptr;
    // The editor opens in a panel after the call returns, so the search is repeated until it is
    // found.
    QTRY_VERIFY((editor = openPanelPage<InfoAttributeEditPage>(root)) != nullptr);
    QPlainTextEdit *input = editor->field()->input();
    QCOMPARE(input->toPlainText(), QStringLiteral("擅长金融纠纷"));
    // A line of Chinese fits in the field as laid out: no scroll bar.
    QTRY_VERIFY(input->isVisible() && input->document()->firstBlock().layout()->lineCount() == 1);
    const qreal line = input->document()->firstBlock().layout()->lineAt(0).height();
    // The document margin lies above and below the text, hence twice: a line of 20 with a margin
    // of 4 needs a viewport of at least 28.
    QVERIFY(input->viewport()->height() >= line + 2 * input->document()->documentMargin());
    QCOMPARE(input->verticalScrollBar()->maximum(), 0);
    // 120 characters set at once are cut to the limit of 100, and the counter shows the length
    // after the cut.
    input->setPlainText(QString(120, QLatin1Char('a')));
    QCOMPARE(input->toPlainText().size(), 100);
    QCOMPARE(editor->field()->counter()->text(), QStringLiteral("100/100"));
    // Empty text is refused on confirming: the hint shows, the editor stays open and the task goes
    // on waiting.
    input->setPlainText(QString());
    QVERIFY(testsupport::click(editor->confirmButton()));
    QCOMPARE(signintest::overlayText(), QStringLiteral("请输入个人描述"));
    QVERIFY(root->findChild<InfoAttributeEditPage *>());
    // One space passes the check that stopped the empty text, and is sent untrimmed. Confirming it
    // closes the edit and lets the task end.
    input->setPlainText(QStringLiteral(" "));
    QVERIFY(testsupport::click(editor->confirmButton()));
    runTask(std::move(editing));
    QCOMPARE(body(m_service), expectedBody(Json { { "description", " " } }));
}

void TestPersonInfoPage::qualificationRowPerStatus_data()
{
    // The realName value decides the page opened only when there is no certification status: "1"
    // leads straight to the qualification page, "2" to the ID card page first. The opens column is
    // matched against the object name of a widget in the panel.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("realName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("opens");
    QTest::newRow("pending") << "1"
                             << "0"
                             << "资质认证审核中"
                             << "assets/images/icon_auth_status_pending.svg"
                             << "AuthQualificationStatusPage";
    QTest::newRow("done") << "2"
                          << "0"
                          << "已完成资质认证"
                          << "assets/images/icon_auth_status_success_btn.svg"
                          << "AuthQualificationStatusPage";
    QTest::newRow("refused") << "3"
                             << "0"
                             << "资质认证失败"
                             << "assets/images/icon_auth_status_fail.svg"
                             << "AuthQualificationStatusPage";
    QTest::newRow("none, identity unchecked") << ""
                                              << "2"
                                              << "未资质认证"
                                              << "assets/images/icon_auth_status_unknown.svg"
                                              << "AuthQualificationIdCardPage";
    QTest::newRow("none, identity checked") << ""
                                            << "1"
                                            << "未资质认证"
                                            << "assets/images/icon_auth_status_unknown.svg"
                                            << "AuthQualificationPage";
    // A record that fails to load is shown like one that does not exist, and the row still opens
    // the ID card page.
    QTest::newRow("failed load") << "fail"
                                 << "0"
                                 << "未资质认证"
                                 << "assets/images/icon_auth_status_unknown.svg"
                                 << "AuthQualificationIdCardPage";
}

void TestPersonInfoPage::qualificationRowPerStatus()
{
    QFETCH(QString, status);
    QFETCH(QString, realName);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QString, opens);
    Json user = demoUser();
    user["isRealNameAuthentication"] = realName.toStdString();
    // The replies have to be in place before the page is built, since it loads the user and the
    // record by itself.
    m_service.replyData("GET", kUserInfoPath, user);
    if (status == QLatin1String("fail"))
        m_service.replyEnvelope("GET", kCertificationPath, 500, QStringLiteral("x"), nullptr);
    else
        m_service.replyData("GET", kCertificationPath, Json { { "status", status.toStdString() } });
    Navigator *root = m_session.showRoot();
    auto *page = new PersonInfoPage(root);
    page->resize(600, 700);
    page->show();
    QWidget *row = nullptr;
    // The lookup gives null until the row has been built, so it is repeated rather than checked
    // once.
    QTRY_VERIFY((row = page->row(QStringLiteral("qualification"))) != nullptr);
    QCOMPARE(qobject_cast<QAbstractButton *>(row)->text(), title);
    QCOMPARE(row->findChild<QLabel *>(QStringLiteral("qualificationIcon"))->property("icon").toString(), icon);
    QTRY_COMPARE(page->model()->userInfo().isRealNameAuthentication, realName);
    // The stored user may already match: wait for the page's own reloads to
    // end, as each rebuilds the rows.
    QTRY_VERIFY(testsupport::loadsEnded());
    // Counted only after the page's own loads have ended, so a higher count at the end can come
    // only from closing the panel.
    const int loads = m_service.countOf(kCertificationPath);
    // The reloads rebuilt the rows meanwhile: the new row, once it shows.
    QTRY_VERIFY((row = page->row(QStringLiteral("qualification"))) != nullptr && row->isVisible());
    QVERIFY(tap(row));
    RightWindow *panel = nullptr;
    QTRY_VERIFY((panel = root->findChild<RightWindow *>()) != nullptr);
    QTRY_VERIFY(panel->findChild<QWidget *>(opens) != nullptr);
    // Closing the panel in any way reloads the record.
    QTRY_VERIFY(!panel->panel()->graphicsEffect());
    QVERIFY(testsupport::click(panel->closeButton()));
    // Any higher count will do: the test asks that the record is reloaded, not how many times.
    QTRY_VERIFY(m_service.countOf(kCertificationPath) > loads);
}

// The profile reloaded under the keys changes the rows in place: the row
// with the focus keeps it and a reader hears no move.
void TestPersonInfoPage::userInfoEventReloadsTheProfile()
{
    // Listens from before the page exists and is cleared later, once the focus has been placed.
    testsupport::AccessibilityEvents reader;
    m_service.replyData("GET", kCertificationPath, Json { { "status", "1" } });
    Navigator *root = m_session.showRoot();
    auto *page = new PersonInfoPage(root);
    page->show();
    QTRY_COMPARE(m_service.countOf(kCertificationPath), 1);
    QTRY_VERIFY(testsupport::loadsEnded());
    // The guarded pointer turns null if the row is destroyed, so a row rebuilt by the reload fails
    // the identity check below instead of leaving a dangling pointer.
    QPointer<QWidget> receiving = page->row(QStringLiteral("接单状态"));
    QVERIFY(receiving);
    QVERIFY(testsupport::tabTo(receiving));
    // Drops the focus events caused by tabbing to the row, so that those counted at the end belong
    // to the reload alone.
    reader.clear();
    Json user = demoUser();
    user["employeeName"] = "林澄新";
    // The new name must be served before the event is sent, as the event starts the reload that
    // reads it.
    m_service.replyData("GET", kUserInfoPath, user);
    EventBus::instance().commit(QStringLiteral("userInfo"));
    // The event reloads the record along with the user, taking the count from one to two.
    QTRY_COMPARE(m_service.countOf(kCertificationPath), 2);
    QTRY_COMPARE(page->model()->userInfo().employeeName, std::optional<QString>(QStringLiteral("林澄新")));
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(
        qobject_cast<QAbstractButton *>(page->row(QStringLiteral("姓名")))->text(), QStringLiteral("姓名：林澄新"));
    // The same widget must still stand behind this row and hold the focus, while the name row
    // beside it already shows the new text.
    QCOMPARE(page->row(QStringLiteral("接单状态")), receiving.data());
    QCOMPARE(QApplication::focusWidget(), receiving.data());
    QCOMPARE(reader.told(QAccessible::Focus).size(), 0);
}

void TestPersonInfoPage::pickersAreNamedForWhatTheyPick_data()
{
    // Three pickers, each opened by click and by Enter, give six rows. The row column is the key
    // the page finds its row by and can differ from the dialog's name, as with the service area,
    // whose row key carries a suffix.
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QString>("name");
    for (const bool byKeys : { false, true }) {
        const char *how = byKeys ? "Enter on its row" : "a click, the keys elsewhere";
        QTest::addRow("服务区域, %s", how) << "服务区域(多选)" << byKeys << "服务区域";
        QTest::addRow("职业年限, %s", how) << "职业年限" << byKeys << "职业年限";
        QTest::addRow("接单状态, %s", how) << "接单状态" << byKeys << "接单状态";
    }
}

// A reader meets a picker as a dialog named for what it picks, however its
// row opened it: not by the control that held the keys (a click leaves them
// where they were), nor by the row with its value.
void TestPersonInfoPage::pickersAreNamedForWhatTheyPick()
{
    QFETCH(QString, row);
    QFETCH(bool, byKeys);
    QFETCH(QString, name);
    KeyboardFocus::install();
    // An empty area tree is enough for the service area picker to open; the other two pickers are
    // not affected by it.
    m_service.replyData("GET", QStringLiteral("/user-service/area/getAreaTree"), Json::array());
    Navigator *root = m_session.showRoot();
    auto *page = new PersonInfoPage(root);
    page->resize(600, 700);
    page->show();
    QTRY_VERIFY(testsupport::loadsEnded());
    QWidget *opener = page->row(row);
    QVERIFY(opener);
    // Puts the focus on an unrelated row first. In the click case it stays there, so a dialog
    // named after the focused control would get the wrong name and fail.
    QVERIFY(testsupport::tabTo(page->row(QStringLiteral("修改头像"))));
    if (byKeys) {
        QVERIFY(testsupport::tabTo(opener));
        QVERIFY(testsupport::key(opener, Qt::Key_Return));
    } else {
        QVERIFY(tap(opener));
    }
    ModalOverlay *picker = nullptr;
    // Looks for the topmost overlay of the window, whatever its kind, so one check serves all
    // three pickers.
    QVERIFY(QTest::qWaitFor([&] { return (picker = ModalOverlay::topmost(root->window())) != nullptr; }));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(picker);
    QCOMPARE(node->role(), QAccessible::Dialog);
    QCOMPARE(node->text(QAccessible::Name), name);
    // Closing may delete the picker at once or only mark it finished, so the guarded pointer lets
    // either outcome count as closed.
    QPointer<ModalOverlay> closing(picker);
    QVERIFY(testsupport::key(root, Qt::Key_Escape));
    QTRY_VERIFY(!closing || closing->isFinished());
}

} // namespace tst_person_info_page

// The include below brings in the meta-object code for the test class, which is needed here
// because a class with Q_OBJECT is declared in a source file rather than a header.
CHENGXI_TEST(tst_person_info_page::TestPersonInfoPage);
#include "tst_person_info_page.moc"
