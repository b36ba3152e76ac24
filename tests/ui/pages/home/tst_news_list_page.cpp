/*
 * Drives the news list page against a fake HTTP service and checks both what it shows and what it
 * asks for. Before each test the service gets a default list of two items, a full record for each,
 * and empty success answers for read and like calls. A test changes these answers where it needs
 * others, opens the page by its route, acts on it, then compares widgets with the requests the
 * service recorded. Network answers arrive through the event loop, so their effects are waited for
 * with the QTRY macros, while plain comparisons follow once a wait has shown the answer is in. The
 * picture cache is shared by the whole run.
 */
#include "../root_tab_test_support.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/home/news/information_list.h"
#include "ui/pages/home/news/news_detail_page.h"
#include "ui/pages/home/news/news_item.h"
#include "ui/pages/home/news/news_list_page.h"
#include "ui/pages/mine/widget/help_html_view.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "view_model/base/toast_sink.h"

#include <QAccessible>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <algorithm>

namespace tst_news_list_page {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::RecordedRequest;

namespace news_list_test {

const QString kList = QStringLiteral("/user-service/informationI/loadInformationByPageDesc");
// This path and the two below are prefixes: an id follows, and for reads and likes a flag after
// it, as in "a1/true".
const QString kRecord = QStringLiteral("/user-service/informationI/getInformationById/");
const QString kRead = QStringLiteral("/user-service/informationI/updateReadeNum/");
const QString kLike = QStringLiteral("/user-service/informationI/updateLikes/");

// The same shape serves as a list row and as a full record. The counts 10 and 3 and the date come
// back in the expected texts, so changing them here breaks those comparisons. The picture address
// cannot be reached; a test that needs a row's picture sets its own.
Json item(
    const std::string &id, const std::string &title, bool liked = false, const std::string &content = "<p>正文</p>")
{
    return Json { { "id", id }, { "title", title }, { "content", content }, { "readeNum", 10 }, { "likes", 3 },
        { "imgUrl", "http://127.0.0.1:9/" + id + ".png" }, { "isLike", liked },
        { "createTime", "2026-12-01 10:00:00" } };
}

// Returns what follows the prefix for each matching request, repeats included, so tests can
// compare ids, flags and number of calls at once: kRead + "a1/true" yields "a1/true".
QStringList paths(const FakeService &service, const QString &prefix)
{
    QStringList found;
    for (const RecordedRequest &request : service.requests()) {
        if (request.path.startsWith(prefix))
            found << request.path.mid(prefix.size());
    }
    return found;
}

QByteArray pngOf(const QColor &colour)
{
    // A real picture, so the image cache keeps it.
    QImage picture(8, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels. The fill gives one flat colour, and PNG is lossless, so a
    // pixel read back from the screen can be compared exactly.
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// Matches the whole path, not a prefix, and parses each body; the size of the result is the number
// of list loads so far.
QList<Json> listBodies(const FakeService &service)
{
    QList<Json> bodies;
    for (const RecordedRequest &request : service.requests()) {
        if (request.path == kList)
            bodies << request.json();
    }
    return bodies;
}

// Whether the view shows the picture by that name: a document answers an
// image it does not hold yet with a null one.
bool holdsPicture(const HelpHtmlView *view, const QUrl &name)
{
    // A null view counts as no picture, so the check can be polled. The name is the src as the
    // html writes it, not the full address.
    return view && !view->document()->resource(QTextDocument::ImageResource, name).value<QImage>().isNull();
}

// The news page opened by its route, against the fake service.
class TestNewsListPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test. The cache directory is not emptied between tests, so tests
    // that count picture requests use different file names: a picture kept by one could otherwise
    // answer another without a request.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        roottabtest::quietStart();
        setToastSink(&m_sink);
        NetImageCache::instance().setDirectory(m_cacheDir.path());
    }
    // Runs before each test and clears what the last one left in the service and the sink. The
    // answers are set before the page exists, because opening it starts the first load at once; a
    // later answer for the same path takes the place of these.
    void init()
    {
        m_service.reset();
        m_sink.shown.clear();
        QVERIFY(m_root.open());
        m_service.replyData("POST", kList, Json::array({ item("a1", "资讯一"), item("a2", "资讯二") }));
        serveRecord(item("a1", "资讯一（全文）"));
        serveRecord(item("a2", "资讯二（全文）"));
        // Read and like paths end in an id and a flag, so they are answered by prefix instead of
        // one by one. Other paths get nullopt, and an answer set for an exact path, such as the
        // failing like of a1, still counts.
        m_service.setFallback([](const RecordedRequest &request) -> std::optional<CannedReply> {
            if (!request.path.startsWith(kRead) && !request.path.startsWith(kLike))
                return std::nullopt;
            CannedReply reply;
            reply.body = FakeService::envelope(nullptr);
            return reply;
        });
    }
    // The navigator is let go while the signed-in root is still open.
    void cleanup()
    {
        m_navigator.reset();
        m_root.close();
    }

    void openingSelectsTheFirstRecommendedItem();
    void announcementsLoadWhenFirstShownAndReplaceTheDetail();
    void lateRecordOfAnEarlierSelectionIsDropped();
    void unlikingSendsFalseAndGreysTheButton();
    void picturesOfTheBodyComeFromTheirAddresses();
    void pictureTapOpensThePreviewWithoutSelecting_data();
    void pictureTapOpensThePreviewWithoutSelecting();
    void rowTapSelectsItsItem();
    void pictureShowsInItsRowWhenItComes();

private:
    // Fills m_navigator, which the tap tests then ask for its depth and current page. The result
    // can be null, so tests verify it before use.
    NewsListPage *open()
    {
        return roottabtest::openRoute<NewsListPage>(m_navigator, QStringLiteral("newsList"), QSize(1200, 760));
    }
    // Takes the path from the record's own id, so a second call for the same id replaces the first
    // answer. Record titles differ from list titles ("资讯一（全文）" against "资讯一"), which lets a test
    // see that the detail shows the loaded record and not the list row.
    void serveRecord(const Json &record, int delayMs = 0)
    {
        CannedReply reply;
        reply.body = FakeService::envelope(record);
        reply.delayMs = delayMs;
        m_service.reply("GET", kRecord + QString::fromStdString(record["id"].get<std::string>()), reply);
    }
    static RowDelegate *rows(InformationList *list)
    {
        return qobject_cast<RowDelegate *>(list->listView()->listView()->itemDelegate());
    }
    // A row as a reader meets it: its node in the list's table.
    static QAccessibleInterface *rowNode(InformationList *list, int index)
    {
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list->listView()->listView());
        return table ? table->child(index) : nullptr;
    }

