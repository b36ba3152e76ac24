/*
 * Opens the case status page and the my-case page by their routes and checks them against a fake
 * service. Each test gets a reset service and a freshly opened root, sets its organisation and
 * replies, and only then opens the page, which may send its request at once. Results are awaited
 * through the model, the tiles or the request count, and then compared with the accessible text,
 * the tile rectangles and the painted pixels.
 */
#include "../addressList/address_book_fixtures.h"
#include "../root_tab_test_support.h"
#include "res/dimens.h"
#include "support/fake_service.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/home/case_status_page.h"
#include "ui/pages/home/case_status_tile.h"
#include "ui/pages/home/my_case_page.h"
#include "ui/pages/home/view_model/case_status_model.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/refresh_list_view.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace tst_case_status_page {

using testsupport::FakeService;

namespace {

// Ends in a slash because the organisation's id is appended as the last part of the path.
const QString kCaseCounts = QStringLiteral("/order-service/caseInfoI/getCaseInfoByEmployee/");

// Whether the colour is painted somewhere in rect of the list's viewport.
bool painted(QListView *list, const QRect &rect, const QColor &colour)
{
    // Grabs what the viewport shows at the moment, so a rect scrolled out of view finds nothing.
    // Only an exact match counts, which takes at least one pixel that is not blended with its
    // background.
    const QImage screen = list->viewport()->grab().toImage();
    const qreal scale = screen.devicePixelRatio();
    const QRect pixels(QPointF(rect.topLeft()).toPoint() * scale, rect.size() * scale);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (screen.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

// The case status page opened by its route, against the fake service.
class TestCaseStatusPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        roottabtest::quietStart();
    }
    void init()
    {
        m_service.reset();
        QVERIFY(m_root.open());
    }
    // Runs after failed tests too. The navigator and its pages go first, while the root is still
    // open.
    void cleanup()
    {
        m_navigator.reset();
        m_root.close();
    }

    void withoutOrganisationShowsEveryStageAtZero();
    void organisationCountsInColumnsOfTheWindow();
    void myCaseListsTheFirstTwoOrganisations_data();
    void myCaseListsTheFirstTwoOrganisations();
    void myCaseFailedFirstLoadOffersARetry();

private:
    CaseStatusPage *open(int width)
    {
        return roottabtest::openRoute<CaseStatusPage>(m_navigator, QStringLiteral("caseStatus"), QSize(width, 700));
    }
    MyCasePage *openMyCase()
    {
        return roottabtest::openRoute<MyCasePage>(m_navigator, QStringLiteral("myCase"), QSize(1000, 700));
    }
    static QList<CaseStatusPage::Tile> tiles(CaseStatusPage *page) { return page->tiles(); }
    // A group as a reader meets it: its node in the list's table.
    static QAccessibleInterface *groupNode(CaseStatusPage *page, int group)
    {
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(page->listView()->listView());
        return table ? table->child(group) : nullptr;
    }

    FakeService m_service;
    roottabtest::SignedInRoot m_root;
    // Declared after m_root, so it is also destroyed before it if the object goes away without
    // cleanup().
    std::unique_ptr<Navigator> m_navigator;
};

void TestCaseStatusPage::withoutOrganisationShowsEveryStageAtZero()
{
    CaseStatusPage *page = open(1000);
    QVERIFY(page);
    QTRY_COMPARE(tiles(page).size(), 20);
    // Waiting for the loads to end gives a late request time to show up; without it the next check
    // could pass too early.
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());
    for (const CaseStatusPage::Tile &tile : tiles(page))
        QCOMPARE(tile.count, 0);
    QCOMPARE(page->model()->isError(), false);
    QStringList groups;
    for (int group = 0; group < 3; ++group)
        groups << groupNode(page, group)->text(QAccessible::Name);
    QCOMPARE(groups, QStringList({ "待处置", "处置中", "已完成" }));
    QVERIFY(groupNode(page, 0)->text(QAccessible::Description).startsWith(QStringLiteral("待接单 0")));
}

