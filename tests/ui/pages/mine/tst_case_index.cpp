/*
 * Drives the monthly case report pages against a scripted fake service: the list with its year and
 * month choice, the editor with its area picker, and the model that loads the areas. A typical
 * test scripts replies, shows a page within an open session, acts through clicks, keys or drags,
 * then compares request counts, the dumped JSON body and visible text. Effects of requests arrive
 * through the event loop, so they are awaited with the QTRY macros. The service and session are
 * shared by the tests and set up afresh before each one, and a fixed date keeps the expected
 * bodies stable.
 */
#include "mine_test_support.h"
#include "support/row_input.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/center_dialog.h"
#include "ui/pages/mine/case_index/case_index_edit_page.h"
#include "ui/pages/mine/case_index/case_index_register_page.h"
#include "ui/pages/mine/view_model/case_index_register_model.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/address_list_widget.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/wheel_picker.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace tst_case_index {

using namespace minetest;
using testsupport::runTask;

namespace {

const QString kListPath = QStringLiteral("/order-service/caseIndexReport/findPage");
const QString kSavePath = QStringLiteral("/order-service/caseIndexReport/save");
// The path ends in the employee id u1, so a scripted area reply is used only when the model asks
// for that employee.
const QString kOwnAreaPath = QStringLiteral("/user-service/area/findAreaByEmployeeId/u1");
// Handed to the register page as its clock. It makes March 2026 the month chosen at first, which
// the expected request bodies depend on.
const QDate kToday(2026, 3, 15);

// Builds one report row as the service sends it. Without county the two county keys are absent
// rather than null, which is how a city-level report looks to fromJson.
Json entry(const char *id, bool editable, bool county)
{
    Json row { { "id", id }, { "provinceId", "330000" }, { "province", "浙江省" }, { "cityId", "330100" },
        { "city", "杭州市" }, { "reportYear", 2026 }, { "reportMonth", 3 }, { "reportNum", 8 }, { "assignedNum", 2 },
        { "editable", editable }, { "createTime", "2026-03-02 10:00:00" } };
    if (county) {
        row["countyId"] = "330106";
        row["county"] = "西湖区";
    }
    return row;
}

// Wraps rows in the reply shape of the list. A local variable named page hides this function, so a
// test must call it before declaring such a variable or name the variable otherwise, as
// registerPage does.
Json page(const Json &rows)
{
    return Json { { "content", rows } };
}

// Province, city and district nested through nodes. 杭州市 has one district and 舟山市 has none, which
// gives both picker cases. The second province repeats the id 330000 under another text, so a test
// can tell which of the two was kept.
Json ownAreas()
{
    const Json xihu { { "id", "330106" }, { "text", "西湖区" } };
    const Json hangzhou { { "id", "330100" }, { "text", "杭州市" }, { "nodes", Json::array({ xihu }) } };
    const Json zhoushan { { "id", "330900" }, { "text", "舟山市" }, { "nodes", Json::array() } };
    const Json zhejiang { { "id", "330000" }, { "text", "浙江省" }, { "nodes", Json::array({ hangzhou, zhoushan }) } };
    const Json duplicate { { "id", "330000" }, { "text", "重复的浙江省" }, { "nodes", Json::array() } };
    return Json::array({ zhejiang, duplicate });
}

// Returns the last save body as compact text. Comparing the whole text also checks key order, null
// values and whether a number was sent as a number.
QString saved(const testsupport::FakeService &service)
{
    return QString::fromStdString(service.lastTo(kSavePath).json().dump());
}

} // namespace

