#include "support/test_main.h"
#include "../../click_through.h"
#include "manager/app_models.h"
#include "manager/fake_token_vault.h"
#include "manager/storage_manager.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "ui/pages/case/case_page.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

Q_DECLARE_METATYPE(Company)

namespace tst_case_page {

using testsupport::runTask;

namespace {

Company company(const char *id, std::optional<QString> type, std::optional<QString> name = QStringLiteral("机构"))
{
    Company c;
    c.id = QString::fromLatin1(id);
    c.companyName = name;
    c.businessType = type;
    return c;
}

const Company kLawFirm = company("law", QStringLiteral("2"), QStringLiteral("演示律所"));
const Company kMediation = company("med", QStringLiteral("1"), QStringLiteral("演示调解中心"));

// A status list that records what the case tab hands it.
class RecordingList final : public QWidget, public CaseTabList
{
public:
    RecordingList(CaseHandleType kind, int index, CaseTabListHost host)
        : kind(kind)
        , index(index)
        , host(std::move(host))
    {
    }
    void hostRebuilt() override { keywords.append(host.getKeyword()); }

    CaseHandleType kind;
    int index;
    CaseTabListHost host;
    QStringList keywords; // the text read at each rebuild
};

QStringList labels(const QList<QAbstractButton *> &buttons)
{
    QStringList texts;
    for (QAbstractButton *button : buttons)
        texts << button->text();
    return texts;
}

} // namespace


class TestCasePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setToastSink(&m_sink);
        CasePage::setStatusPageFactory([](CaseHandleType kind, int index, CaseTabListHost host) -> QWidget * {
            return new RecordingList(kind, index, std::move(host));
        });
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(runTask(StorageManager::init(
            m_dir->filePath(QStringLiteral("preferences.ini")), std::make_shared<FakeTokenVault>())));
        QVERIFY(runTask(StorageManager::putObject(Json { { "id", "u1" }, { "mobile", "13800000000" } })));
        m_models = std::make_unique<AppModels>();
    }
    void cleanup()
    {
        m_page.reset();
        m_models.reset();
        StorageManager::close();
    }

    void withoutOrganisationOnlyTheEmptyView();
    void kindsFollowTheOrganisationType_data();
    void kindsFollowTheOrganisationType();
    void switchResetsTheKind_data();
    void switchResetsTheKind();
    void reselectingChangesNothing();
    void tabRememberedPerKind();
    void searchBoxRule();
    void tabChangeEmptiesTheBox();
    void searchReloadsTheShownList();
    void acceptedCasesMoveTheBar();

private:
    CasePage *open(const QList<Company> &companies)
    {
        if (!companies.isEmpty())
            m_models->companySelectModel()->setSelectedCompanies(companies, false);
        m_page = std::make_unique<CasePage>();
        uitest::showWindow(m_page.get());
        return m_page.get();
    }
    RecordingList *shown() const { return dynamic_cast<RecordingList *>(m_page->shownList()); }

    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<CasePage> m_page;
};

void TestCasePage::withoutOrganisationOnlyTheEmptyView()
{
    CasePage *page = open({});
    QVERIFY(page->isEmptyViewShown());
    QVERIFY(page->kindTabs().isEmpty());
    QVERIFY(!page->shownList());
}

void TestCasePage::kindsFollowTheOrganisationType_data()
{
    QTest::addColumn<Company>("organisation");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("chip");
    QTest::newRow("mediation") << kMediation << QStringList { "调解", "还款" } << "调解" << "演示调解中心";
    QTest::newRow("law firm") << kLawFirm << QStringList { "诉讼", "执行", "还款" } << "诉讼" << "演示律所";
    QTest::newRow("unknown type, no name")
        << company("x", QStringLiteral("7"), std::nullopt) << QStringList { "诉讼", "执行", "还款" } << "诉讼"
        << "请先加入机构";
}

void TestCasePage::kindsFollowTheOrganisationType()
{
    QFETCH(Company, organisation);
    QFETCH(QStringList, kinds);
    QFETCH(QString, chosen);
    QFETCH(QString, chip);
    CasePage *page = open({ organisation });
    QCOMPARE(labels(page->kindTabs()), kinds);
    for (QAbstractButton *tab : page->kindTabs())
        QCOMPARE(tab->isChecked(), tab->text() == chosen);
    QCOMPARE(page->companyChip()->accessibleName(), chip);
    QCOMPARE(page->headerHeight(), 120);
}

void TestCasePage::switchResetsTheKind_data()
{
    QTest::addColumn<bool>("fromRepayment");
    QTest::newRow("from 诉讼") << false;
    QTest::newRow("from 还款") << true;
}

