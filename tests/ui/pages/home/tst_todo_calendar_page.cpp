#include "../root_tab_test_support.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/item_button_accessible.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/reader_states.h"
#include "ui/pages/case/repayment/repayment_todo_list_page.h"
#include "ui/pages/case/view_model/repayment_todo_list_model.h"
#include "ui/pages/home/calendar_day_page.h"
#include "ui/pages/home/calendar_grid.h"
#include "ui/pages/home/calendar_month_page.h"
#include "ui/pages/home/todo_calendar_page.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "view_model/base/toast_sink.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

namespace tst_todo_calendar_page {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::RecordedRequest;

namespace todo_calendar_test {

const QString kNotices = QStringLiteral("/msg-service/notice/getAllByLawyer");
const QString kCourtFees = QStringLiteral("/order-service/court/getCount");
const QString kRepayments = QStringLiteral("/order-service/calendar/repaymentDate");

QString dayKey(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

Json entries(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json::object());
    return list;
}

QList<RecordedRequest> requestsTo(const FakeService &service, const QString &path)
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : service.requests()) {
        if (request.path == path)
            found << request;
    }
    return found;
}

QString monthAsked(const RecordedRequest &request)
{
    for (const auto &[name, value] : request.query) {
        if (name == QStringLiteral("selectMonth"))
            return value.value_or(QString());
    }
    return {};
}

QStringList cardTexts(const CalendarDayPage *page)
{
    QStringList texts;
    for (RippleWidget *card : page->reminderCards())
        texts << card->text();
    return texts;
}

// A person's click on the day, through the window.
bool clickDay(CalendarGrid *grid, QDate date)
{
    return testsupport::click(
        grid->viewport(), [grid, date] { return grid->visualRect(grid->indexOf(date)).center(); });
}

// What a reader hears of the day.
QString dayName(const CalendarGrid *grid, QDate date)
{
    QAccessibleInterface *node = ItemViewAccessible::itemNode(const_cast<CalendarGrid *>(grid), grid->indexOf(date));
    return node ? node->text(QAccessible::Name) : QString();
}

// The cells that do not show their own day of the month of `month`: the
// 42 days from the Sunday on or before its 1st, in reading order.
QStringList misplacedDays(const CalendarGrid *grid, QDate month)
{
    QStringList misplaced;
    const QDate first = CalendarGrid::firstShown(month);
    for (int i = 0; i < CalendarGrid::kDays; ++i) {
        const QDate date = first.addDays(i);
        const CalendarGrid::Day &day = grid->dayAt(i);
        if (day.date != date || day.inMonth != (date.month() == month.month()))
            misplaced << QStringLiteral("%1: %2").arg(i).arg(day.date.toString(Qt::ISODate));
    }
    return misplaced;
}

QStringList countTexts(const CalendarDayPage *page)
{
    QStringList texts;
    for (RippleWidget *card : page->reminderCards())
        texts << card->findChild<QLabel *>(QStringLiteral("todoCount"))->text();
    return texts;
}

// The todo calendar opened by its route, against the fake service.
class TestTodoCalendarPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        roottabtest::quietStart();
        setToastSink(&m_sink);
    }
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        QVERIFY(m_root.open());
        m_service.replyData("GET", kCourtFees, 0);
        m_service.replyData("GET", kNotices, Json::object());
    }
    void cleanup()
    {
        m_navigator.reset();
        m_root.close();
    }

    void dayCardsAndCounts_data();
    void dayCardsAndCounts();
    void courtFeeStandsOnceOnTodayAfterTwoPullDowns();
    void chevronsLoadTheMonthShown();
    void januaryGoesBackToDecember();
    void dayOfAnotherMonthLoadsThatMonth();
    void newestLoadWins();
    void oneFailedRequestFailsTheLoad_data();
    void oneFailedRequestFailsTheLoad();
    void weeksStartOnSundayAndDaysOutsideTheRangeAreDisabled();
    void reminderTapsOpenTheirListsKeyedByType();
    void chevronThenTheSameKindListsTheNewDaysCases();
    void daysAreOneTabStop_data();
    void daysAreOneTabStop();
    void eachDayIsToldOnce();
    void aReaderPressOnADayTellsThatDayAlone();
    void choosingADayOrAReminderIsTold_data();
    void choosingADayOrAReminderIsTold();
    void aReminderGoneUnderTheKeysHandsThemOn();
    void monthButtonsTellTheMonthTheyBrought_data();
    void monthButtonsTellTheMonthTheyBrought();

