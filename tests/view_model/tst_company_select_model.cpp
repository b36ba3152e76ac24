#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/signed_in_store.h"
#include "support/test_main.h"
#include "view_model/base/toast_sink.h"
#include "view_model/company_select_model.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_company_select_model {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString myCompanies = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");

Json company(const char *id, const char *name, const char *type = "2")
{
    return Json { { "id", id }, { "companyName", name }, { "nickName", name }, { "businessType", type } };
}

QStringList ids(const QList<Company> &companies)
{
    QStringList out;
    for (const Company &c : companies)
        out << c.id;
    return out;
}

} // namespace

class TestCompanySelectModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }

    void init()
    {
        m_store = std::make_unique<testsupport::SignedInStore>(Json { { "id", "u1" }, { "mobile", "13800000000" } });
        QVERIFY(m_store->isOpen());
        m_service.reset();
        m_sink.shown.clear();
        m_sink.errors.clear();
    }

    void cleanup() { m_store.reset(); }

    void firstLoadSelectsTheFirstAndStoresIt()
    {
        m_service.replyData("GET", myCompanies, Json::array({ company("c1", "甲律所"), company("c2", "乙调解", "1") }));
        CompanySelectModel model;
        QSignalSpy changed(&model, &BaseModel::changed);
        runTask(model.preLoad());
        QCOMPARE(ids(model.companies()), QStringList({ "c1", "c2" }));
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c1"));
        QCOMPARE(CompanySelectModel::sCompany()->id, QStringLiteral("c1"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(SpHelper::getSelectCompanyId(), QStringLiteral("c1"));
        QCOMPARE(ids(SpHelper::getCompanyList()), QStringList({ "c1", "c2" }));
    }

    void restartSelectsTheStoredOneFromTheCacheSilently()
    {
        QVERIFY(runTask(SpHelper::setCompanyList(
            { Company::fromJson(company("c1", "甲律所")), Company::fromJson(company("c2", "乙调解", "1")) })));
        QVERIFY(runTask(SpHelper::setSelectCompanyId(QStringLiteral("c2"))));
        CannedReply never;
        never.never = true;
        m_service.reply("GET", myCompanies, never);
        CompanySelectModel model;
        QSignalSpy changed(&model, &BaseModel::changed);
        auto preLoad = model.preLoad();
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c2"));
        QVERIFY(model.selectedCompany()->isMediationType());
        QCOMPARE(changed.count(), 0);
        m_service.reset();
        runTask(std::move(preLoad));
        QCOMPARE(changed.count(), 0);
    }

    void reloadRules()
    {
        CompanySelectModel model;
        const Company a = Company::fromJson(company("c1", "甲律所"));
        const Company b = Company::fromJson(company("c2", "乙调解", "1"));
        model.setSelectedCompanies({ a, b });
        model.upSelectedCompany(b);
        QSignalSpy changed(&model, &BaseModel::changed);

        // Unchanged list and selection: nobody hears of it.
        model.setSelectedCompanies({ a, b });
        QCOMPARE(changed.count(), 0);
        model.upSelectedCompany(b);
        QCOMPARE(changed.count(), 0);

        // The selected one renamed: the selection keeps its own record.
        Company renamed = b;
        renamed.companyName = QStringLiteral("乙调解中心");
        model.setSelectedCompanies({ a, renamed });
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.selectedCompany()->companyName, QStringLiteral("乙调解"));

        // The selected one gone: the first is taken.
        model.setSelectedCompanies({ a });
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c1"));

        // Empty: nothing selected, the empty id stored.
        model.setSelectedCompanies({});
        QVERIFY(!model.selectedCompany());
        QVERIFY(!CompanySelectModel::sCompany());
        QCOMPARE(SpHelper::getSelectCompanyId(), QString());
    }

    void theNewestOfOverlappingLoadsWins_data()
    {
        QTest::addColumn<bool>("olderFails");
        QTest::newRow("older answers late") << false;
        QTest::newRow("older fails late") << true;
    }

    void theNewestOfOverlappingLoadsWins()
    {
        QFETCH(bool, olderFails);
        CannedReply late;
        late.delayMs = 800;
        late.body = olderFails ? FakeService::envelope(nullptr, 500, QStringLiteral("服务繁忙"))
                               : FakeService::envelope(Json::array({ company("old", "旧律所") }));
        m_service.reply("GET", myCompanies, late);
        CompanySelectModel model;
        QSignalSpy changed(&model, &BaseModel::changed);
        auto older = model.loadData();
        QTRY_COMPARE(m_service.requests().size(), 1);

        m_service.replyData("GET", myCompanies, Json::array({ company("new", "新律所") }));
        runTask(model.loadData());
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("new"));
        runTask(std::move(older));
        QCOMPARE(m_service.requests().size(), 2);
        QCOMPARE(ids(model.companies()), QStringList({ "new" }));
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("new"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_sink.errors.isEmpty());
    }

    void failedLoadToastsAndKeepsTheList()
    {
        CompanySelectModel model;
        model.setSelectedCompanies({ Company::fromJson(company("c1", "甲律所")) });
        m_service.replyEnvelope("GET", myCompanies, 500, QStringLiteral("服务繁忙"), nullptr);
        runTask(model.loadData());
        QCOMPARE(m_sink.errors, QStringList({ "服务繁忙" }));
        QCOMPARE(ids(model.companies()), QStringList({ "c1" }));
    }

private:
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<testsupport::SignedInStore> m_store;
};

} // namespace tst_company_select_model

CHENGXI_TEST(tst_company_select_model::TestCompanySelectModel);
#include "tst_company_select_model.moc"
