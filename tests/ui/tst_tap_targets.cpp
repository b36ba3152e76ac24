/*
 * Double-clicks tap targets of many kinds in shown windows, from pages behind the signed-in root
 * to alerts, choice lists and rail entries, and checks that each acts once. A table row selects a
 * helper, which builds its page or overlay over a fake service, double-clicks, waits and leaves
 * its count in a shared field that the table test compares with 1. The wait uses a second window
 * whose own tap comes after any tap still pending. Further tests cover a button inside a tile, a
 * page deleted before its tap, and presses and releases that do not belong together.
 */
#include "click_through.h"
#include "pages/root_tab_test_support.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_input.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/case/litigation/litigation_todo_list_page.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/case/review/case_review_list_page.h"
#include "ui/pages/case/view_model/litigation_todo_list_model.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/mine/bank_card_page.h"
#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/click_filter.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_image_widget.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"
#include "view_model/base/toast_sink.h"
#include "view_model/tab_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

// Every kind of thing a person taps, double-clicked through the window: one
// double click is one push, one request, one callback.
namespace tst_tap_targets {

using testsupport::FakeService;

namespace {

const QString kNotices = QStringLiteral("/msg-service/msgRecord/findPage");
const QString kUnread = QStringLiteral("/msg-service/msgRecord/getUnReadCount");
const QString kCompanies = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");
const QString kNews = QStringLiteral("/user-service/informationI/loadInformationByPageDesc");
const QString kPayTodos = QStringLiteral("/order-service/calendar/caseTimeout");
const QString kConfirmFee = QStringLiteral("/order-service/court/confirm/td1");
const QString kCards = QStringLiteral("/user-service/bankCard/getBankCard");
// Names card b, the second one that bankCards() sets up, so the unbind test has to use row 1.
const QString kUnbindB = QStringLiteral("/user-service/bankCard/cancelBankCard/b");
const QString kReviews = QStringLiteral("/order-service/mediate/search/findPage");
const QString kReviewCounts = QStringLiteral("/order-service/mediate/search/findCondition");
const QString kReviewDetail = QStringLiteral("/order-service/mediate/findReviewById/md1");

Json bankCard(const char *id, const char *no)
{
    return Json { { "id", id }, { "type", "1" }, { "employeeId", "u1" }, { "bankAccountName", "林澄" },
        { "bankName", "招商银行" }, { "bankCardNo", no } };
}

// A panel that has finished may still be a child of the window, so only unfinished ones count as
// open.
int openPanels(QWidget *window)
{
    int n = 0;
    for (RightWindow *panel : window->findChildren<RightWindow *>())
        n += panel->isFinished() ? 0 : 1;
    return n;
}

// A tap area of its own window: tapped after a double click, its tap runs
// after any tap the double click could still start, so waiting for it is
// waiting long enough without a fixed sleep.
class TapClock
{
public:
    TapClock()
    {
        m_area = new RippleWidget(new QLabel(QStringLiteral("时钟")), &m_window);
        m_area->setOnTap([this] { ++m_taps; });
        m_area->setGeometry(0, 0, 120, 40);
        m_window.resize(120, 40);
        m_window.move(1400, 0);
    }
    // The clock's window is shown on the first call and then stays up for later tests. False means
    // that it was not exposed, could not be clicked or did not tap before qWaitFor ran out.
    bool waitPastTheTaps()
    {
        if (!m_window.isVisible()) {
            m_window.show();
            if (!QTest::qWaitForWindowExposed(&m_window))
                return false;
        }
        // m_taps is never set back to zero, so the wait compares with the count taken just before
        // this click.
        const int before = m_taps;
        if (!testsupport::click(m_area))
            return false;
        return QTest::qWaitFor([&] { return m_taps > before; });
    }

private:
    QWidget m_window;
    RippleWidget *m_area;
    int m_taps = 0;
};

// Lies over a tap target and goes away on a press, as a panel or a menu
// that closes when pressed beside it: the release then lands on the target
// without its press.
class GoneOnPress final : public QWidget
{
protected:
    // Hiding within the press, before the button is released, uncovers the widget below. The press
    // is not passed on to it, so the target gets the release alone.
    void mousePressEvent(QMouseEvent *) override { hide(); }
};

// A tap target that is no list row or tap area: a picture, a read-only
// field, a card. Each counts its taps in `taps`.
QWidget *plainTarget(int kind, QWidget *window, int &taps)
{
    // Each target keeps a copy of this lambda, but the copies all refer to the caller's taps,
    // which therefore has to stay alive for as long as the target can be pressed.
    auto count = [&taps] { ++taps; };
    switch (kind) {
    case 0: {
        MyImageWidget::Options options;
        options.onImageClick = count;
        auto *picture = new MyImageWidget(0, QString(), 0, options, window);
        picture->setGeometry(0, 0, 300, 200);
        return picture;
    }
    case 1: {
        FormFieldOptions options;
        options.onTap = count;
        FormFieldItem item = buildVerticalTitleTextFieldItem(QStringLiteral("接单地区"), options);
        auto *form = new QWidget(window);
        auto *column = new QVBoxLayout(form);
        for (QWidget *view : item.views)
            column->addWidget(view);
        form->setGeometry(0, 0, 300, 200);
        // Only the field is returned, not the form around it. Its position and size come from the
        // layout, so they are not settled until the window has been shown.
        return item.field;
    }
    default: {
        auto *card = new QWidget(window);
        new QLabel(QStringLiteral("起诉状"), card);
        installClickFilter(card, count);
        card->setGeometry(0, 0, 300, 200);
        return card;
    }
    }
}

} // namespace

class TestTapTargets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        roottabtest::quietStart();
        setToastSink(&m_sink);
        // The home page's delayed offers (update, profile) stay away.
        HomePage::setDelayStarter([](int, QObject *, std::function<void()>) {});
    }
    void init()
    {
        m_service.reset();
        // A QVERIFY that fails in init() makes Qt Test skip the test function, so no test runs
        // without an open root.
        QVERIFY(m_root.open());
        // The replies the home page needs are registered again for each test, since the service
        // was reset above. Tests add their own on top.
        m_service.replyData("GET", kUnread, 0);
        m_service.replyData("POST", kNotices, Json { { "content", Json::array() } });
        m_service.replyData("POST", kNews, Json::array());
        m_service.replyData("GET", kCompanies, Json::array());
    }
    void cleanup()
    {
        // The overlay is dismissed and its host cleared before m_window goes, so it does not keep
        // pointing at a deleted window.
        LoadingOverlay::dismiss();
        LoadingOverlay::setHost(nullptr);
        m_window.reset();
        m_root.close();
    }

    void doubleClickActsOnce_data();
    void doubleClickActsOnce();
    void buttonInsideATileTakesItsClick();
    void pageGoneBeforeTheTapRunsNothing();
    void plainTargetActsOnAClick_data();
    void plainTargetActsOnAClick();
    // Uses the same three kinds as the plain click test, so a kind added to that table is tried
    // with a lone release too.
    void releaseWithoutItsPressDoesNothing_data() { plainTargetActsOnAClick_data(); }
    void releaseWithoutItsPressDoesNothing();