private:
    TodoCalendarPage *open()
    {
        return roottabtest::openRoute<TodoCalendarPage>(
            m_navigator, QStringLiteral("upcomingCalendar"), QSize(1200, 760));
    }
    // Opens the page and waits for its first load to end.
    TodoCalendarPage *openLoaded()
    {
        TodoCalendarPage *page = open();
        if (page && !QTest::qWaitFor([page] { return page->model()->viewState() != ViewState::busy; }))
            return nullptr;
        return page;
    }
    void serveToday(const Json &reminders, int courtFees)
    {
        m_service.replyData("GET", kNotices, Json { { dayKey(QDate::currentDate()).toStdString(), reminders } });
        m_service.replyData("GET", kCourtFees, courtFees);
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_root;
    std::unique_ptr<Navigator> m_navigator;
};

void TestTodoCalendarPage::dayCardsAndCounts_data()
{
    QTest::addColumn<int>("repayments");
    QTest::addColumn<int>("courtFees");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QStringList>("counts");
    QTest::newRow("99 and a court fee") << 99 << 3 << QStringList { "案件开庭，1", "被告还款，99", "法院缴费，3" }
                                        << QStringList { "1", "99", "3" };
    QTest::newRow("100 shows 99+, no court fee at 0")
        << 100 << 0 << QStringList { "案件开庭，1", "被告还款，99+" } << QStringList { "1", "99+" };
}

