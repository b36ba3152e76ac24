#include "support/test_main.h"
#include "../addressList/address_book_fixtures.h"
#include "../root_tab_test_support.h"
#include "support/fake_service.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/home/view_model/case_status_model.h"
#include "ui/pages/home/case_status_page.h"
#include "ui/pages/home/case_status_tile.h"
#include "ui/pages/home/my_case_page.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/refresh_list_view.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>
#include <QTest>

namespace tst_case_status_page {

using testsupport::FakeService;

namespace {

const QString kCaseCounts = QStringLiteral("/order-service/caseInfoI/getCaseInfoByEmployee/");

int countTo(const FakeService &service, const QString &path)
{
    int n = 0;
    for (const auto &request : service.requests())
        n += request.path == path;
    return n;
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
    static QList<CaseStatusTile *> tiles(CaseStatusPage *page)
    {
        return page->listView()->findChildren<CaseStatusTile *>();
    }

    FakeService m_service;
    roottabtest::SignedInRoot m_root;
    std::unique_ptr<Navigator> m_navigator;
};

void TestCaseStatusPage::withoutOrganisationShowsEveryStageAtZero()
{
    CaseStatusPage *page = open(1000);
    QVERIFY(page);
    QTRY_COMPARE(tiles(page).size(), 20);
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());
    for (CaseStatusTile *tile : tiles(page))
        QCOMPARE(tile->countText(), QStringLiteral("0"));
    QCOMPARE(page->model()->isError(), false);
}

void TestCaseStatusPage::organisationCountsInColumnsOfTheWindow()
{
    Company firm;
    firm.id = QStringLiteral("502");
    firm.companyName = QStringLiteral("溪南调解");
    firm.businessType = QStringLiteral("1");
    CompanySelectModel::instance()->setSelectedCompanies({ firm });
    m_service.replyData("GET", kCaseCounts + firm.id,
        Json { { "caseSendStatus", 4 }, { "litigation412", 2 }, { "execution592", 120 } });
    CaseStatusPage *page = open(1000);
    QTRY_COMPARE(countTo(m_service, kCaseCounts + firm.id), 1);
    // A mediation organisation sees the same 20 stages.
    QTRY_COMPARE(tiles(page).size(), 20);
    // The counts rebuild the tiles; between two builds there may be none.
    QTRY_VERIFY(!tiles(page).isEmpty() && tiles(page).constFirst()->countText() == QStringLiteral("4"));
    QStringList names;
    for (CaseStatusTile *tile : tiles(page))
        names << tile->accessibleName();
    QVERIFY(names.contains(QStringLiteral("待接单 4")));
    QVERIFY(names.contains(QStringLiteral("已立案 2")));
    QVERIFY(names.contains(QStringLiteral("执行终本 120")));
    // 1000 wide: 9 columns (1000 / 105).
    const QList<AdaptiveGridLayout *> grids = page->listView()->findChildren<AdaptiveGridLayout *>();
    QVERIFY(!grids.isEmpty());
    QCOMPARE(grids.constFirst()->columnCount(), 9);
    for (CaseStatusTile *tile : tiles(page)) {
        if (tile->label() == QStringLiteral("执行终本"))
            QCOMPARE(tile->countColor(), CaseStatusTile::kCompletedColor);
        if (tile->label() == QStringLiteral("待接单"))
            QCOMPARE(tile->countColor(), CaseStatusTile::kPendingColor);
    }
}

void TestCaseStatusPage::myCaseListsTheFirstTwoOrganisations_data()
{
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
    QTRY_COMPARE(countTo(m_service, addressfixtures::kAddressList), 1);
    QTRY_VERIFY(!page->model()->isBusy());
    QCOMPARE(page->listView()->rowCount(), rows);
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
    m_service.replyData("POST", addressfixtures::kAddressList, addressfixtures::organisationPage(1));
    auto *retry = page->listView()->stateView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(page->listView()->rowCount(), 1);
}

} // namespace tst_case_status_page

CHENGXI_TEST(tst_case_status_page::TestCaseStatusPage);
#include "tst_case_status_page.moc"