private:
    // m_window owns the window and the page put in it as a child, and cleanup() destroys both. A
    // second call within a test would delete the first window, so helpers call it once.
    QWidget *standaloneWindow()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 600);
        return m_window.get();
    }
    // Returns null when the two cards did not load or the list did not settle. Callers have to
    // check the result before using it.
    BankCardPage *bankCards();

    // Each double-clicks its target and sets m_effects to what it counted.
    void pushFromTheHomePage();
    void confirmTheCourtFee();
    void confirmAnAlert();
    void chooseFromAChoiceList();
    void openABankCardRow();
    void openAGridCard();
    void selectARailEntry();

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_root;
    std::unique_ptr<QWidget> m_window;
    TapClock m_clock;
    // Starts each table row at -1, a number no count can give, so a helper that never set it
    // cannot pass.
    int m_effects = -1;
};

void TestTapTargets::doubleClickActsOnce_data()
{
    // These numbers match the cases in doubleClickActsOnce(), where 6 is handled by the default
    // branch.
    QTest::addColumn<int>("target");
    QTest::newRow("tap area push: 待办日历") << 0;
    QTest::newRow("submit: 确认缴费") << 1;
    QTest::newRow("alert button") << 2;
    QTest::newRow("choice list row") << 3;
    QTest::newRow("list row: bank card") << 4;
    QTest::newRow("grid card: review") << 5;
    QTest::newRow("rail entry") << 6;
}

void TestTapTargets::doubleClickActsOnce()
{
    QFETCH(int, target);
    m_effects = -1;
    switch (target) {
    case 0:
        pushFromTheHomePage();
        break;
    case 1:
        confirmTheCourtFee();
        break;
    case 2:
        confirmAnAlert();
        break;
    case 3:
        chooseFromAChoiceList();
        break;
    case 4:
        openABankCardRow();
        break;
    case 5:
        openAGridCard();
        break;
    default:
        selectARailEntry();
        break;
    }
    // A failed QVERIFY in a helper returns from that helper only. Without this check the
    // comparison below would run too and report a second failure with a meaningless count.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_effects, 1);
}