void TestTodoCalendarPage::dayCardsAndCounts()
{
    QFETCH(int, repayments);
    QFETCH(int, courtFees);
    QFETCH(QStringList, cards);
    QFETCH(QStringList, counts);
    serveToday(
        Json { { "repaymentDateRemind", entries(repayments) }, { "trailSessionRemind", entries(1) } }, courtFees);
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    QCOMPARE(page->currentView(), page->listView()->parentWidget());
    // The body is on show in the list's scroll area.
    QTRY_VERIFY(page->dayPage()->isVisible());
    QVERIFY(page->contentWidget()->isVisible());
    QVERIFY(page->listView()->scrollArea()->isAncestorOf(page->dayPage()));
    const QList<RecordedRequest> asked = requestsTo(m_service, kNotices);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(monthAsked(asked.first()), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    QCOMPARE(requestsTo(m_service, kCourtFees).size(), 1);
    QTRY_COMPARE(cardTexts(page->dayPage()), cards);
    QCOMPARE(countTexts(page->dayPage()), counts);
    // One dot for the day however many reminders: the cell names them.
    const CalendarGrid::Day *today = page->dayPage()->calendar()->day(QDate::currentDate());
    QVERIFY(today);
    QVERIFY(today->today);
    QVERIFY(today->selected);
    QCOMPARE(today->reminders.size(), cards.size());
    QVERIFY(dayName(page->dayPage()->calendar(), QDate::currentDate())
                .contains(QStringLiteral("被告还款 ") + QString::number(repayments)));
    QCOMPARE(page->titleLabel()->text(), QDate::currentDate().toString(QStringLiteral("yyyy年MM月")));
    QVERIFY(qobject_cast<CalendarMonthPage *>(page->contentWidget()));
}

void TestTodoCalendarPage::courtFeeStandsOnceOnTodayAfterTwoPullDowns()
{
    serveToday(Json::object(), 2);
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    for (int pull = 0; pull < 2; ++pull) {
        page->listView()->requestRefresh();
        QTRY_COMPARE(requestsTo(m_service, kCourtFees).size(), 2 + pull);
        QTRY_VERIFY(!page->listView()->isRefreshing());
    }
    QTRY_COMPARE(cardTexts(page->dayPage()), QStringList { "法院缴费，2" });
    QCOMPARE(page->model()->getDayTodoInfoList(QDate::currentDate()).size(), 1);
    QVERIFY(m_sink.shown.isEmpty());
}

// The chevrons, clicked: each month asked for once, and both grids (the
// left column's and the month's) show each of their days in its own cell;
// a day that only kept its looks must not stay over from the month before.
void TestTodoCalendarPage::chevronsLoadTheMonthShown()
{
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    const auto grids = [page] {
        auto *month = qobject_cast<CalendarMonthPage *>(page->contentWidget());
        return QList<const CalendarGrid *> { page->dayPage()->calendar(), month ? month->calendar() : nullptr };
    };
    const QDate today = QDate::currentDate();
    const QDate next = today.addMonths(1);
    QVERIFY(testsupport::click(page->nextMonthButton()));
    QCOMPARE(page->model()->selectedDay(), QDate(next.year(), next.month(), 1));
    QCOMPARE(page->titleLabel()->text(), next.toString(QStringLiteral("yyyy年MM月")));
    QTRY_COMPARE(requestsTo(m_service, kNotices).size(), 2);
    QCOMPARE(monthAsked(requestsTo(m_service, kNotices).last()), next.toString(QStringLiteral("yyyy-MM")));
    // A month change is no first load: no busy view.
    QTRY_COMPARE(page->currentView(), page->listView()->parentWidget());
    QTRY_VERIFY(testsupport::loadsEnded());
    for (const CalendarGrid *grid : grids()) {
        QVERIFY(grid);
        QCOMPARE(misplacedDays(grid, next), QStringList());
    }
    QVERIFY(testsupport::click(page->previousMonthButton()));
    QTRY_COMPARE(requestsTo(m_service, kNotices).size(), 3);
    QCOMPARE(monthAsked(requestsTo(m_service, kNotices).last()), today.toString(QStringLiteral("yyyy-MM")));
    QTRY_VERIFY(testsupport::loadsEnded());
    for (const CalendarGrid *grid : grids()) {
        QVERIFY(grid);
        QCOMPARE(misplacedDays(grid, today), QStringList());
    }
}

void TestTodoCalendarPage::januaryGoesBackToDecember()
{
    TodoCalendarModel model;
    model.setSelectedDay(QDate(2027, 1, 31));
    model.goNextMonth();
    QCOMPARE(model.selectedDay(), QDate(2027, 2, 1));
    model.setSelectedDay(QDate(2027, 1, 20));
    model.goPreviousMonth();
    QCOMPARE(model.selectedDay(), QDate(2026, 12, 1));
    const auto asked = [this](const QString &month) {
        for (const RecordedRequest &request : requestsTo(m_service, kNotices)) {
            if (monthAsked(request) == month)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(asked(QStringLiteral("2026-12")));
    // The chevrons stop at the range's ends.
    model.setSelectedDay(QDate(2010, 10, 20));
    QVERIFY(!model.canGoPreviousMonth());
    model.goPreviousMonth();
    QCOMPARE(model.selectedDay(), QDate(2010, 10, 20));
    model.setSelectedDay(QDate(2030, 3, 1));
    QVERIFY(!model.canGoNextMonth());
    QVERIFY(model.canGoPreviousMonth());
    QTRY_VERIFY(asked(QStringLiteral("2030-03")));
}

void TestTodoCalendarPage::dayOfAnotherMonthLoadsThatMonth()
{
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    // The first shown day is the Sunday on or before the 1st, or the 1st itself.
    const QDate today = QDate::currentDate();
    const QDate lastShown = CalendarGrid::firstShown(today).addDays(CalendarGrid::kWeeks * 7 - 1);
    CalendarGrid *grid = page->dayPage()->calendar();
    QVERIFY(grid->day(lastShown));
    QVERIFY(!grid->day(lastShown)->inMonth);
    const QString month = lastShown.toString(QStringLiteral("yyyy-MM"));
    const auto asked = [this, month] {
        int n = 0;
        for (const RecordedRequest &request : requestsTo(m_service, kNotices))
            n += monthAsked(request) == month;
        return n;
    };
    QVERIFY(clickDay(grid, lastShown));
    QCOMPARE(page->model()->selectedDay(), lastShown);
    QTRY_COMPARE(asked(), 1);
    // A day of the same month loads nothing.
    QVERIFY(clickDay(grid, lastShown.addDays(-1)));
    QCOMPARE(page->model()->selectedDay(), lastShown.addDays(-1));
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(asked(), 1);
}

void TestTodoCalendarPage::newestLoadWins()
{
    // The current month answers late, the next one at once.
    const QString thisMonth = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
    const QDate nextFirst = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(1);
    m_service.reset();
    m_service.replyData("GET", kCourtFees, 0);
    m_service.setFallback([thisMonth, nextFirst](const RecordedRequest &request) -> std::optional<CannedReply> {
        if (request.path != kNotices)
            return std::nullopt;
        CannedReply reply;
        const bool late = monthAsked(request) == thisMonth;
        const QDate day = late ? QDate::currentDate() : nextFirst;
        const Json reminders { { "trailSessionRemind", entries(late ? 2 : 1) } };
        reply.body = FakeService::envelope(Json { { dayKey(day).toStdString(), reminders } });
        reply.delayMs = late ? 400 : 0;
        return reply;
    });
    TodoCalendarPage *page = open();
    QVERIFY(page);
    QTRY_COMPARE(requestsTo(m_service, kNotices).size(), 1);
    page->model()->goNextMonth();
    QTRY_VERIFY(!page->model()->getDayTodoInfoList(nextFirst).isEmpty());
    QTRY_VERIFY(testsupport::loadsEnded());
    // The late answer for the month before is dropped.
    QVERIFY(page->model()->getDayTodoInfoList(QDate::currentDate()).isEmpty());
    QCOMPARE(cardTexts(page->dayPage()), QStringList { "案件开庭，1" });
    m_service.setFallback({});
}

void TestTodoCalendarPage::oneFailedRequestFailsTheLoad_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("reminders") << kNotices;
    QTest::newRow("court fees") << kCourtFees;
}

void TestTodoCalendarPage::oneFailedRequestFailsTheLoad()
{
    QFETCH(QString, failing);
    serveToday(Json { { "trailSessionRemind", entries(1) } }, 1);
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    QTRY_COMPARE(page->dayPage()->reminderCards().size(), 2);
    CannedReply failure;
    failure.status = 500;
    m_service.reply("GET", failing, failure);
    page->listView()->requestRefresh();
    // A failed pull-down turns the page into the error view and toasts.
    QTRY_VERIFY(qobject_cast<ViewStateErrorWidget *>(page->currentView()));
    QTRY_COMPARE(m_sink.shown.size(), 1);
    // "重试" loads again.
    serveToday(Json::object(), 0);
    auto *retry = page->currentView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QVERIFY(testsupport::click(retry));
    QTRY_COMPARE(page->currentView(), page->listView()->parentWidget());
    QTRY_VERIFY(page->dayPage()->reminderCards().isEmpty());
}

void TestTodoCalendarPage::weeksStartOnSundayAndDaysOutsideTheRangeAreDisabled()
{
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    QCOMPARE(CalendarGrid::firstShown(QDate(2026, 12, 14)), QDate(2026, 11, 29));
    QCOMPARE(CalendarGrid::firstShown(QDate(2026, 11, 3)), QDate(2026, 11, 1));
    CalendarGrid *grid = page->dayPage()->calendar();
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("周日"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("周一"));
    page->onDaySelected(QDate(2010, 10, 20));
    QVERIFY(!grid->day(QDate(2010, 10, 15))->enabled);
    QVERIFY(grid->day(QDate(2010, 10, 16))->enabled);
    // A disabled day selects nothing.
    QVERIFY(clickDay(grid, QDate(2010, 10, 15)));
    QCOMPARE(page->model()->selectedDay(), QDate(2010, 10, 20));
    QCOMPARE(dayName(grid, QDate(2010, 10, 20)), QStringLiteral("2010年10月20日，无提醒，已选中"));
    QCOMPARE(dayName(grid, QDate(2010, 10, 16)), QStringLiteral("2010年10月16日，无提醒"));
}

void TestTodoCalendarPage::reminderTapsOpenTheirListsKeyedByType()
{
    serveToday(Json { { "repaymentDateRemind", entries(2) }, { "trailSessionRemind", entries(1) } }, 0);
    m_service.replyData("GET", kRepayments, Json { { "content", Json::array() }, { "totalElements", 0 } });
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    QTRY_COMPARE(page->dayPage()->reminderCards().size(), 2);
    QTest::mouseClick(page->dayPage()->reminderCards().at(1), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<RepaymentTodoListPage *>(page->contentWidget()));
    QPointer<QWidget> repayments = page->contentWidget();
    QCOMPARE(qobject_cast<RepaymentTodoListPage *>(repayments.data())->model()->date(), QDate::currentDate());
    // The same type again keeps its list; another type makes a fresh one.
    QTest::mouseClick(page->dayPage()->reminderCards().at(1), Qt::LeftButton);
    QTRY_VERIFY(!page->dayPage()->reminderCards().at(1)->isPending());
    QCOMPARE(page->contentWidget(), repayments.data());
    QTest::mouseClick(page->dayPage()->reminderCards().at(0), Qt::LeftButton);
    QTRY_COMPARE(page->contentWidget()->objectName(), QStringLiteral("LitigationTodoListPage"));
    QTRY_VERIFY(!repayments);
    // A day brings a fresh month view back.
    page->onDaySelected(QDate::currentDate());
    QVERIFY(qobject_cast<CalendarMonthPage *>(page->contentWidget()));
}

void TestTodoCalendarPage::chevronThenTheSameKindListsTheNewDaysCases()
{
    const QDate today = QDate::currentDate();
    const QDate nextFirst = QDate(today.year(), today.month(), 1).addMonths(1);
    const Json reminders { { "repaymentDateRemind", entries(1) } };
    m_service.replyData("GET", kNotices,
        Json { { dayKey(today).toStdString(), reminders }, { dayKey(nextFirst).toStdString(), reminders } });
    m_service.replyData("POST", kRepayments, Json { { "content", Json::array() }, { "totalElements", 0 } });
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    QTRY_COMPARE(page->dayPage()->reminderCards().size(), 1);
    QVERIFY(testsupport::click(page->dayPage()->reminderCards().first()));
    QTRY_VERIFY(qobject_cast<RepaymentTodoListPage *>(page->contentWidget()));
    QTRY_COMPARE(requestsTo(m_service, kRepayments).size(), 1);

    // The next month: today's cases give way; its first day's reminder lists that day's cases.
    QVERIFY(testsupport::click(page->nextMonthButton()));
    QTRY_VERIFY(qobject_cast<CalendarMonthPage *>(page->contentWidget()));
    QTRY_COMPARE(requestsTo(m_service, kNotices).size(), 2);
    QTRY_COMPARE(cardTexts(page->dayPage()), QStringList { "被告还款，1" });
    QVERIFY(testsupport::click(page->dayPage()->reminderCards().first()));
    QTRY_COMPARE(requestsTo(m_service, kRepayments).size(), 2);
    const auto *list = qobject_cast<RepaymentTodoListPage *>(page->contentWidget());
    QVERIFY(list);
    QCOMPARE(list->model()->date(), nextFirst);
    QCOMPARE(QString::fromStdString(
                 requestsTo(m_service, kRepayments).last().json()["searchExample"]["selectDate"].get<std::string>()),
        dayKey(nextFirst));
}

void TestTodoCalendarPage::daysAreOneTabStop_data()
{
    QTest::addColumn<bool>("month");
    QTest::newRow("the day column") << false;
    QTest::newRow("the month") << true;
}

// Tab comes into the days on today and leaves them with the next Tab;
// Shift+Tab comes back to the same day. In the day column an arrow then goes
// to the next day, which tells its date, and Enter chooses it: its reminders
// show below, and the keys stay on it.
void TestTodoCalendarPage::daysAreOneTabStop()
{
    QFETCH(bool, month);
    const QDate today = QDate::currentDate();
    const bool lastShown = today == CalendarGrid::firstShown(today).addDays(CalendarGrid::kWeeks * 7 - 1);
    const QDate next = lastShown ? today.addDays(-1) : today.addDays(1);
    m_service.replyData(
        "GET", kNotices, Json { { dayKey(next).toStdString(), Json { { "repaymentDateRemind", entries(3) } } } });
    KeyboardFocus::install();
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    auto *monthPage = qobject_cast<CalendarMonthPage *>(page->contentWidget());
    QVERIFY(monthPage);
    CalendarGrid *grid = month ? monthPage->calendar() : page->dayPage()->calendar();
    QTRY_VERIFY(grid->isVisible());
    QVERIFY(testsupport::tabTo(grid, 120));
    QCOMPARE(grid->currentDay(), today);
    QVERIFY(testsupport::key(grid, Qt::Key_Tab));
    QVERIFY(QApplication::focusWidget() != grid);
    QVERIFY(testsupport::key(grid, Qt::Key_Backtab));
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentDay(), today);
    if (month)
        return;
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(grid, lastShown ? Qt::Key_Left : Qt::Key_Right));
    QCOMPARE(grid->currentDay(), next);
    QCOMPARE(events.focusNames().size(), 1);
    QVERIFY(events.focusNames().first().startsWith(next.toString(QStringLiteral("yyyy年M月d日"))));
    QCOMPARE(page->model()->selectedDay(), today);
    const QPointer<QWidget> shown = monthPage;
    QVERIFY(testsupport::key(grid, Qt::Key_Return));
    QCOMPARE(page->model()->selectedDay(), next);
    QTRY_COMPARE(cardTexts(page->dayPage()), QStringList { QStringLiteral("被告还款，3") });
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentDay(), next);
    // The month on show follows the day; it is not made again.
    QVERIFY(shown);
    QCOMPARE(page->contentWidget(), shown.data());
}

