/*
 * Tests the messages tab and its notice list by clicking through a signed-in root window backed by
 * a fake service. The tab's latest notice and the list's pages are loaded from the same path, so
 * the canned reply decides what either one gets: tests of the list open the tab first, then swap
 * the reply, then open the list. Requests are told apart afterwards by page size and page number.
 * The unread count passes through the shared JPushModel, which feeds the badge, the rail's dot and
 * the reload of the latest notice. Most checks wait, since replies arrive through the event loop.
 */
#include "support/test_main.h"
#include "../../list_states.h"
#include "support/window_input.h"
#include "../root_tab_test_support.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/window_input.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/message/view_model/message_model.h"
#include "ui/pages/message/message_page.h"
#include "ui/pages/message/view_model/notice_list_model.h"
#include "ui/pages/message/service_notice_list_page.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "view_model/j_push_model.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_message_page {

using testsupport::FakeService;
using testsupport::runTask;

namespace {

// Serves both the tab's latest notice (page size 1) and the list's pages (page size 40), so the
// path alone does not tell which of them asked.
const QString kNotices = QStringLiteral("/msg-service/msgRecord/findPage");
const QString kUnread = QStringLiteral("/msg-service/msgRecord/getUnReadCount");
const QString kReadAll = QStringLiteral("/msg-service/msgRecord/readAll");

// Wraps rows the way the service sends a page. With no rows, content is still an empty array,
// which stands for a page without notices and not for a failed load.
Json noticePage(const QList<Json> &rows)
{
    Json content = Json::array();
    for (const Json &row : rows)
        content.push_back(row);
    return Json { { "content", content } };
}

// Requests for the messages tab's latest notice (page size 1).
int latestLoads(const FakeService &service)
{
    // The comparison adds 1 or 0. A body without pageSize reads as 0 and is not counted, and
    // neither are the list's requests with their size of 40.
    int n = 0;
    for (const auto &request : service.requests())
        n += request.path == kNotices && request.json().value("pageSize", 0) == 1;
    return n;
}

} // namespace

// The messages tab and the notice list inside the root tab page.
class TestMessagePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        roottabtest::quietStart();
        // The home tab's offers stay out of the way.
        HomePage::setDelayStarter([](int, QObject *, std::function<void()>) { });
        setToastSink(&m_sink);
    }
    // The sink is installed as a bare pointer to a member, so it is taken out before this object
    // goes away.
    void cleanupTestCase() { setToastSink(nullptr); }

    void init()
    {
        QVERIFY(m_root.open());
        m_sink.shown.clear();
        m_service.reset();
        // The default notice, for tests that do not care about its content. A later replyData()
        // for the same path takes its place.
        m_service.replyData(
            "POST", kNotices, noticePage({ Json { { "title", "开庭提醒" }, { "createTime", "2026-12-14 09:30:05" } } }));
    }

    void cleanup() { m_root.close(); }

    void badgeAndDotFollowTheUnreadCount_data();
    void badgeAndDotFollowTheUnreadCount();
    void latestNoticeReloadsOnSelectingTheMessagesTabOnly();
    void noNoticeLeavesTheTitleEmpty();
    void noticeListMarksAllReadBeforeItsFirstPage();
    void noticeRowShowsTimeTitleAndContent_data();
    void noticeRowShowsTimeTitleAndContent();
    void noticeTextsStartAfterTheTimeColumnsGap_data();
    void noticeTextsStartAfterTheTimeColumnsGap();
    void noticeListLoadsMoreAfterAFullPage();
    void noticeListWithoutNoticesSaysSo();
    void noticeListFailedPullShowsTheErrorView();