// Pages pushed by a double click on "待办日历"; one "返回" then shows home.
void TestTapTargets::pushFromTheHomePage()
{
    TabPage *tabs = m_root.show();
    TabNavigator *home = tabs->navigator(0);
    auto *page = qobject_cast<HomePage *>(home->currentPage());
    QTRY_VERIFY(page && page->model()->loaded());
    QVERIFY(testsupport::doubleClick(page->calendarButton()));
    QTRY_VERIFY(home->depth() > 1);
    // The first push has already been seen. Waiting on the clock gives a second one time to
    // arrive, so that the depth read next would include it.
    QVERIFY(m_clock.waitPastTheTaps());
    m_effects = home->depth() - 1;
    auto *bar = home->currentPage()->findChild<MyAppBar *>();
    QVERIFY(bar);
    QVERIFY(testsupport::click(bar->backButton()));
    // One step back has to end on the very same home page. Had the double click pushed two pages,
    // the second would still cover it.
    QTRY_COMPARE(home->currentPage(), page);
    QCOMPARE(home->depth(), 1);
}

// Court fee confirmations sent by a double click on the alert's "确认缴费".
void TestTapTargets::confirmTheCourtFee()
{
    m_service.replyData("POST", kPayTodos,
        Json { { "content",
            Json::array({ Json { { "id", "td1" }, { "caseId", "c1" }, { "caseNo", "(2026)浙01民初1号" },
                { "creditorName", "溪源金融" }, { "debtorName", "张某" }, { "caseStage", "412" },
                { "disposalAmount", 5000 }, { "paymentType", "2" } } }) } });
    m_service.replyData("PUT", kConfirmFee, nullptr);
    QWidget *window = standaloneWindow();
    auto *page = new LitigationTodoListPage(TodoType::pay, QDate(2026, 12, 14), window);
    page->resize(window->size());
    uitest::showWindow(window);
    LoadingOverlay::setHost(window);
    QTRY_COMPARE(page->model()->list().size(), 1);
    // Calls the row's action directly to bring up the alert. The double click under test is the
    // one on the alert's button.
    page->trigger(0, 0);
    CenterAlert *alert = uitest::openOverlay<CenterAlert>(window);
    QVERIFY(alert);
    QVERIFY(testsupport::doubleClick(alert->confirmButton()));
    QTRY_VERIFY(m_service.countOf(kConfirmFee) > 0);
    QVERIFY(m_clock.waitPastTheTaps());
    // The answer reloads the list once.
    QTRY_COMPARE(m_service.countOf(kPayTodos), 2);
    m_effects = m_service.countOf(kConfirmFee);
}

// Callbacks run by a double click on an alert's confirm button followed by a
// click on its cancel button before the alert closed.
void TestTapTargets::confirmAnAlert()
{
    QWidget *window = standaloneWindow();
    uitest::showWindow(window);
    // Both callbacks raise the same counter, so 1 means that one answer got through. A cancel that
    // ran after the confirm would make it 2.
    int calls = 0;
    CenterAlert::Options options;
    options.cancel = QStringLiteral("取消");
    options.confirmCallback = [&] { ++calls; };
    options.cancelCallback = [&] { ++calls; };
    // Held in a QPointer because the alert is deleted once it has closed, which the wait further
    // down relies on. By then nothing is left to run the callbacks, which refer to this function's
    // locals.
    QPointer<CenterAlert> alert = CenterAlert::open(window, QStringLiteral("确定"), QStringLiteral("提示"), options);
    QVERIFY(testsupport::doubleClick(alert->confirmButton()));
    QVERIFY(testsupport::click(alert->cancelButton()));
    QVERIFY(m_clock.waitPastTheTaps());
    QTRY_VERIFY(alert.isNull());
    m_effects = calls;
}