// Opening the calendar tells a reader no day of its own: the days are the
// cells of their grid, which is told shown once, and the keys go to 返回.
// Only a day the answer changed is told renamed, once at most.
void TestTodoCalendarPage::eachDayIsToldOnce()
{
    const QDate today = QDate::currentDate();
    serveToday(Json { { "trailSessionRemind", entries(1) } }, 0);
    testsupport::AccessibilityEvents events;
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    auto *monthPage = qobject_cast<CalendarMonthPage *>(page->contentWidget());
    QVERIFY(monthPage);
    QTRY_VERIFY(monthPage->calendar()->isVisible());
    QTRY_COMPARE(cardTexts(page->dayPage()), QStringList { QStringLiteral("案件开庭，1") });
    const QRegularExpression aDay(QStringLiteral("^\\d{4}年\\d+月\\d+日，"));
    const auto aboutDays = [&](QAccessible::Event type) {
        QStringList days;
        for (const testsupport::AccessibilityEvents::Told &event : events.told(type)) {
            if (aDay.match(event.name).hasMatch())
                days << event.name;
        }
        return days;
    };
    // The keys go to 返回, and nowhere before: a day made current while
    // the keys are elsewhere is no focus.
    QCOMPARE(events.focusNames(), QStringList { QStringLiteral("返回") });
    QCOMPARE(aboutDays(QAccessible::ObjectShow), QStringList());
    QCOMPARE(aboutDays(QAccessible::ObjectHide), QStringList());
    const QStringList renamed = aboutDays(QAccessible::NameChanged);
    QVERIFY2(renamed.size() <= 2, qPrintable(renamed.join(u'|')));
    for (const QString &day : renamed)
        QVERIFY2(day.startsWith(today.toString(QStringLiteral("yyyy年M月d日"))), qPrintable(day));
    for (CalendarGrid *grid : { page->dayPage()->calendar(), monthPage->calendar() }) {
        const QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(grid));
        qsizetype shown = 0;
        for (const testsupport::AccessibilityEvents::Told &event : events.told(QAccessible::ObjectShow))
            shown += event.id == id ? 1 : 0;
        QCOMPARE(shown, 1);
    }
}

