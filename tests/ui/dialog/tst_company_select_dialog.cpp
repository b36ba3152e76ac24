#include "support/test_main.h"
#include "../click_through.h"
#include "manager/fake_token_vault.h"
#include "manager/storage_manager.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "ui/dialog/company_select_dialog.h"
#include "view_model/base/toast_sink.h"
#include "view_model/company_select_model.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_company_select_dialog {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString myCompanies = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");

Company company(const char *id, const char *name)
{
    Company c;
    c.id = QString::fromUtf8(id);
    c.companyName = QString::fromUtf8(name);
    return c;
}

class SilentSink final : public ToastSink
{
public:
    void show(const QString &) override { }
    void showError(const QString &) override { }
};

QMenu *openMenu()
{
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }))
        return nullptr;
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

// The organisation menu against the model and the service.
class TestCompanySelectDialog : public QObject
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
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(runTask(StorageManager::init(
            m_dir->filePath(QStringLiteral("preferences.ini")), std::make_shared<FakeTokenVault>())));
        QVERIFY(runTask(StorageManager::putObject(Json { { "id", "u1" }, { "mobile", "13800000000" } })));
        m_service.reset();
        // The reload answers late, so the menu shows what was known when it opened.
        CannedReply later;
        later.never = true;
        m_service.reply("GET", myCompanies, later);
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get(), QSize(800, 500));
    }

    void cleanup()
    {
        m_window.reset();
        StorageManager::close();
    }

    void offersTheKnownOrganisationsAndAppliesThePick()
    {
        CompanySelectModel model;
        model.setSelectedCompanies({ company("c1", "甲律所"), company("c2", "乙调解中心") });
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c1"));

        auto task = CompanySelectDialog::show(m_window.get(), &model);
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QTRY_COMPARE(m_service.requests().size(), 1);
        QCOMPARE(m_service.requests().first().path, myCompanies);
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, QStringList({ "甲律所", "乙调解中心" }));
        QCOMPARE(menu->actionGeometry(menu->actions().first()).height(), 48);
        // Top right corner 70 below the window's top and 20 in from its right.
        const QPoint topRight = m_window->mapToGlobal(QPoint(m_window->width() - 20, 70));
        QCOMPARE(menu->geometry().top(), topRight.y());
        QCOMPARE(menu->geometry().left() + menu->width(), topRight.x());

        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(1)).center());
        runTask(std::move(task));
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c2"));
    }

    void dismissingChangesNothing()
    {
        CompanySelectModel model;
        model.setSelectedCompanies({ company("c1", "甲律所"), company("c2", "乙调解中心") });
        auto task = CompanySelectDialog::show(m_window.get(), &model);
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        runTask(std::move(task));
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c1"));
        QVERIFY(!QApplication::activePopupWidget());
    }

    void noOrganisationYetShowsNothingButStillReloads()
    {
        CompanySelectModel model;
        auto task = CompanySelectDialog::show(m_window.get(), &model);
        QVERIFY(task.isReady());
        runTask(std::move(task));
        QVERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(m_service.requests().size(), 1);
        QCOMPARE(m_service.requests().first().path, myCompanies);
    }

private:
    FakeService m_service;
    SilentSink m_sink;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWidget> m_window;
};

} // namespace tst_company_select_dialog

CHENGXI_TEST(tst_company_select_dialog::TestCompanySelectDialog);
#include "tst_company_select_dialog.moc"