private:
    // Shows the window and selects the messages tab, number 3 on the rail. Gives null when the
    // click fails or another page is current, so callers can check the result with QVERIFY.
    MessagePage *open()
    {
        m_root.show();
        if (!testsupport::click(tabPage()->railTab(3)))
            return nullptr;
        return qobject_cast<MessagePage *>(tabPage()->navigator(3)->currentPage());
    }
    TabPage *tabPage() const { return m_root.tabPage(); }
    // Accepts the null that open() may return and passes it on as null, so one QVERIFY on the list
    // covers both steps.
    ServiceNoticeListPage *openNoticeList(MessagePage *page)
    {
        if (!page || !testsupport::click(page->entry()))
            return nullptr;
        // The wait's result is dropped because the cast below tells the same: after a timeout the
        // current page is still another type and the cast gives null.
        static_cast<void>(QTest::qWaitFor([this] {
            return qobject_cast<ServiceNoticeListPage *>(tabPage()->navigator(3)->currentPage()) != nullptr;
        }));
        return qobject_cast<ServiceNoticeListPage *>(tabPage()->navigator(3)->currentPage());
    }
    // The body of the last notice request for this page, or null.
    Json noticeRequest(int pageNumber) const
    {
        const QList<testsupport::RecordedRequest> &requests = m_service.requests();
        // Walks from the newest request back, so a repeated load of the same page yields its
        // latest body.
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->path != kNotices || it->body.isEmpty())
                continue;
            Json body = it->json();
            // Page size is not compared, so for page 1 the tab's own request for the latest notice
            // matches as well as the list's first page.
            if (body.value("pageNumber", 0) == pageNumber)
                return body;
        }
        return nullptr;
    }
    // Gives rows with numbered titles, from 通知0 on. Their content is a string that itself holds
    // JSON, one of the two forms a notice may come in.
    static Json rows(int count)
    {
        Json content = Json::array();
        for (int i = 0; i < count; ++i)
            content.push_back(Json { { "title", "通知" + std::to_string(i) }, { "content", "{\"案号\":\"A1\"}" } });
        return content;
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_root;
};

// The cases sit on both sides of the cap: 99 is still written out, while 150 becomes 99+. The
// badge text of the zero case is not compared, since the badge is hidden then.
void TestMessagePage::badgeAndDotFollowTheUnreadCount_data()
{
    QTest::addColumn<int>("unread");
    QTest::addColumn<QString>("badge");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("five") << 5 << "5";
    QTest::newRow("ninety-nine") << 99 << "99";
    QTest::newRow("a hundred and fifty") << 150 << "99+";
}

void TestMessagePage::badgeAndDotFollowTheUnreadCount()
{
    QFETCH(int, unread);
    QFETCH(QString, badge);
    m_service.replyData("GET", kUnread, unread);
    MessagePage *page = open();
    QVERIFY(page);
    QTRY_COMPARE(page->latestTitle()->fullText(), QStringLiteral("开庭提醒"));
    // The count arrives with a reply of its own, so this waits for it before the plain checks on
    // badge and dot, which would otherwise look too early.
    QTRY_COMPARE(JPushModel::instance()->unReadMessageCount(), qint64(unread));
    QCOMPARE(page->badge()->isVisible(), unread > 0);
    QCOMPARE(tabPage()->railTab(3)->hasDot(), unread > 0);
    if (unread > 0) {
        QCOMPARE(page->badge()->text(), badge);
        QCOMPARE(page->entry()->text(), QStringLiteral("服务通知，%1条未读").arg(badge));
    } else {
        QCOMPARE(page->entry()->text(), QStringLiteral("服务通知"));
    }
}