// A reader presses a day of the day column while the keys are elsewhere:
// the day is chosen, the keys come into the column on it, and the only day
// a reader is told is that one (the grid as the keys come in, then the
// day), never the day the keys were on before.
void TestTodoCalendarPage::aReaderPressOnADayTellsThatDayAlone()
{
    const QDate today = QDate::currentDate();
    const bool lastShown = today == CalendarGrid::firstShown(today).addDays(CalendarGrid::kWeeks * 7 - 1);
    const QDate other = lastShown ? today.addDays(-1) : today.addDays(1);
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    CalendarGrid *grid = page->dayPage()->calendar();
    QTRY_VERIFY(grid->isVisible());
    QCOMPARE(grid->currentDay(), today);
    QVERIFY(!grid->hasFocus());
    QAccessibleInterface *day = ItemViewAccessible::itemNode(grid, grid->indexOf(other));
    QVERIFY(day && day->actionInterface());
    testsupport::AccessibilityEvents events;
    day->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(page->model()->selectedDay(), other);
    QTRY_VERIFY(
        grid->hasFocus() && !events.moves().isEmpty() && events.moves().last().id == QAccessible::uniqueId(day));
    const QRegularExpression aDay(QStringLiteral("^\\d{4}年\\d+月\\d+日，"));
    QStringList days;
    for (const testsupport::AccessibilityEvents::Told &told : events.told(QAccessible::Focus)) {
        if (aDay.match(told.name).hasMatch())
            days << told.name;
    }
    QCOMPARE(days, QStringList { dayName(grid, other) });
    QVERIFY(days.first().endsWith(QStringLiteral("，已选中")));
    QCOMPARE(grid->currentDay(), other);
    // Heard as the keys come onto it, not again as a message.
    QCOMPARE(events.messages(), QStringList());
}

