/*
 * Checks the address list's model against a fake HTTP service, with no page or window: which
 * requests it sends and what state they leave behind. A test registers a canned reply for a path,
 * builds its own model, runs one of the model's tasks to the end with runTask and then reads the
 * model. The service and the toast sink are shared by the whole test object, so init() empties
 * both between tests. A failure can surface in two places, the model's error state or the sink,
 * and the tests pin down which request uses which.
 */
#include "support/test_main.h"
#include "address_book_fixtures.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "view_model/base/toast_sink.h"

#include <QTest>

namespace tst_address_list_model {

using namespace addressfixtures;
using testsupport::runTask;

class TestAddressListModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // The sink is handed over by address and read again by later tests, so it has to be a
        // member that outlives them.
        setToastSink(&m_sink);
    }
    void init()
    {
        // Qt Test runs init() before each data row too, so a request or error recorded by one row
        // cannot be counted in the next.
        m_service.reset();
        m_sink.shown.clear();
        m_sink.errors.clear();
    }

    void pagesOfOrganisations();
    void joinFailureIsTheModelsError();
    void membershipRequests_data();
    void membershipRequests();
    void roleReachesTheListedMember();

private:
    testsupport::FakeService m_service;
    testsupport::RecordingToastSink m_sink;
};

void TestAddressListModel::pagesOfOrganisations()
{
    // Twenty organisations fill a page of pageSize 20, so the footer stays idle and a further page
    // may be asked for.
    m_service.replyData("POST", kAddressList, organisationPage(20));
    AddressListModel model;
    runTask(model.initData());
    QCOMPARE(model.list().size(), 20);
    QCOMPARE(QString::fromStdString(m_service.last().json().dump()),
        QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"clientBusinessType":"1","searchName":""}})"));
    QCOMPARE(model.refreshController()->footerState(), RefreshController::FooterState::idle);

    // Five organisations numbered from 21 are appended to the first twenty: 20 + 5 = 25, the last
    // one being 机构25. Fewer than 20 came, which turns the footer to noMore.
    m_service.replyData("POST", kAddressList, organisationPage(5, 21));
    static_cast<void>(runTask(model.loadMore()));
    QCOMPARE(model.list().size(), 25);
    QCOMPARE(model.list().last().company.companyName, QStringLiteral("机构25"));
    QCOMPARE(m_service.last().json()["pageNumber"].get<int>(), 2);
    QCOMPARE(model.refreshController()->footerState(), RefreshController::FooterState::noMore);
}

void TestAddressListModel::joinFailureIsTheModelsError()
{
    m_service.replyEnvelope("POST", QStringLiteral("/user-service/todoEmployeeAppI/saveApplyInfo"), 500,
        QStringLiteral("已申请过该机构"), nullptr);
    AddressListModel model;
    QVERIFY(!runTask(model.joinCompany(QStringLiteral("77"))));
    QCOMPARE(queryValue(m_service.last(), QStringLiteral("companyId")), QStringLiteral("77"));
    QVERIFY(model.isError());
    QCOMPARE(model.viewStateError()->message, QStringLiteral("已申请过该机构"));
    QVERIFY(m_sink.errors.isEmpty());

    // The new reply takes the place of the refusal for the same path. The same model is used
    // again, which shows that its error does not block another attempt.
    m_service.replyData("POST", QStringLiteral("/user-service/todoEmployeeAppI/saveApplyInfo"), nullptr);
    QVERIFY(runTask(model.joinCompany(QStringLiteral("77"))));
    QCOMPARE(m_service.requests().size(), 2);
}

void TestAddressListModel::membershipRequests_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("isAdmin"); // null: no such parameter
    QTest::newRow("leave or remove") << "resign" << "/user-service/employeeAppI/leaveAndDelete" << QString();
    QTest::newRow("take the right away") << "revoke" << "/user-service/employeeAppI/setAdmin" << "0";
    QTest::newRow("make administrator") << "grant" << "/user-service/employeeAppI/setAdmin" << "1";
}

void TestAddressListModel::membershipRequests()
{
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QString, isAdmin);
    AddressListModel model;
    // Run twice, for the success and for the refusal. The second argument of setAdmin() is true to
    // take the right away: "revoke" passes true and sends isAdmin=0, "grant" passes false and
    // sends isAdmin=1.
    auto send = [&] {
        if (operation == QLatin1String("resign"))
            return runTask(model.applyResign(QStringLiteral("ec-5")));
        return runTask(model.setAdmin(QStringLiteral("ec-5"), operation == QLatin1String("revoke")));
    };
    m_service.replyData("POST", path, nullptr);
    QVERIFY(send());
    QCOMPARE(queryValue(m_service.last(), QStringLiteral("ecId")), QStringLiteral("ec-5"));
    if (!isAdmin.isNull())
        QCOMPARE(queryValue(m_service.last(), QStringLiteral("isAdmin")), isAdmin);

    m_service.replyEnvelope("POST", path, 500, QStringLiteral("无权操作"), nullptr);
    QVERIFY(!send());
    // Unlike a failed joinCompany(), the refusal goes to the sink and the view state stays idle.
    // The list of exactly one error also shows that the successful call before it reported none.
    QCOMPARE(m_sink.errors, QStringList { QStringLiteral("无权操作") });
    QCOMPARE(model.viewState(), ViewState::idle);
}

void TestAddressListModel::roleReachesTheListedMember()
{
    Json members = Json::array({ member(1, "-1"), member(2, "1") });
    m_service.replyData("POST", kAddressList, Json { { "content", Json::array({ organisation(1, "-1", members) }) } });
    AddressListModel model;
    runTask(model.initData());
    model.applyRole(QStringLiteral("ec-2"), QStringLiteral("0"));
    QCOMPARE(model.list().first().empList.at(1).role, QStringLiteral("0"));
    QCOMPARE(model.list().first().empList.at(0).role, QStringLiteral("-1"));
}

} // namespace tst_address_list_model

// A Q_OBJECT class defined in a .cpp needs its moc output included after the class, hence the last
// line.
CHENGXI_TEST(tst_address_list_model::TestAddressListModel);
#include "tst_address_list_model.moc"