void TestMessagePage::latestNoticeReloadsOnSelectingTheMessagesTabOnly()
{
    m_service.replyData("GET", kUnread, 2);
    MessagePage *page = open();
    QTRY_COMPARE(page->latestTitle()->fullText(), QStringLiteral("开庭提醒"));
    QTRY_VERIFY(JPushModel::instance()->hasNewMessage());
    QTRY_VERIFY(testsupport::loadsEnded());
    // The baseline is taken once loading has settled. Opening the tab and the arriving unread
    // count may each cause a load, and a late one would upset the sums below.
    const int loads = latestLoads(m_service);
    // Comparing the dumped text pins the order of the keys and the absence of further fields, not
    // just the values.
    QCOMPARE(m_service.lastTo(kNotices).json().dump(),
        R"({"pageNumber":1,"pageSize":1,"searchExample":{"appName":"zeriziVer"}})");

    // Selecting other tabs must leave the count alone. The round ends on tab 0, so that the click
    // on tab 3 below is a real change of selection.
    for (int tab : { 1, 4, 0 })
        QVERIFY(testsupport::click(tabPage()->railTab(tab)));
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(latestLoads(m_service), loads);
    QVERIFY(testsupport::click(tabPage()->railTab(3)));
    QTRY_COMPARE(latestLoads(m_service), loads + 1);

    // A change of the unread count reloads it too; the model's own changes do not.
    JPushModel::instance()->clearMsgNum();
    // The unread count goes from 2 to 0 here, and that change brings the second reload after the
    // baseline: one for the tab, one for the count.
    QTRY_COMPARE(latestLoads(m_service), loads + 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    // Looks again after everything has ended. If the model's own notifications caused a reload,
    // the count would have passed loads + 2 by now.
    QCOMPARE(latestLoads(m_service), loads + 2);
}

void TestMessagePage::noNoticeLeavesTheTitleEmpty()
{
    m_service.replyData("GET", kUnread, 0);
    m_service.replyData("POST", kNotices, noticePage({}));
    MessagePage *page = open();
    // Waiting for the request comes first: before the load starts the model is idle and without a
    // message too, and the checks below would pass without testing anything.
    QTRY_VERIFY(latestLoads(m_service) >= 1);
    QTRY_VERIFY(!page->model()->isBusy());
    QVERIFY(!page->model()->latestMessage());
    QCOMPARE(page->latestTitle()->text(), QString());
    QVERIFY(!page->badge()->isVisible());
}

void TestMessagePage::noticeListMarksAllReadBeforeItsFirstPage()
{
    m_service.replyData("GET", kUnread, 5);
    m_service.replyData("GET", kReadAll, nullptr);
    MessagePage *page = open();
    QTRY_COMPARE(page->badge()->text(), QStringLiteral("5"));
    // Swapped in after the tab has opened, so the list's first page has exactly one row to wait
    // for.
    m_service.replyData("POST", kNotices, noticePage({ rows(3).at(0) }));
    ServiceNoticeListPage *list = openNoticeList(page);
    QVERIFY(list);
    QTRY_COMPARE(list->model()->list().size(), 1);
    // Positions in the request log, with -1 for not found. The tests for a negative value keep the
    // first match, so later repeats do not move them.
    int readAll = -1;
    int firstPage = -1;
    for (int i = 0; i < m_service.requests().size(); ++i) {
        const auto &request = m_service.requests().at(i);
        if (request.path == kReadAll && readAll < 0)
            readAll = i;
        if (request.path == kNotices && request.json().value("pageSize", 0) == NoticeListModel::kNoticePageSize
            && firstPage < 0)
            firstPage = i;
    }
    // Needed beside the comparison below: with read-all missing, readAll would be -1 and any found
    // first page would count as later.
    QVERIFY(readAll >= 0);
    QVERIFY(firstPage > readAll);
    QCOMPARE(m_service.requests().at(firstPage).json().dump(),
        R"({"pageNumber":1,"pageSize":40,"searchExample":{"appName":"zeriziVer"}})");
    // The badge and the rail's dot clear about 500 ms after read-all.
    QTRY_VERIFY(!tabPage()->railTab(3)->hasDot());
    // isHidden() asks about the badge itself. isVisible() would also be false just because the
    // list now covers the messages page, and would prove nothing.
    QVERIFY(page->badge()->isHidden());
    QCOMPARE(JPushModel::instance()->unReadMessageCount(), 0);
}

void TestMessagePage::noticeRowShowsTimeTitleAndContent_data()
{
    QTest::addColumn<QByteArray>("notice");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("content");
    // The stored date and time swap places: 2026-12-14 09:05:07 shows as time first, date second.
    // The entries of content are joined as key：value, each followed by spaces, the last one too.
    QTest::newRow("two entries, with time")
        << QByteArray(R"({"title":"还款通知","createTime":"2026-12-14 09:05:07","content":"{\"案号\":\"A1\",\"金额\":100}"})")
        << "09:05:07 2026-12-14" << QStringLiteral("案号：A1      金额：100      ");
    // Here content is a JSON object and not a string holding one; both forms must give the same
    // kind of text. Without createTime the time stays empty.
    QTest::newRow("no time") << QByteArray(R"({"title":"系统通知","content":{"内容":"维护"}})") << QString()
                             << QStringLiteral("内容：维护      ");
}

void TestMessagePage::noticeRowShowsTimeTitleAndContent()
{
    QFETCH(QByteArray, notice);
    QFETCH(QString, time);
    QFETCH(QString, content);
    const MessageInfo message = MessageInfo::fromJson(Json::parse(notice.toStdString()));
    // The texts are worked out by a static function, so these cases need neither window nor
    // service.
    const ServiceNoticeListPage::RowTexts row = ServiceNoticeListPage::rowTexts(message);
    QCOMPARE(!row.time.isEmpty(), !time.isEmpty());
    if (!row.time.isEmpty())
        QCOMPARE(row.time + u' ' + row.date, time);
    QCOMPARE(row.title, message.title.value());
    QCOMPARE(row.content, content);
}

// Where the row's title starts, as drawn, from the row's left edge: its
// leftmost pixel in the title's blue.
void TestMessagePage::noticeTextsStartAfterTheTimeColumnsGap_data()
{
    QTest::addColumn<QByteArray>("notice");
    QTest::addColumn<bool>("timed");
    QTest::newRow("no time") << QByteArray(R"({"title":"系统通知","content":{"内容":"维护"}})") << false;
    QTest::newRow("with time") << QByteArray(
        R"({"title":"系统通知","createTime":"2026-12-14 09:05:07","content":{"内容":"维护"}})")
                               << true;
}

void TestMessagePage::noticeTextsStartAfterTheTimeColumnsGap()
{
    QFETCH(QByteArray, notice);
    QFETCH(bool, timed);
    m_service.replyData("GET", kUnread, 0);
    m_service.replyData("GET", kReadAll, nullptr);
    MessagePage *page = open();
    m_service.replyData("POST", kNotices, noticePage({ Json::parse(notice.toStdString()) }));
    ServiceNoticeListPage *list = openNoticeList(page);
    QVERIFY(list);
    QTRY_COMPARE(list->listView()->rowCount(), 1);
    QListView *rows = list->listView()->listView();
    // The rectangle is in the viewport's coordinates, which is why the viewport, and not the whole
    // list, is grabbed below.
    const QRect row = rows->visualRect(rows->model()->index(0, 0));
    const QImage drawn = rows->viewport()->grab().toImage();
    // The grab is in device pixels while the row is in logical ones. At a ratio of 2, logical x 45
    // is read from pixel 90.
    const qreal ratio = drawn.devicePixelRatio();
    int titleLeft = -1;
    // Goes column by column from the left, so the first hit is the leftmost one. Only the top 30
    // pixels of the row are searched.
    for (int x = row.left(); x <= row.right() && titleLeft < 0; ++x) {
        for (int y = row.top(); y < row.top() + 30; ++y) {
            const QRgb pixel = drawn.pixel(qRound(x * ratio), qRound(y * ratio));
            // In white, grey and black, blue and red are equal, so a clear surplus of blue marks
            // the title and passes over neutral text and background.
            if (qBlue(pixel) - qRed(pixel) > 60) {
                titleLeft = x - row.left();
                break;
            }
        }
    }
    // 20 of inset, the time column when there is one, then 25 of space.
    const int timeColumn = timed
        ? std::max(QFontMetrics(AppStyle::font(12)).horizontalAdvance(QStringLiteral("09:05:07")),
            QFontMetrics(AppStyle::font(10)).horizontalAdvance(QStringLiteral("2026-12-14")))
        : 0;
    // Without a time this is 20 + 0 + 25 = 45, and a start from 45 to 48 is accepted. The slack is
    // there because a glyph's ink may begin a little to the right of its origin. A title not found
    // stays at -1 and fails.
    const int expected = 20 + timeColumn + 25;
    QVERIFY2(titleLeft >= expected && titleLeft <= expected + 3,
        qPrintable(QStringLiteral("the title starts at %1, not %2").arg(titleLeft).arg(expected)));
}

void TestMessagePage::noticeListLoadsMoreAfterAFullPage()
{
    m_service.replyData("GET", kUnread, 0);
    m_service.replyData("GET", kReadAll, nullptr);
    MessagePage *page = open();
    // 25 rows are fewer than the 40 asked for and yet must leave the footer idle: the end of the
    // list is not judged by comparing with the requested size.
    m_service.replyData("POST", kNotices, Json { { "content", rows(25) } });
    ServiceNoticeListPage *list = openNoticeList(page);
    QVERIFY(list);
    QTRY_COMPARE(list->model()->list().size(), 25);
    // More than 19 rows leave loading more open.
    QCOMPARE(list->model()->refreshController()->footerState(), RefreshController::FooterState::idle);
    QVERIFY(list->listView()->isFooterShown());
    // An empty second page is what ends the list: the footer turns to noMore and the 25 rows stay
    // as they are.
    m_service.replyData("POST", kNotices, Json { { "content", Json::array() } });
    list->listView()->requestLoadMore();
    QTRY_COMPARE(list->model()->refreshController()->footerState(), RefreshController::FooterState::noMore);
    // Other parts of the signed-in window load notices too: find the list's own request.
    QTRY_COMPARE(noticeRequest(2).dump(), R"({"pageNumber":2,"pageSize":40,"searchExample":{"appName":"zeriziVer"}})");
    QCOMPARE(list->model()->list().size(), 25);
}

void TestMessagePage::noticeListWithoutNoticesSaysSo()
{
    m_service.replyData("GET", kUnread, 0);
    m_service.replyData("GET", kReadAll, nullptr);
    MessagePage *page = open();
    m_service.replyData("POST", kNotices, noticePage({}));
    ServiceNoticeListPage *list = openNoticeList(page);
    QVERIFY(list);
    QTRY_VERIFY(list->model()->isEmpty());
    // The model is empty before the view has built its state widget, so the view gets a wait of
    // its own.
    QTRY_VERIFY(list->listView()->stateView());
    QVERIFY(list->listView()->stateView()->findChild<QLabel *>());
    QStringList texts;
    for (QLabel *label : list->listView()->stateView()->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("暂无通知")), qPrintable(texts.join(u',')));
}