void TestTodoCalendarPage::choosingADayOrAReminderIsTold_data()
{
    QTest::addColumn<bool>("reminder");
    QTest::newRow("a day, by Enter") << false;
    QTest::newRow("a reminder, by Enter") << true;
}

// Enter on a day of the day column chooses it, Enter on a reminder shows
// its cases beside the column: the keys stay where they are, and a reader
// hears what they are on turn checked (the chosen day, the reminder on show)
// and its name say so, and a message with that name, the one Orca speaks.
void TestTodoCalendarPage::choosingADayOrAReminderIsTold()
{
    QFETCH(bool, reminder);
    const QDate today = QDate::currentDate();
    const bool lastShown = today == CalendarGrid::firstShown(today).addDays(CalendarGrid::kWeeks * 7 - 1);
    const QDate other = lastShown ? today.addDays(-1) : today.addDays(1);
    serveToday(Json { { "repaymentDateRemind", entries(2) } }, 0);
    m_service.replyData("GET", kRepayments, Json { { "content", Json::array() }, { "totalElements", 0 } });
    KeyboardFocus::install();
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    QTRY_COMPARE(page->dayPage()->reminderCards().size(), 1);
    QWidget *keys = nullptr;
    if (reminder) {
        keys = page->dayPage()->reminderCards().first();
        QVERIFY(testsupport::tabTo(keys, 120));
    } else {
        keys = page->dayPage()->calendar();
        QVERIFY(testsupport::tabTo(keys, 120));
        QVERIFY(testsupport::key(keys, lastShown ? Qt::Key_Left : Qt::Key_Right));
    }
    QAccessibleInterface *node = reminder ? QAccessible::queryAccessibleInterface(keys)
                                          : ItemViewAccessible::keysNode(page->dayPage()->calendar());
    QVERIFY(node);
    QVERIFY(node->state().checkable && !node->state().checked);
    const QString name = node->text(QAccessible::Name);
    QVERIFY(!name.isEmpty() && !name.endsWith(QStringLiteral("已选中")));
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(keys, Qt::Key_Return));
    if (reminder)
        QTRY_VERIFY(qobject_cast<RepaymentTodoListPage *>(page->contentWidget()));
    else
        QTRY_COMPARE(page->model()->selectedDay(), other);
    QCOMPARE(QApplication::focusWidget(), keys);
    const QAccessible::Id id = QAccessible::uniqueId(node);
    const auto told = [&events, id] {
        for (const testsupport::AccessibilityEvents::Told &event : events.told(QAccessible::StateChanged)) {
            if (event.id == id && event.changed.checked)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(told());
    QVERIFY(node->state().checked);
    const QString chosen = ReaderStates::chosenName(name, true);
    QCOMPARE(node->text(QAccessible::Name), chosen);
    const auto renamed = [&events, id, &chosen] {
        for (const testsupport::AccessibilityEvents::Told &event : events.told(QAccessible::NameChanged)) {
            if (event.id == id && event.name == chosen)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(renamed());
    // Orca speaks no name change: the choice is told as a message too, once
    // (beside what the reminder's list tells as it loads).
    QVERIFY2(events.messages().count(chosen) == 1, qPrintable(events.messages().join(u'|')));
}

void TestTodoCalendarPage::monthButtonsTellTheMonthTheyBrought_data()
{
    QTest::addColumn<bool>("next");
    QTest::newRow("下个月") << true;
    QTest::newRow("上个月") << false;
}

// Enter on 下个月 or 上个月: the keys stay on it, and a reader hears the month
// now on show from it (its description) and as a message.
void TestTodoCalendarPage::monthButtonsTellTheMonthTheyBrought()
{
    QFETCH(bool, next);
    KeyboardFocus::install();
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    QAbstractButton *button = next ? page->nextMonthButton() : page->previousMonthButton();
    const QDate today = QDate::currentDate();
    QCOMPARE(button->accessibleDescription(), today.toString(QStringLiteral("yyyy年MM月")));
    QVERIFY(testsupport::tabTo(button, 120));
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(button, Qt::Key_Return));
    const QDate shown = today.addMonths(next ? 1 : -1);
    const QString month = shown.toString(QStringLiteral("yyyy年MM月"));
    QTRY_COMPARE(page->titleLabel()->text(), month);
    QCOMPARE(QApplication::focusWidget(), button);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(node->text(QAccessible::Description), month);
    bool told = false;
    for (const testsupport::AccessibilityEvents::Told &event : events.told(QAccessible::DescriptionChanged))
        told = told || event.id == QAccessible::uniqueId(node);
    QVERIFY(told);
    // A reader that speaks no description change hears it as a message.
    QCOMPARE(events.messages(), QStringList { month });
    // The month's days come as one change, not a name and a check each (a
    // hundred events, with which Orca drops the message), also once the
    // month's reminders are in.
    QTRY_VERIFY(page->model()->viewState() != ViewState::busy);
    const QRegularExpression aDay(QStringLiteral("^\\d{4}年\\d+月\\d+日"));
    int days = 0;
    for (const QAccessible::Event type : { QAccessible::NameChanged, QAccessible::StateChanged }) {
        for (const testsupport::AccessibilityEvents::Told &event : events.told(type))
            days += aDay.match(event.name).hasMatch() ? 1 : 0;
    }
    QCOMPARE(days, 0);
}

// A reload that no longer brings the reminder whose card holds the keys
// takes the card away: the keys go on to the next stop, the month beside
// the column, and a reader is told the day they land on; they are never
// left on a card that went.
void TestTodoCalendarPage::aReminderGoneUnderTheKeysHandsThemOn()
{
    serveToday(Json { { "trailSessionRemind", entries(1) }, { "judgmentEffectiveRemind", entries(1) } }, 0);
    KeyboardFocus::install();
    TodoCalendarPage *page = openLoaded();
    QVERIFY(page);
    QTRY_COMPARE(page->dayPage()->reminderCards().size(), 2);
    auto *monthPage = qobject_cast<CalendarMonthPage *>(page->contentWidget());
    QVERIFY(monthPage);
    QVERIFY(testsupport::tabTo(page->dayPage()->reminderCards().last(), 120));
    testsupport::AccessibilityEvents events;
    serveToday(Json { { "trailSessionRemind", entries(1) } }, 0);
    page->listView()->requestRefresh();
    QTRY_COMPARE(cardTexts(page->dayPage()), QStringList { QStringLiteral("案件开庭，1") });
    QTRY_VERIFY(!page->listView()->isRefreshing());
    CalendarGrid *month = monthPage->calendar();
    QCOMPARE(QApplication::focusWidget(), month);
    QVERIFY(!events.focusNames().isEmpty());
    QCOMPARE(events.focusNames().last(), dayName(month, month->currentDay()));
}

} // namespace todo_calendar_test

} // namespace tst_todo_calendar_page

CHENGXI_TEST(tst_todo_calendar_page::todo_calendar_test::TestTodoCalendarPage);
#include "tst_todo_calendar_page.moc"