    // Declared first, so destroyed last: the directory is removed after the navigator, root, sink
    // and service are gone.
    QTemporaryDir m_cacheDir;
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_root;
    std::unique_ptr<Navigator> m_navigator;
};

void TestNewsListPage::openingSelectsTheFirstRecommendedItem()
{
    NewsListPage *page = open();
    QVERIFY(page);
    // This title comes only with the record, so once it shows, the list and the record have both
    // been answered and can be compared without waiting.
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯一（全文）"));
    const QList<Json> bodies = listBodies(m_service);
    QCOMPARE(bodies.size(), 1);
    QVERIFY(bodies.first()["pageNumber"] == 1);
    QVERIFY(bodies.first()["pageSize"] == 20);
    // The first tab sends a null type; the second sends "1".
    QVERIFY(bodies.first()["searchExample"]["type"].is_null());
    QCOMPARE(paths(m_service, kRecord), QStringList { "a1" });
    QTRY_COMPARE(paths(m_service, kRead), QStringList { "a1/true" });
    QCOMPARE(page->detail()->metaLabel()->text(), QStringLiteral("2026-12-01   10阅读   3赞"));
    QAccessibleInterface *first = rowNode(page->list(0), 0);
    QVERIFY(first);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("资讯一"));
    QCOMPARE(first->text(QAccessible::Description), QStringLiteral("2026-12-01    10阅读    3赞"));
    // A refresh sends the selected item again: one more read.
    page->list(0)->listView()->requestRefresh();
    QTRY_COMPARE(paths(m_service, kRead), QStringList({ "a1/true", "a1/true" }));
}