// Answers of a choice list to a double click on one of its rows.
void TestTapTargets::chooseFromAChoiceList()
{
    QWidget *window = standaloneWindow();
    uitest::showWindow(window);
    int answers = 0;
    std::optional<int> chosen;
    // The lambda captures nothing and takes pointers instead. A coroutine's parameters are copied
    // into its frame, while captures stay in the lambda object and are lost if that goes before
    // the coroutine resumes.
    auto choose = [](QWidget *host, int *answers, std::optional<int> *chosen) -> QCoro::Task<void> {
        const QStringList years { QStringLiteral("1年以下"), QStringLiteral("1-3年"), QStringLiteral("3-5年") };
        *chosen = co_await showCupertinoActionSheets(host, QStringLiteral("年限"), years);
        ++*answers;
    };
    // Runs the coroutine without awaiting it, so this function can go on and click the sheet that
    // the coroutine is waiting for.
    startDetached(choose(window, &answers, &chosen));
    auto *sheet = uitest::openOverlay<ActionSheets>(window);
    QVERIFY(sheet);
    // Clicked where a person sees it: once its rows are laid out.
    QTRY_COMPARE(sheet->rows().at(1)->height(), 52);
    QVERIFY(testsupport::doubleClick(sheet->rows().at(1)));
    QTRY_VERIFY(answers > 0);
    QVERIFY(m_clock.waitPastTheTaps());
    // Rows are numbered from 0, so the second one, 1-3年, has to come back as 1. The comparison
    // also fails if the sheet closed without a choice.
    QCOMPARE(chosen, std::optional<int>(1));
    m_effects = answers;
}

BankCardPage *TestTapTargets::bankCards()
{
    m_service.replyData(
        "GET", kCards, Json::array({ bankCard("a", "6222021202001231111"), bankCard("b", "6222021202002222") }));
    QWidget *window = standaloneWindow();
    auto *page = new BankCardPage(window);
    page->resize(window->size());
    uitest::showWindow(window);
    LoadingOverlay::setHost(window);
    // QTRY_VERIFY and its relatives return without a value, which a function returning a pointer
    // cannot do. Hence qWaitFor and a null result.
    if (!QTest::qWaitFor([&] { return page->list()->listView()->model()->rowCount() == 2; })
        || !testsupport::settle(page->list()->listView()))
        return nullptr;
    return page;
}

// Detail panels opened by a double click on a bank card tile, beside its "解绑".
void TestTapTargets::openABankCardRow()
{
    BankCardPage *page = bankCards();
    QVERIFY(page);
    QListView *view = page->list()->listView();
    const QRect row = view->visualRect(view->model()->index(1, 0));
    // The press lies 20 px in from the row's left edge, at mid-height and in viewport coordinates,
    // since rows are painted and have no widget of their own to click.
    QVERIFY(testsupport::doubleClick(view->viewport(), QPoint(row.left() + 20, row.center().y())));
    QVERIFY(m_clock.waitPastTheTaps());
    m_effects = openPanels(m_window.get());
}

// Detail panels opened by a double click on a card of a grid.
void TestTapTargets::openAGridCard()
{
    m_service.replyData("POST", kReviews,
        Json { { "content",
            Json::array({ Json { { "caseId", "c1" }, { "mediateId", "md1" }, { "debtorName", "债务人1" },
                { "mediationStatus", "391" }, { "reviewStatus", "0" } } }) } });
    m_service.replyData("POST", kReviewCounts, Json { { "processNumber", Json::object() } });
    m_service.replyData("GET", kReviewDetail, Json { { "mediateId", "md1" }, { "mediateStage", "391" } });
    QWidget *window = standaloneWindow();
    auto *page = new CaseReviewListPage(CaseHandleType::mediate, window);
    page->resize(window->size());
    uitest::showWindow(window);
    QTRY_COMPARE(page->grid()->itemCount(), 1);
    const testsupport::RowPoint card = testsupport::cardPoint(page->grid(), 0);
    QVERIFY(testsupport::doubleClick(card.viewport, card.at));
    QVERIFY(m_clock.waitPastTheTaps());
    // One detail request and one open panel are checked separately, as a second panel and a
    // repeated request are different ways of acting twice.
    QTRY_COMPARE(m_service.countOf(kReviewDetail), 1);
    m_effects = openPanels(window);
}

// Tab changes (each reloads the organisations) made by a double click on a rail entry.
void TestTapTargets::selectARailEntry()
{
    TabPage *tabs = m_root.show();
    // Waits for the first tab's own load before the spy is attached, so that only changes caused
    // by the double click are recorded.
    QTRY_COMPARE(m_service.countOf(kCompanies), 1);
    QSignalSpy changes(tabs->model(), &BaseModel::changed);
    QVERIFY(testsupport::doubleClick(tabs->railTab(1)));
    QTRY_COMPARE(m_service.countOf(kCompanies), 2);
    QVERIFY(m_clock.waitPastTheTaps());
    QCOMPARE(tabs->model()->selectedIndex(), 1);
    // The first load and one tab change make 2. It is compared again after the clock, because the
    // wait above stops at 2 and would not see a third request that came later.
    QCOMPARE(m_service.countOf(kCompanies), 2);
    m_effects = int(changes.count());
}

