#include "support/fake_service.h"
#include "support/run_task.h"
#include "ui/pages/addressList/organ_search_page.h"
#include "ui/pages/addressList/search_organization_model.h"
#include "ui/router/app_router.h"
#include "ui/router/navigator.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

const QString kOpenPath = QStringLiteral("/open-api/companyInfo/searchInfoPageByConditionWithOutLogin");
const QString kSignedInPath = QStringLiteral("/user-service/companyI/searchInfoPageByCondition");

Json page(int rows, int firstId = 1)
{
    Json content = Json::array();
    for (int i = 0; i < rows; ++i) {
        Json item = Json::object();
        item["id"] = QString::number(firstId + i).toStdString();
        item["companyName"] = "机构" + std::to_string(firstId + i);
        content.push_back(item);
    }
    Json data = Json::object();
    data["content"] = content;
    return data;
}

QString body(const QString &keyword, int pageNumber)
{
    return QStringLiteral(
        R"({"pageNumber":%1,"pageSize":20,"searchExample":{"clientBusinessType":"1","companyCondition":"%2"}})")
        .arg(pageNumber)
        .arg(keyword);
}

} // namespace

class TestOrganSearchPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
    }
    void init() { m_service.reset(); }

    void emptyKeywordSendsNothing();
    void keywordGoesToTheServiceOfTheSignedInState_data();
    void keywordGoesToTheServiceOfTheSignedInState();
    void fullPageLeavesLoadingMoreOpen();
    void failedSearchShowsTheErrorView();

private:
    testsupport::FakeService m_service;
};

void TestOrganSearchPage::emptyKeywordSendsNothing()
{
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    navigator.resize(800, 600);
    navigator.show();
    auto *picker = qobject_cast<OrganSearchPage *>(navigator.currentPage());
    QVERIFY(picker);
    QTRY_VERIFY(picker->model()->isEmpty());
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    QTRY_VERIFY(picker->model()->isEmpty());
    QVERIFY(m_service.requests().isEmpty());
    QCOMPARE(picker->resultView()->findChildren<QWidget *>().isEmpty(), false);
}

void TestOrganSearchPage::keywordGoesToTheServiceOfTheSignedInState_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("path");
    QTest::newRow("before sign-in") << false << "临江" << kOpenPath;
    QTest::newRow("blanks are a search") << false << "  " << kOpenPath;
    QTest::newRow("signed in") << true << "20001" << kSignedInPath;
}

void TestOrganSearchPage::keywordGoesToTheServiceOfTheSignedInState()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, keyword);
    QFETCH(QString, path);
    m_service.replyData("POST", path, page(2));
    SearchOrganizationModel model(signedIn);
    const QList<OrganizationItem> rows = testsupport::runTask(model.refresh(false, keyword));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).id, QStringLiteral("2"));
    QCOMPARE(m_service.requests().size(), 1);
    QCOMPARE(m_service.last().path, path);
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body(keyword, 1));
}

void TestOrganSearchPage::fullPageLeavesLoadingMoreOpen()
{
    m_service.replyData("POST", kOpenPath, page(20));
    SearchOrganizationModel model(false);
    static_cast<void>(testsupport::runTask(model.refresh(false, QStringLiteral("所"))));
    QCOMPARE(model.refreshController()->footerState(), RefreshController::FooterState::idle);
    m_service.replyData("POST", kOpenPath, page(19, 21));
    static_cast<void>(testsupport::runTask(model.loadMore(QStringLiteral("所"))));
    QCOMPARE(model.list().size(), 39);
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()), body(QStringLiteral("所"), 2));
    QCOMPARE(model.refreshController()->footerState(), RefreshController::FooterState::noMore);
}

void TestOrganSearchPage::failedSearchShowsTheErrorView()
{
    // A hit without an id fails the whole page.
    Json data = Json::object();
    data["content"] = Json::array({ Json::object({ { "companyName", "无编号" } }) });
    m_service.replyData("POST", kOpenPath, data);
    Navigator navigator(&AppRouter::generateRoute, QStringLiteral("organization"));
    navigator.resize(800, 600);
    navigator.show();
    auto *picker = qobject_cast<OrganSearchPage *>(navigator.currentPage());
    QTest::keyClicks(picker->searchField(), QStringLiteral("x"));
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    QTRY_VERIFY(picker->model()->isError());
    auto *retry = picker->resultView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("重试"));
    QVERIFY(picker->rows().isEmpty());
}

QTEST_MAIN(TestOrganSearchPage)
#include "tst_organ_search_page.moc"