class TestCaseIndex : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first init(). With a transition time of zero, page changes need not be
    // waited out.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
    }
    // Runs before each test function and each data row. The reset lets request counts start from
    // zero, and the two default replies are an empty list and a successful save. A test that needs
    // something else scripts the same path again, and the later reply takes over.
    void init()
    {
        m_service.reset();
        m_service.replyData("POST", kListPath, page(Json::array()));
        m_service.replyData("POST", kSavePath, nullptr);
        m_session.open();
    }
    // Qt Test calls this after the test function has returned, even a failed one, so pages held as
    // local variables are gone before the session closes.
    void cleanup() { m_session.close(); }

    void yearSheetForAFixedDate()
    {
        const QStringList years = CaseIndexRegisterPage::yearChoices(kToday);
        // One year ahead down to nine years back, newest first: 2027 to 2017 is 11 entries for a
        // date in 2026.
        QCOMPARE(years.size(), 11);
        QCOMPARE(years.first(), QStringLiteral("2027"));
        QCOMPARE(years.at(1), QStringLiteral("2026"));
        QCOMPARE(years.last(), QStringLiteral("2017"));
    }

    void addRule_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("last month") << 2026 << 2 << false;
        QTest::newRow("this month") << 2026 << 3 << true;
        QTest::newRow("later this year") << 2026 << 12 << true;
        // Year and month must be compared together. By month alone, January 2027 would be refused
        // (1 < 3) and the December 2025 row below would be allowed (12 > 3).
        QTest::newRow("next year, January") << 2027 << 1 << true;
        QTest::newRow("last year, December") << 2025 << 12 << false;
    }
    void addRule()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, allowed);
        QCOMPARE(CaseIndexRegisterPage::canAdd(year, month, kToday), allowed);
    }

    void columnsAndTitles()
    {
        QCOMPARE(CaseIndexRegisterPage::columnsFor(600), 2);
        QCOMPARE(CaseIndexRegisterPage::columnsFor(295), 1);
        // A width of zero, as before any layout, must still give one column.
        QCOMPARE(CaseIndexRegisterPage::columnsFor(0), 1);
        CaseIndexInfo info = CaseIndexInfo::fromJson(entry("1", true, false));
        QCOMPARE(CaseIndexRegisterPage::cardTitle(info), QStringLiteral("浙江省-杭州市"));
        info = CaseIndexInfo::fromJson(entry("1", true, true));
        QCOMPARE(CaseIndexRegisterPage::cardTitle(info), QStringLiteral("浙江省-杭州市-西湖区"));
        // January cannot be centred in so wide a window: 0 - (1334 - 52) / 2 is negative. The
        // answer is an empty optional; an optional holding 0 would fail this check.
        QVERIFY(!CaseIndexRegisterPage::stripTarget(1, 1334));
        // December's chip (the twelfth, 52 wide) centred in a 600-wide window.
        QCOMPARE(CaseIndexRegisterPage::stripTarget(12, 600), std::optional<int>(298));
    }

    void choicesSendTheirYearAndMonthOnce()
    {
        m_session.showRoot();
        CaseIndexRegisterPage page([] { return kToday; });
        page.resize(900, 600);
        page.show();
        // The first load is awaited before any click, so the count of 2 further down can be put
        // down to the clicks.
        QTRY_COMPARE(m_service.countOf(kListPath), 1);
        QCOMPARE(QString::fromStdString(m_service.lastTo(kListPath).json().dump()),
            QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"reportYear":2026,"reportMonth":3}})"));
        // The month already chosen sends nothing: the next request is July's.
        QVERIFY(testsupport::click(page.monthItem(3)));
        QVERIFY(testsupport::click(page.monthItem(7)));
        QTRY_COMPARE(m_service.countOf(kListPath), 2);
        QCOMPARE(QString::fromStdString(m_service.lastTo(kListPath).json().dump()),
            QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"reportYear":2026,"reportMonth":7}})"));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(page.monthItem(7))->text(QAccessible::Name), QStringLiteral("7月，已选中"));
    }

    // The months are one Tab stop, on the chosen one; the arrows go between
    // them and Enter chooses as a click does.
    void monthsAreOneStopByKeys()
    {
        KeyboardFocus::install();
        m_session.showRoot();
        CaseIndexRegisterPage page([] { return kToday; });
        page.resize(900, 600);
        page.show();
        QTRY_COMPARE(m_service.countOf(kListPath), 1);
        QVERIFY(testsupport::tabTo(page.monthItem(3)));
        QVERIFY(testsupport::key(&page, Qt::Key_Tab));
        // A second Tab has to leave the strip altogether instead of stopping at April, and Backtab
        // then has to return to the chosen month, not to the last one.
        QVERIFY(!page.monthStrip()->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(testsupport::key(&page, Qt::Key_Backtab));
        QCOMPARE(QApplication::focusWidget(), page.monthItem(3));
        QVERIFY(testsupport::key(&page, Qt::Key_Right));
        QVERIFY(testsupport::key(&page, Qt::Key_Right));
        QCOMPARE(QApplication::focusWidget(), page.monthItem(5));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(page.monthItem(5))->text(QAccessible::Name), QStringLiteral("5月"));
        // Two steps right move the focus from March to May without choosing it: the name lacks the
        // 已选中 suffix and no request has gone out yet.
        QCOMPARE(m_service.countOf(kListPath), 1);
        QVERIFY(testsupport::key(&page, Qt::Key_Return));
        QTRY_COMPARE(m_service.countOf(kListPath), 2);
        QCOMPARE(QString::fromStdString(m_service.lastTo(kListPath).json().dump()),
            QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"reportYear":2026,"reportMonth":5}})"));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(page.monthItem(5))->text(QAccessible::Name), QStringLiteral("5月，已选中"));
        // The focus must survive the choice and its reload, or a keyboard user would lose their
        // place in the strip.
        QCOMPARE(QApplication::focusWidget(), page.monthItem(5));
    }

    void onlyEditableCardsReact()
    {
        m_session.showRoot();
        // Scripted before the page is shown, because showing it sends the first request.
        m_service.replyData("POST", kListPath, page(Json::array({ entry("1", true, true), entry("2", false, false) })));
        CaseIndexRegisterPage page([] { return kToday; });
        page.resize(900, 600);
        page.show();
        QTRY_COMPARE(page.grid()->itemCount(), 2);
        QAccessibleInterface *editable = testsupport::cardAccessible(page.grid(), 0);
        QAccessibleInterface *fixed = testsupport::cardAccessible(page.grid(), 1);
        QVERIFY(editable && fixed);
        // The comma matters: 不可编辑 also ends with 可编辑, so without it a card that cannot be edited
        // would pass this check.
        QVERIFY(editable->text(QAccessible::Name).endsWith(QStringLiteral("，可编辑")));
        QVERIFY(fixed->text(QAccessible::Name).endsWith(QStringLiteral("不可编辑")));
        // Only the editable card is pressed, by a reader as by a click.
        const auto pressable = [](QAccessibleInterface *card) {
            // A card may have no action interface at all, so that is tested before its action
            // names are read. Either lack counts as not pressable.
            return card->actionInterface()
                && card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
        };
        QVERIFY(pressable(editable));
        QVERIFY(!pressable(fixed));
    }

    void failedListShowsTheErrorViewAndRetryReloads()
    {
        m_session.showRoot();
        m_service.replyEnvelope("POST", kListPath, 500, QStringLiteral("x"), nullptr);
        CaseIndexRegisterPage registerPage([] { return kToday; });
        registerPage.resize(900, 600);
        registerPage.show();
        ViewStateErrorWidget *error = nullptr;
        // The macro evaluates its expression repeatedly, so the search is made again on each try
        // and error keeps the widget once it exists.
        QTRY_VERIFY((error = registerPage.findChild<ViewStateErrorWidget *>()) != nullptr);
        QStringList texts;
        for (QLabel *label : error->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("加载失败")), qPrintable(texts.join(u'|')));
        QAbstractButton *retry = nullptr;
        for (QAbstractButton *button : error->findChildren<QAbstractButton *>())
            retry = button->text() == QStringLiteral("重试") ? button : retry;
        QVERIFY(retry);

        // The good reply has to be in place before the click, since the click sends the request
        // again.
        m_service.replyData("POST", kListPath, page(Json::array({ entry("1", true, true) })));
        QVERIFY(testsupport::click(retry));
        QTRY_COMPARE(registerPage.grid()->itemCount(), 1);
        // One failed load and one retry make two. The body below shows that the retry asks for the
        // first page of the same month.
        QCOMPARE(m_service.countOf(kListPath), 2);
        QCOMPARE(QString::fromStdString(m_service.lastTo(kListPath).json().dump()),
            QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"reportYear":2026,"reportMonth":3}})"));
    }

    // Each row breaks one rule only: the first has a valid count but no area, the others have an
    // area but a count of zero or none. Zero and empty share one message.
    void editorChecksInOrder_data()
    {
        QTest::addColumn<bool>("withArea");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("no area") << false << "5"
                                 << "请选择接单地址";
        QTest::newRow("zero") << true << "0"
                              << "请输入可立案件数";
        QTest::newRow("empty") << true << ""
                               << "请输入可立案件数";
    }
    void editorChecksInOrder()
    {
        QFETCH(bool, withArea);
        QFETCH(QString, count);
        QFETCH(QString, message);
        m_session.showRoot();
        // An existing entry brings its area with it, while create() starts a report for March 2026
        // that has no area yet.
        CaseIndexInfo info
            = withArea ? CaseIndexInfo::fromJson(entry("9", true, false)) : CaseIndexInfo::create(2026, 3);
        CaseIndexEditPage editor(info);
        editor.show();
        editor.amountField()->setText(count);
        QVERIFY(testsupport::click(editor.confirmButton()));
        QTRY_COMPARE(signintest::overlayText(), message);
        // Checked after the message has appeared, when the confirm click has been handled, so a
        // count of zero shows that the refused input was not sent.
        QCOMPARE(m_service.countOf(kSavePath), 0);
    }

    // The area picker is never opened, so the area in the body must come from the entry itself.
    // The typed 00012 is sent as the number 12, and fields such as assignedNum, editable and
    // createTime are left out.
    void untouchedEntrySendsItsOwnAreaAndLenientCount()
    {
        m_session.showRoot();
        CaseIndexEditPage editor(CaseIndexInfo::fromJson(entry("9", true, true)));
        QCOMPARE(editor.addressField()->text(), QStringLiteral("浙江省-杭州市-西湖区"));
        QCOMPARE(editor.amountField()->text(), QStringLiteral("8"));
        editor.show();
        editor.amountField()->setText(QStringLiteral("00012"));
        QVERIFY(testsupport::click(editor.confirmButton()));
        QTRY_COMPARE(signintest::overlayText(), QStringLiteral("登记成功"));
        QCOMPARE(saved(m_service),
            QStringLiteral(
                R"({"id":"9","province":"浙江省","provinceId":"330000","city":"杭州市","cityId":"330100",)"
                R"("county":"西湖区","countyId":"330106","reportMonth":3,"reportNum":12,"reportYear":2026})"));
    }

    void failedSaveKeepsTheInput()
    {
        m_session.showRoot();
        m_service.replyEnvelope("POST", kSavePath, 500, QStringLiteral("x"), nullptr);
        CaseIndexEditPage editor(CaseIndexInfo::fromJson(entry("9", true, false)));
        editor.show();
        editor.amountField()->setText(QStringLiteral("3"));
        QVERIFY(testsupport::click(editor.confirmButton()));
        QTRY_COMPARE(signintest::overlayText(), QStringLiteral("登记失败"));
        // The typed 3 differs from the entry's own 8, so this would also catch a field that was
        // reset to the loaded value.
        QCOMPARE(editor.amountField()->text(), QStringLiteral("3"));
    }

    void cityWithoutDistrictsSendsNoCounty()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kOwnAreaPath, ownAreas());
        // Given root as parent, the editor is owned by it under Qt's parent rule, so the test does
        // not delete it. The picker's widgets are likewise looked up beneath root.
        auto *editor = new CaseIndexEditPage(CaseIndexInfo::create(2026, 3), root);
        editor->show();
        QVERIFY(testsupport::click(editor->addressField()));
        AddressListWidget *wheels = nullptr;
        QTRY_VERIFY((wheels = root->findChild<AddressListWidget *>()) != nullptr);
        // The duplicate province is offered once.
        QCOMPARE(wheels->provinceWheel()->items(), QStringList { QStringLiteral("浙江省") });
        // One item up on the city wheel: 舟山市.
        QVERIFY(testsupport::drag(wheels->cityWheel(), QPoint(0, -wheels->cityWheel()->itemHeight())));
        QCOMPARE(wheels->cityWheel()->currentIndex(), 1);
        // The district wheel has to follow the city. Confirming before it has emptied could pair
        // 舟山市 with 西湖区.
        QTRY_VERIFY(wheels->districtWheel()->items().isEmpty());
        QVERIFY(testsupport::click(root->findChild<CenterDialog *>()->buttons()->rightButton()));
        QTRY_COMPARE(editor->addressField()->text(), QStringLiteral("浙江省-舟山市"));
        editor->amountField()->setText(QStringLiteral("4"));
        QVERIFY(testsupport::click(editor->confirmButton()));
        QTRY_COMPARE(m_service.countOf(kSavePath), 1);
        // A new report has a null id, and a city without districts sends both county keys as null
        // instead of omitting them.
        QCOMPARE(saved(m_service),
            QStringLiteral(R"({"id":null,"province":"浙江省","provinceId":"330000","city":"舟山市","cityId":"330900",)"
                           R"("county":null,"countyId":null,"reportMonth":3,"reportNum":4,"reportYear":2026})"));
    }

    // An empty answer must not be cached, or the user would have no areas until the model was
    // recreated. The first two calls therefore both reach the service (count 2), and the third is
    // served from the cache (still 2). Of the two provinces with id 330000 the first is kept.
    void areasCachedWhileNonEmptyAndDuplicatesDropped()
    {
        m_service.replyData("GET", kOwnAreaPath, Json::array());
        CaseIndexRegisterModel model;
        QVERIFY(runTask(model.getOwnArea()).isEmpty());
        m_service.replyData("GET", kOwnAreaPath, ownAreas());
        const QList<AddressInfo> areas = runTask(model.getOwnArea());
        QCOMPARE(m_service.countOf(kOwnAreaPath), 2);
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas.first().text, std::optional<QString>(QStringLiteral("浙江省")));
        static_cast<void>(runTask(model.getOwnArea()));
        QCOMPARE(m_service.countOf(kOwnAreaPath), 2);
    }

private:
    // Declared before the session, so it is destroyed after it, members being destroyed in reverse
    // order.
    testsupport::FakeService m_service;
    Session m_session;
};

} // namespace tst_case_index

CHENGXI_TEST(tst_case_index::TestCaseIndex);
#include "tst_case_index.moc"