void TestTapTargets::buttonInsideATileTakesItsClick()
{
    m_service.replyData("GET", kUnbindB, nullptr);
    BankCardPage *page = bankCards();
    QVERIFY(page);
    auto *rows = qobject_cast<RowDelegate *>(page->list()->listView()->itemDelegate());
    QVERIFY(rows);
    // Row 1 holds card b, the one kUnbindB names. The delegate supplies the button's rectangle, as
    // the button is part of the painted row and cannot be looked up as a widget.
    const QList<RowDelegate::Button> buttons = rows->buttons(1);
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first().name, QStringLiteral("解绑"));
    QVERIFY(testsupport::click(page->list()->listView()->viewport(), buttons.first().rect.center()));
    QTRY_COMPARE(page->model()->bankCards().size(), 1);
    QVERIFY(m_clock.waitPastTheTaps());
    // One unbind request and no open panel show that the click went to the button and not to the
    // tile as well. The cards were fetched just once, so the row left the model without a reload.
    QCOMPARE(m_service.countOf(kUnbindB), 1);
    QCOMPARE(openPanels(m_window.get()), 0);
    QCOMPARE(m_service.countOf(kCards), 1);
}

void TestTapTargets::pageGoneBeforeTheTapRunsNothing()
{
    // A tap area waits out a double click before it taps; its page may go meanwhile.
    QWidget *window = standaloneWindow();
    auto *page = new QWidget(window);
    page->resize(window->size());
    int taps = 0;
    auto *tile = new RippleWidget(new QLabel(QStringLiteral("银行卡")), page);
    tile->resize(200, 60);
    tile->setOnTap([&taps] { ++taps; });
    uitest::showWindow(window);
    QVERIFY(testsupport::click(tile, QPoint(20, tile->height() / 2)));
    // Makes sure the tap is still waiting when the page is deleted. If it had already run, the
    // test would not exercise the case it is for.
    QVERIFY(tile->isPending());
    delete page;
    // Long enough for the deleted tile's tap to have run, had deletion not cancelled it.
    QVERIFY(m_clock.waitPastTheTaps());
    QCOMPARE(taps, 0);
}

void TestTapTargets::plainTargetActsOnAClick_data()
{
    // The numbers are the kinds plainTarget() builds, with 2 handled by its default branch.
    QTest::addColumn<int>("kind");
    QTest::newRow("picture") << 0;
    QTest::newRow("read-only field: 接单地区") << 1;
    QTest::newRow("card") << 2;
}

void TestTapTargets::plainTargetActsOnAClick()
{
    QFETCH(int, kind);
    QWidget *window = standaloneWindow();
    int taps = 0;
    QWidget *target = plainTarget(kind, window, taps);
    window->show();
    QVERIFY(testsupport::click(target));
    // Compared at once, without a wait: these targets act within the release and do not hold the
    // tap back for a possible double click.
    QCOMPARE(taps, 1);
    // Pressed on it, let go beside it: no tap.
    QVERIFY(testsupport::drag(target, QPoint(0, target->height()), QPoint(target->width() / 2, target->height() - 2)));
    // The pull starts 2 px above the lower edge and goes down by the target's full height. For the
    // 200 px picture that is from y = 198 to 398, well outside it.
    QCOMPARE(taps, 1);
}

void TestTapTargets::releaseWithoutItsPressDoesNothing()
{
    QFETCH(int, kind);
    QWidget *window = standaloneWindow();
    int taps = 0;
    QWidget *target = plainTarget(kind, window, taps);
    auto *cover = new GoneOnPress;
    cover->setParent(window);
    window->show();
    // The cover copies the target's geometry, so the layout has to be finished first. The
    // read-only field gets its place only then.
    QVERIFY(testsupport::settle(target));
    // mapTo turns the target's corner into window coordinates, needed because the field is a child
    // of the form and not of the window itself.
    cover->setGeometry(QRect(target->mapTo(window, QPoint(0, 0)), target->size()));
    cover->show();
    QVERIFY(testsupport::click(cover));
    QVERIFY(cover->isHidden());
    QCOMPARE(taps, 0);
    // A full click afterwards has to count. It shows that the target was working all along and
    // that the zero above came from the missing press.
    QVERIFY(testsupport::click(target));
    QCOMPARE(taps, 1);
}

} // namespace tst_tap_targets

CHENGXI_TEST(tst_tap_targets::TestTapTargets);
#include "tst_tap_targets.moc"