void TestMessagePage::noticeListFailedPullShowsTheErrorView()
{
    m_service.replyData("GET", kUnread, 0);
    m_service.replyData("GET", kReadAll, nullptr);
    MessagePage *page = open();
    // The first load has to succeed, so that the failure below meets a list that already shows
    // rows.
    m_service.replyData("POST", kNotices, Json { { "content", rows(3) } });
    ServiceNoticeListPage *list = openNoticeList(page);
    QVERIFY(list);
    QTRY_COMPARE(list->listView()->rowCount(), 3);
    m_service.replyEnvelope("POST", kNotices, 500, QStringLiteral("服务繁忙"), nullptr);
    // noticeRequest(1) already finds the first load, so the growing log is what shows that
    // something was sent after the pull.
    const int before = int(m_service.requests().size());
    QVERIFY(testsupport::drag(list->listView(), QPoint(0, 200)));
    QTRY_VERIFY(noticeRequest(1) != nullptr && int(m_service.requests().size()) > before);
    // Unlike most lists, a failed pull-down of the notices shows the error view, and toasts.
    QTRY_COMPARE(uitest::errorViewText(list->listView()), QStringLiteral("加载失败 重试"));
    QTRY_VERIFY(m_sink.shown.contains(QStringLiteral("服务繁忙")));
}

} // namespace tst_message_page

CHENGXI_TEST(tst_message_page::TestMessagePage);
#include "tst_message_page.moc"