void TestNewsListPage::announcementsLoadWhenFirstShownAndReplaceTheDetail()
{
    NewsListPage *page = open();
    QVERIFY(page);
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯一（全文）"));
    QCOMPARE(listBodies(m_service).size(), 1);
    // Both tabs post to the same path, so the answer is changed only after the first tab has its
    // rows and before the second asks.
    m_service.replyData("POST", kList, Json::array({ item("n1", "公告一") }));
    serveRecord(item("n1", "公告一（全文）"));
    page->tabBar()->setCurrentIndex(1);
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("公告一（全文）"));
    const QList<Json> bodies = listBodies(m_service);
    QCOMPARE(bodies.size(), 2);
    QVERIFY(bodies.last()["searchExample"]["type"] == "1");
    // Back to the first tab: no new load, the detail stays.
    page->tabBar()->setCurrentIndex(0);
    // Without this wait an unwanted third load could still be on its way when the requests are
    // counted.
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(listBodies(m_service).size(), 2);
    QCOMPARE(page->detail()->titleLabel()->text(), QStringLiteral("公告一（全文）"));
}

void TestNewsListPage::lateRecordOfAnEarlierSelectionIsDropped()
{
    NewsListPage *page = open();
    QVERIFY(page);
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯一（全文）"));
    // Set after the opening load, so only the next request for a1 is slow. The two selections
    // follow with no wait between them: a1 is still unanswered when a2 is chosen, and its answer
    // comes about 500 ms later.
    serveRecord(item("a1", "资讯一（迟到）"), 500);
    InformationList *list = page->list(0);
    list->selectRow(0);
    list->selectRow(1);
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯二（全文）"));
    // Three record requests: a1 on opening, a1 again, then a2.
    QTRY_COMPARE(paths(m_service, kRecord).size(), 3);
    // The late answer has come and gone.
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯二（全文）"));
    // Every selection counts its read.
    QTRY_COMPARE(paths(m_service, kRead), QStringList({ "a1/true", "a1/true", "a2/true" }));
}

void TestNewsListPage::unlikingSendsFalseAndGreysTheButton()
{
    m_service.replyData("POST", kList, Json::array({ item("a1", "资讯一", true) }));
    serveRecord(item("a1", "资讯一（全文）", true));
    NewsListPage *page = open();
    QVERIFY(page);
    PraiseButton *praise = page->detail()->praiseButton();
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯一（全文）"));
    QVERIFY(praise->isChecked());
    QCOMPARE(praise->accessibleName(), QStringLiteral("取消点赞"));
    // Changed before the click, so a record asked for after the like agrees with the new state.
    serveRecord(item("a1", "资讯一（全文）", false));
    QTest::mouseClick(praise, Qt::LeftButton);
    // The flag is the state wanted, not the present one: a liked item sends false, and the next
    // click sends true.
    QTRY_COMPARE(paths(m_service, kLike), QStringList { "a1/false" });
    QTRY_VERIFY(!praise->isChecked());
    QTRY_VERIFY(!praise->isBusy());
    QVERIFY(m_sink.shown.isEmpty());
    // A failed like toasts and leaves the picture as it was.
    CannedReply failure;
    failure.status = 500;
    m_service.reply("GET", kLike + QStringLiteral("a1/true"), failure);
    QTest::mouseClick(praise, Qt::LeftButton);
    QTRY_COMPARE(m_sink.shown.size(), 1);
    QVERIFY(!praise->isChecked());
}