void TestCaseStatusPage::organisationCountsInColumnsOfTheWindow()
{
    Company firm;
    firm.id = QStringLiteral("502");
    firm.companyName = QStringLiteral("溪南调解");
    firm.businessType = QStringLiteral("1");
    // Has to come before the page opens, as the selected organisation supplies the id in the
    // request. With none selected no request is sent, as the test above shows.
    CompanySelectModel::instance()->setSelectedCompanies({ firm });
    // Three of the 20 stages get a count. The names checked below tie them to their labels:
    // caseSendStatus to 待接单, litigation412 to 已立案 and execution592 to 执行终本.
    m_service.replyData("GET", kCaseCounts + firm.id,
        Json { { "caseSendStatus", 4 }, { "litigation412", 2 }, { "execution592", 120 } });
    CaseStatusPage *page = open(1000);
    QListView *list = page->listView()->listView();
    // Both spies are in place before the waits below, so they catch the signals of the counts
    // coming in.
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    QTRY_COMPARE(m_service.countOf(kCaseCounts + firm.id), 1);
    // A mediation organisation sees the same 20 stages; the counts come into
    // the groups shown, with no reload of the list.
    QTRY_COMPARE(tiles(page).size(), 20);
    QTRY_COMPARE(tiles(page).constFirst().count, 4);
    QCOMPARE(resets.count(), 0);
    QVERIFY(!changed.isEmpty());
    // Arguments 0 and 1 of dataChanged are the first and last index changed: one signal covers the
    // three groups, rows 0 to 2.
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), 2);
    QStringList names;
    for (const CaseStatusPage::Tile &tile : tiles(page))
        names << tile.label + u' ' + QString::number(tile.count);
    QVERIFY(names.contains(QStringLiteral("待接单 4")));
    QVERIFY(names.contains(QStringLiteral("已立案 2")));
    QVERIFY(names.contains(QStringLiteral("执行终本 120")));
    // What a reader hears of a group: its stages with their counts.
    QVERIFY(groupNode(page, 0)->text(QAccessible::Description).contains(QStringLiteral("待接单 4")));
    QVERIFY(groupNode(page, 2)->text(QAccessible::Description).contains(QStringLiteral("执行终本 120")));
    // 1000 wide: 9 columns (1000 / 105); "已完成"'s 10 stages in two rows.
    QCOMPARE(page->columns(), 9);
    // The first two groups hold 10 tiles together, so the last 10 are this group's. With 9
    // columns, tiles 0 to 8 share a line and tile 9 wraps to below tile 0.
    const QList<CaseStatusPage::Tile> completed = tiles(page).mid(10);
    QCOMPARE(completed.size(), 10);
    for (int i = 1; i < 9; ++i) {
        QCOMPARE(completed.at(i).rect.top(), completed.at(0).rect.top());
        QVERIFY(completed.at(i).rect.left() > completed.at(i - 1).rect.right());
    }
    QVERIFY(completed.at(9).rect.top() > completed.at(0).rect.bottom());
    QCOMPARE(completed.at(9).rect.left(), completed.at(0).rect.left());
    // The counts' colours follow the group, on screen.
    QVERIFY(testsupport::settle(list));
    for (const CaseStatusPage::Tile &tile : tiles(page)) {
        if (tile.label == QStringLiteral("执行终本"))
            QCOMPARE(tile.countColor, CaseStatusTile::kCompletedColor);
        if (tile.label == QStringLiteral("待接单"))
            QCOMPARE(tile.countColor, CaseStatusTile::kPendingColor);
    }
    const CaseStatusPage::Tile pending = tiles(page).constFirst();
    QVERIFY(painted(list, pending.rect, CaseStatusTile::kPendingColor));
    // Shows that the match above is no accident: the other group's colour must be absent from the
    // same tile.
    QVERIFY(!painted(list, pending.rect, CaseStatusTile::kCompletedColor));
    // The last group may lie below the visible part. The tiles are read again after scrolling,
    // because their rectangles are in viewport coordinates and move with the list.
    list->scrollTo(list->model()->index(2, 0));
    const CaseStatusPage::Tile last = tiles(page).constLast();
    QVERIFY(list->viewport()->rect().contains(last.rect));
    QVERIFY(painted(list, last.rect, CaseStatusTile::kCompletedColor));
}

void TestCaseStatusPage::myCaseListsTheFirstTwoOrganisations_data()
{
    // Three organisations giving two rows is the case that proves the limit.
    QTest::addColumn<int>("organisations");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("three") << 3 << 2;
}

void TestCaseStatusPage::myCaseListsTheFirstTwoOrganisations()
{
    QFETCH(int, organisations);
    QFETCH(int, rows);
    m_service.replyData("POST", addressfixtures::kAddressList, addressfixtures::organisationPage(organisations));
    MyCasePage *page = openMyCase();
    QVERIFY(page);
    // The request is awaited first: a model that has not started loading is not busy either, so
    // the busy check alone could pass before the load.
    QTRY_COMPARE(m_service.countOf(addressfixtures::kAddressList), 1);
    QTRY_VERIFY(!page->model()->isBusy());
    QCOMPARE(page->listView()->rowCount(), rows);
    // A placeholder row per organisation shown, painted, read as "111".
    QListView *list = page->listView()->listView();
    QCOMPARE(list->model()->rowCount(), rows);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    for (int row = 0; row < rows; ++row) {
        QCOMPARE(table->child(row)->text(QAccessible::Name), QStringLiteral("111"));
        QVERIFY(list->visualRect(list->model()->index(row, 0)).height() > int(Dimens::gap_w48()));
    }
    // The cast gives null both for no state view and for one of another kind, so the empty message
    // has to be there exactly when no row is.
    auto *empty = qobject_cast<ViewStateEmptyWidget *>(page->listView()->stateView());
    QCOMPARE(empty != nullptr, rows == 0);
    if (empty) {
        QStringList texts;
        for (QLabel *label : empty->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("暂无数据，请先创建或加入机构")), qPrintable(texts.join(u'|')));
    }
    QStringList tabs;
    for (int i = 0; i < page->tabBar()->count(); ++i)
        tabs << page->tabBar()->tabText(i);
    // The tabs are the same for each data row, with or without organisations.
    QCOMPARE(tabs, QStringList({ "诉讼", "执行", "调解" }));
}

void TestCaseStatusPage::myCaseFailedFirstLoadOffersARetry()
{
    testsupport::CannedReply failure;
    failure.status = 500;
    m_service.reply("POST", addressfixtures::kAddressList, failure);
    MyCasePage *page = openMyCase();
    QVERIFY(page);
    QTRY_VERIFY(qobject_cast<ViewStateErrorWidget *>(page->listView()->stateView()));
    // The good reply replaces the failing one before the click, so the retry is the first request
    // to meet it.
    m_service.replyData("POST", addressfixtures::kAddressList, addressfixtures::organisationPage(1));
    auto *retry = page->listView()->stateView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(page->listView()->rowCount(), 1);
}

} // namespace tst_case_status_page

CHENGXI_TEST(tst_case_status_page::TestCaseStatusPage);
#include "tst_case_status_page.moc"