void TestCasePage::switchResetsTheKind()
{
    QFETCH(bool, fromRepayment);
    CasePage *page = open({ kLawFirm, kMediation });
    if (fromRepayment) {
        page->kindTabs().last()->click();
        QCOMPARE(page->caseHandleType(), CaseHandleType::repayment);
        QCOMPARE(page->headerHeight(), 70);
    }
    m_models->companySelectModel()->upSelectedCompany(kMediation);
    QCOMPARE(page->caseHandleType(), CaseHandleType::mediate);
    QCOMPARE(labels(page->kindTabs()), (QStringList { "调解", "还款" }));
    QVERIFY(shown());
    QCOMPARE(shown()->kind, CaseHandleType::mediate);
    m_models->companySelectModel()->upSelectedCompany(kLawFirm);
    QCOMPARE(page->caseHandleType(), CaseHandleType::litigation);
    QCOMPARE(labels(page->kindTabs()), (QStringList { "诉讼", "执行", "还款" }));
}

void TestCasePage::reselectingChangesNothing()
{
    CasePage *page = open({ kLawFirm, kMediation });
    page->kindTabs().last()->click();
    QCOMPARE(page->caseHandleType(), CaseHandleType::repayment);
    // A reload that changes nothing, then the same organisation picked again.
    m_models->companySelectModel()->setSelectedCompanies({ kLawFirm, kMediation });
    m_models->companySelectModel()->upSelectedCompany(kLawFirm);
    QCOMPARE(page->caseHandleType(), CaseHandleType::repayment);
}

void TestCasePage::tabRememberedPerKind()
{
    CasePage *page = open({ kLawFirm });
    page->statusBar()->setCurrentIndex(2);
    page->kindTabs().at(1)->click(); // 执行
    QCOMPARE(page->statusIndex(), 0);
    page->statusBar()->setCurrentIndex(1);
    page->searchField()->setText(QStringLiteral("张"));
    page->kindTabs().at(0)->click(); // 诉讼 again
    QCOMPARE(page->statusIndex(), 2);
    QCOMPARE(page->searchField()->text(), QString()); // the bar moved
    QCOMPARE(shown()->kind, CaseHandleType::litigation);
    QCOMPARE(shown()->index, 2);
    page->kindTabs().at(1)->click();
    QCOMPARE(page->statusIndex(), 1);
    QCOMPARE(shown()->host.isExecution, true);
}

void TestCasePage::searchBoxRule()
{
    CasePage *page = open({ kLawFirm });
    const QList<bool> expected { false, true, true, false };
    for (int i = 0; i < 4; ++i) {
        page->statusBar()->setCurrentIndex(i);
        QCOMPARE(page->isSearchBoxShown(), expected.at(i));
        QCOMPARE(shown()->index, i);
    }
    page->statusBar()->setCurrentIndex(1);
    page->kindTabs().last()->click();
    QVERIFY(!page->isSearchBoxShown());
    QVERIFY(!page->statusBar()->isVisible());
}

void TestCasePage::tabChangeEmptiesTheBox()
{
    CasePage *page = open({ kMediation });
    page->statusBar()->setCurrentIndex(1);
    page->searchField()->setText(QStringLiteral("李四"));
    QCOMPARE(shown()->host.getKeyword(), QStringLiteral("李四"));
    page->statusBar()->setCurrentIndex(2);
    QCOMPARE(page->searchField()->text(), QString());
    QCOMPARE(shown()->host.caseStatus, CaseStatus::completed);
    QCOMPARE(shown()->host.getKeyword(), QString());
}

void TestCasePage::searchReloadsTheShownList()
{
    CasePage *page = open({ kMediation });
    page->statusBar()->setCurrentIndex(1);
    page->searchField()->setText(QStringLiteral("王五"));
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    QCOMPARE(shown()->keywords, QStringList { "王五" });
    shown()->host.clearKeyword();
    QCOMPARE(page->searchField()->text(), QString());
    QCOMPARE(shown()->keywords.size(), 1); // clearing does not rebuild
}

void TestCasePage::acceptedCasesMoveTheBar()
{
    CasePage *page = open({ kMediation });
    QCOMPARE(shown()->host.caseStatus, CaseStatus::pending);
    shown()->host.onReceived();
    QCOMPARE(page->statusIndex(), 1);
    shown()->host.onReceived();
    QCOMPARE(page->statusIndex(), 2);
    shown()->host.onReceived();
    QCOMPARE(page->statusIndex(), 2);
}

} // namespace tst_case_page

CHENGXI_TEST(tst_case_page::TestCasePage);
#include "tst_case_page.moc"