void TestNewsListPage::picturesOfTheBodyComeFromTheirAddresses()
{
    CannedReply image;
    image.body = pngOf(Qt::green);
    image.contentType = "image/png";
    m_service.reply("GET", QStringLiteral("/static/news/a.png"), image);
    // One address relative to the service, one absolute that cannot be reached, and one of a local
    // file.
    const std::string html = "<p><img src=\"/static/news/a.png\"/></p><p><img src=\"https://127.0.0.1:9/b.png\"/></p>"
                             "<p><img src=\"file:///etc/passwd\"/></p>";
    serveRecord(item("a1", "资讯一（全文）", false, html));
    NewsListPage *page = open();
    QVERIFY(page);
    QTRY_VERIFY(page->detail()->htmlView());
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯一（全文）"));
    HelpHtmlView *view = page->detail()->htmlView();
    QTRY_COMPARE(view->requestedImages().size(), 3);
    QCOMPARE(view->requestedImages().at(0), m_service.baseUrl() + QStringLiteral("/static/news/a.png"));
    QCOMPARE(view->requestedImages().at(1), QStringLiteral("https://127.0.0.1:9/b.png"));
    // Asked for by the view only; other schemes are never read.
    const QUrl picture(QStringLiteral("/static/news/a.png"));
    QTRY_VERIFY(holdsPicture(page->detail()->htmlView(), picture));
    QCOMPARE(paths(m_service, QStringLiteral("/static/news/")), QStringList { QStringLiteral("a.png") });
    // Another item with the same picture: now it comes from the cache, at once.
    serveRecord(item("a2", "资讯二（全文）", false, "<p>二</p><p><img src=\"/static/news/a.png\"/></p>"));
    page->list(0)->selectRow(1);
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯二（全文）"));
    // The view is asked for again instead of using the pointer from the first item, whose list
    // held three pictures; this body has one.
    QTRY_COMPARE(page->detail()->htmlView()->requestedImages().size(), 1);
    QTRY_VERIFY(holdsPicture(page->detail()->htmlView(), picture));
    QCOMPARE(paths(m_service, QStringLiteral("/static/news/")).count(QStringLiteral("a.png")), 1);
}

void TestNewsListPage::pictureTapOpensThePreviewWithoutSelecting_data()
{
    // The test runs once for each row, with init() and cleanup() around each run.
    QTest::addColumn<bool>("byReader");
    QTest::newRow("click") << false;
    QTest::newRow("reader's press") << true;
}

void TestNewsListPage::pictureTapOpensThePreviewWithoutSelecting()
{
    QFETCH(bool, byReader);
    NewsListPage *page = open();
    QVERIFY(page);
    InformationList *list = page->list(0);
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯一（全文）"));
    QListView *view = list->listView()->listView();
    QVERIFY(testsupport::settle(view));
    // The second row is used because opening has already selected the first; a tap that also
    // selected would move the index from 0 to 1.
    const QList<RowDelegate::Button> buttons = rows(list)->buttons(1);
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first().name, QStringLiteral("查看图片"));
    if (byReader) {
        QAccessibleInterface *picture = rowNode(list, 1)->child(0);
        QVERIFY(picture);
        QCOMPARE(picture->role(), QAccessible::Button);
        QVERIFY(picture->actionInterface());
        picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QVERIFY(testsupport::click(view->viewport(), buttons.first().rect.center()));
    }
    QTRY_COMPARE(m_navigator->depth(), 2);
    QCOMPARE(m_navigator->currentPage()->objectName(), QStringLiteral("BigImagePage"));
    // The row did not take the press.
    QCOMPARE(list->selectedItemIndex(), std::optional<int>(0));
    QCOMPARE(page->detail()->currentInfo()->id, QStringLiteral("a1"));
}

// A click on a row off its picture selects its item for the detail.
void TestNewsListPage::rowTapSelectsItsItem()
{
    NewsListPage *page = open();
    QVERIFY(page);
    InformationList *list = page->list(0);
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯一（全文）"));
    QListView *view = list->listView()->listView();
    QVERIFY(testsupport::settle(view));
    const QRect second = view->visualRect(view->model()->index(1, 0));
    // Thirty pixels in from the left, at half height: a row at (0, 90) that is 90 high is clicked
    // at (30, 135).
    QVERIFY(testsupport::click(view->viewport(), second.topLeft() + QPoint(30, second.height() / 2)));
    QCOMPARE(list->selectedItemIndex(), std::optional<int>(1));
    QTRY_COMPARE(page->detail()->titleLabel()->text(), QStringLiteral("资讯二（全文）"));
    QCOMPARE(m_navigator->depth(), 1);
}

// A row's picture shows in it once it has come, with no reload of the list;
// a row whose picture cannot come shows the default picture.
void TestNewsListPage::pictureShowsInItsRowWhenItComes()
{
    CannedReply image;
    image.body = pngOf(Qt::green);
    image.contentType = "image/png";
    CannedReply held;
    // Keeps the request open until release() answers it, so the row can be looked at before its
    // picture arrives.
    held.never = true;
    m_service.reply("GET", QStringLiteral("/static/news/row.png"), held);
    Json first = item("a1", "资讯一");
    first["imgUrl"] = (m_service.baseUrl() + QStringLiteral("/static/news/row.png")).toStdString();
    m_service.replyData("POST", kList, Json::array({ first, item("a2", "资讯二") }));
    NewsListPage *page = open();
    QVERIFY(page);
    InformationList *list = page->list(0);
    QListView *view = list->listView()->listView();
    QTRY_COMPARE(view->model()->rowCount(), 2);
    QVERIFY(testsupport::settle(view));
    // Created once both rows are in, so the reset of the first load is not counted.
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    const auto shownAt = [view](int row) {
        const QRect picture = NewsItem::pictureRect(view->visualRect(view->model()->index(row, 0)));
        const QImage screen = view->viewport()->grab().toImage();
        // The rectangle is in logical pixels and the grab in device pixels: at a ratio of 2 a
        // centre of (50, 40) is read at (100, 80).
        return screen.pixelColor((QPointF(picture.center()) * screen.devicePixelRatio()).toPoint());
    };
    // Asked for, not come yet: nothing in its place.
    QTRY_COMPARE(paths(m_service, QStringLiteral("/static/news/")).count(QStringLiteral("row.png")), 1);
    QCOMPARE(shownAt(0), QColor(Qt::white));
    // The row is told changed (the view paints it again), and shows it.
    QSignalSpy changed(view->model(), &QAbstractItemModel::dataChanged);
    // The result is the number of held requests answered.
    QCOMPARE(m_service.release(QStringLiteral("/static/news/row.png"), image), 1);
    // (The other row's unreachable picture may be told first.)
    QTRY_VERIFY(std::any_of(changed.cbegin(), changed.cend(),
        [](const QList<QVariant> &signal) { return signal.at(0).toModelIndex().row() == 0; }));
    QCOMPARE(shownAt(0), QColor(Qt::green));
    QCOMPARE(resets.count(), 0);
    // The unreachable one: the default picture, not the white ground.
    QTRY_VERIFY(shownAt(1) != QColor(Qt::white));
    // Still one request: painting the row again did not fetch its picture a second time.
    QCOMPARE(paths(m_service, QStringLiteral("/static/news/")).count(QStringLiteral("row.png")), 1);
}

} // namespace news_list_test

} // namespace tst_news_list_page

// The class with Q_OBJECT is defined in a source file, so its moc output is included below,
// outside both namespaces because it names the class in full.
CHENGXI_TEST(tst_news_list_page::news_list_test::TestNewsListPage);
#include "tst_news_list_page.moc"
