#include "../manager/fake_token_vault.h"
#include "click_through.h"
#include "manager/storage_manager.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/detail/company_info_page.h"
#include "ui/pages/addressList/detail/member_info_page.h"
#include "ui/pages/addressList/review/apply_manager_page.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/case/case_page.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/pages/case/repayment/repayment_filter_toolbar.h"
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/view_model/litigation_status_update_model.h"
#include "ui/pages/case/view_model/mediate_status_update_model.h"
#include "ui/pages/login/sign_in_layout.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "view_model/app_models.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace tst_parts_in_place {

using testsupport::runTask;

namespace {

Company organisation(const char *id, const char *type, const char *name)
{
    Company c;
    c.id = QString::fromLatin1(id);
    c.businessType = QString::fromLatin1(type);
    c.companyName = QString::fromUtf8(name);
    return c;
}

std::shared_ptr<CaseSearchCondition> litigationCounts(qint64 filed, qint64 judged, bool third = false)
{
    auto condition = std::make_shared<CaseSearchCondition>();
    condition->isLitigation = true;
    condition->litigationStatusNumbers
        = { { LitigationStatus::register_, filed }, { LitigationStatus::judgment, judged } };
    if (third)
        condition->litigationStatusNumbers.append({ LitigationStatus::win, 1 });
    condition->total = filed + judged + (third ? 1 : 0);
    return condition;
}

CaseRepaymentSearchCondition repaymentCounts(qint64 unpaid, qint64 paid)
{
    CaseRepaymentSearchCondition condition;
    condition.totalElements = unpaid + paid;
    condition.statusNumbers = { { CaseRepaymentStatus::unRepay, unpaid }, { CaseRepaymentStatus::repaid, paid } };
    return condition;
}

int countOf(const testsupport::FakeService &service, const QString &path)
{
    int count = 0;
    for (const auto &request : service.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

CaseDealProcess step(LitigationStatus status)
{
    CaseDealProcess process;
    process.processStatus = { status };
    return process;
}

// A part on show: the control the keys go to, what changes the part (a
// key on that control, or new data), and whether the change was made.
struct Part
{
    QWidget *widget = nullptr;
    std::function<QWidget *()> control;
    std::function<bool()> ready = [] { return true; };
    std::function<bool()> change;
    std::function<bool()> changed;
};

Json applicant(const char *id, const char *name)
{
    return Json { { "id", id }, { "employeeName", name }, { "mobile", "13911112222" }, { "employeeId", id } };
}

} // namespace

class TestPartsInPlace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The lists under 案件's rows are not what is tested.
        CasePage::setStatusPageFactory([](CaseHandleType, int, CaseTabListHost) { return new QWidget; });
    }
    void cleanupTestCase() { CasePage::setStatusPageFactory({}); }
    void init()
    {
        m_service.installAsBaseUrl();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(runTask(StorageManager::init(
            m_dir->filePath(QStringLiteral("preferences.ini")), std::make_shared<FakeTokenVault>())));
        m_models = std::make_unique<AppModels>();
        KeyboardFocus::install();
    }
    void cleanup()
    {
        m_window.reset();
        m_models.reset();
        StorageManager::close();
        m_service.reset();
    }

    void focusedControlStaysThroughTheChange_data();
    void focusedControlStaysThroughTheChange();

private:
    Part make(const QString &name);

    testsupport::FakeService m_service;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<QWidget> m_window;
};

Part TestPartsInPlace::make(const QString &name)
{
    Part part;
    if (name == u"status chips") {
        auto *toolbar = new CaseFilterToolbar(litigationCounts(3, 5), {});
        part.widget = toolbar;
        part.control = [toolbar] { return toolbar->chips().at(1); };
        part.change = [toolbar] {
            toolbar->setCondition(litigationCounts(4, 5, true));
            return true;
        };
        part.changed
            = [toolbar] { return toolbar->chips().size() == 4 && toolbar->chips().at(1)->text().endsWith(u"(4)"); };
    } else if (name == u"review chips") {
        auto *toolbar = new CaseReviewFilterToolbar({});
        toolbar->setCountList({ { CaseReviewStatus::underReview, 2 }, { CaseReviewStatus::passed, 1 } });
        part.widget = toolbar;
        part.control = [toolbar] { return toolbar->chips().at(1); };
        part.change = [toolbar] {
            toolbar->setCountList({ { CaseReviewStatus::underReview, 3 }, { CaseReviewStatus::passed, 1 } });
            return true;
        };
        part.changed = [toolbar] { return toolbar->chips().at(1)->text() == u"审核中(3)"; };
    } else if (name == u"repayment chips") {
        auto *toolbar = new RepaymentFilterToolbar({});
        toolbar->setCondition(repaymentCounts(1, 2));
        part.widget = toolbar;
        part.control = [toolbar] { return toolbar->chips().at(2); };
        part.change = [toolbar] {
            toolbar->setCondition(repaymentCounts(1, 3));
            return true;
        };
        part.changed = [toolbar] { return toolbar->chips().at(0)->text() == u"全部(4)"; };
    } else if (name == u"litigation steps") {
        auto *model = new LitigationStatusUpdateModel(QStringLiteral("c1"));
        auto *form = new LitigationUpdateWidget(
            model, { step(LitigationStatus::mediateFirst), step(LitigationStatus::register_) }, {});
        model->setParent(form);
        part.widget = form;
        part.control = [form] { return form->menuItems().at(1); };
        part.change = [form] { return testsupport::keyClick(form->menuItems().at(1), Qt::Key_Return); };
        part.changed = [form] { return form->selectedIndex() == 1 && form->menuItems().at(1)->isChecked(); };
    } else if (name == u"mediation steps") {
        auto *model = new MediateStatusUpdateModel(QStringLiteral("m1"));
        auto *form = new MediateUpdateWidget(model, {});
        model->setParent(form);
        part.widget = form;
        part.control = [form] { return form->statusItems().at(1); };
        part.change = [form] { return testsupport::keyClick(form->statusItems().at(1), Qt::Key_Space); };
        part.changed = [form] { return form->statusIndex() == 1 && form->statusItems().at(1)->isChecked(); };
    } else if (name == u"sign-in form") {
        auto *form = new QWidget;
        auto *fields = new QVBoxLayout(form);
        auto *phone = new QLineEdit;
        phone->setAccessibleName(QStringLiteral("手机号"));
        fields->addWidget(phone);
        auto *layout = new SignInLayout(SignInLayout::Options {}, form);
        part.widget = layout;
        part.ready = [layout] { return !layout->vertical(); };
        part.control = [phone] { return phone; };
        // The window turns taller than wide: the form moves into the column.
        part.change = [this] {
            m_window->resize(500, 900);
            return true;
        };
        part.changed = [layout] { return layout->vertical(); };
    } else if (name == u"address book") {
        // The signed-in user manages the organisation: its tiles are offered.
        static_cast<void>(runTask(
            StorageManager::putObject(Json { { "id", "emp-1" }, { "mobile", "13800000000" } })));
        const Json manager { { "employeeName", "林澄" }, { "id", "emp-1" }, { "role", "-1" },
            { "mobile", "13800000000" }, { "status", "1" }, { "ecId", "ec-1" } };
        const Json entry { { "companyId", "1" }, { "role", "-1" }, { "businessType", "2" }, { "status", "1" },
            { "company", Json { { "id", "1" }, { "companyName", "机构1" }, { "businessType", "2" } } },
            { "empList", Json::array({ manager }) } };
        m_service.replyData("POST", QStringLiteral("/user-service/employeeAppI/getNormalEmployeeCompanyList"),
            Json { { "content", Json::array({ entry }) } });
        m_service.replyData("POST", QStringLiteral("/user-service/todoCompany/searchCreateCompanyInfoById"),
            Json { { "id", "1" }, { "companyName", "机构1" } });
        m_service.replyData("POST", QStringLiteral("/user-service/employeeAppI/countNewEmployee"), 0);
        auto *page = new AddressBookPage;
        part.widget = page;
        const auto tile = [page]() -> QWidget * {
            auto *company = qobject_cast<CompanyInfoPage *>(page->currentPage());
            return company ? company->settingTile() : nullptr;
        };
        part.ready = [tile] { return tile() && tile()->isVisible(); };
        part.control = tile;
        // What closing 机构设置 does: the address book loads again.
        part.change = [page] {
            static_cast<void>(runTask(page->model()->refresh()));
            return true;
        };
        part.changed = [this] {
            return countOf(m_service, QStringLiteral("/user-service/todoCompany/searchCreateCompanyInfoById")) == 2;
        };
    } else if (name.startsWith(u"kinds")) {
        const Company lawFirm = organisation("law", "2", "演示律所");
        const Company mediation = organisation("med", "1", "演示调解中心");
        m_models->companySelectModel()->setSelectedCompanies({ lawFirm, mediation }, false);
        auto *page = new CasePage;
        part.widget = page;
        if (name == u"kinds, one chosen by Enter") {
            part.control = [page] { return page->kindTabs().at(1); };
            part.change = [page] { return testsupport::keyClick(page->kindTabs().at(1), Qt::Key_Return); };
            part.changed = [page] { return page->caseHandleType() == CaseHandleType::execution; };
        } else {
            part.control = [page] { return page->companyChip(); };
            part.change = [this, mediation] {
                m_models->companySelectModel()->upSelectedCompany(mediation);
                return true;
            };
            part.changed = [page] { return page->companyChip()->accessibleName() == u"演示调解中心"; };
        }
    } else if (name == u"member") {
        m_service.replyData("POST", QStringLiteral("/user-service/employeeAppI/setAdmin"), nullptr);
        Emp member;
        member.employeeName = QStringLiteral("周明");
        member.id = QStringLiteral("emp-2");
        member.ecId = QStringLiteral("ec-2");
        member.role = QStringLiteral("1");
        member.viewerRole = QStringLiteral("-1");
        auto *page = new MemberInfoPage(member);
        part.widget = page;
        const auto admin = [page] { return qobject_cast<AppBottomButtons *>(page->bottomBar())->rightButton(); };
        part.control = admin;
        part.change = [admin] { return testsupport::keyClick(admin(), Qt::Key_Return); };
        part.changed = [admin] { return admin()->text() == u"取消管理员"; };
    } else if (name == u"applicants") {
        const QString applies = QStringLiteral("/user-service/employeeAppI/getTodoEmpByComId");
        m_service.replyData("POST", applies, Json::array({ applicant("a-1", "张三"), applicant("a-2", "李四") }));
        m_service.replyData("POST", QStringLiteral("/user-service/todoEmployeeAppI/todoApproveEmployee"), nullptr);
        auto *page = new ApplyManagerPage(QStringLiteral("501"));
        part.widget = page;
        part.ready = [page] { return page->buttons(QStringLiteral("同意")).size() == 2; };
        part.control = [page] { return page->buttons(QStringLiteral("同意")).value(0); };
        // 张三 accepted: the list comes back without them.
        part.change = [this, page, applies] {
            m_service.replyData("POST", applies, Json::array({ applicant("a-2", "李四") }));
            return testsupport::keyClick(page->buttons(QStringLiteral("同意")).value(0), Qt::Key_Return);
        };
        part.changed = [page] {
            const QList<QAbstractButton *> accept = page->buttons(QStringLiteral("同意"));
            return accept.size() == 1 && accept.first()->accessibleName() == u"同意 李四";
        };
    }
    return part;
}

void TestPartsInPlace::focusedControlStaysThroughTheChange_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("status chips, new counts and one more") << "status chips";
    QTest::newRow("review chips, new counts") << "review chips";
    QTest::newRow("repayment chips, new counts") << "repayment chips";
    QTest::newRow("litigation steps, one chosen by Enter") << "litigation steps";
    QTest::newRow("mediation steps, one chosen by Space") << "mediation steps";
    QTest::newRow("sign-in form, moved into the column") << "sign-in form";
    QTest::newRow("案件's kinds, one chosen by Enter") << "kinds, one chosen by Enter";
    QTest::newRow("案件's chip, another organisation") << "kinds, another organisation";
    QTest::newRow("通讯录's organisation, loaded again") << "address book";
    QTest::newRow("成员's administrator switch, pressed by Enter") << "member";
    QTest::newRow("新的成员's 同意, pressed by Enter") << "applicants";
}

// A part changed under the keys keeps its controls: the one with the focus
// holds it through the change, and a reader is told the one move to it, by
// Tab, and nothing more.
void TestPartsInPlace::focusedControlStaysThroughTheChange()
{
    QFETCH(QString, part);
    m_window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(m_window.get());
    column->addWidget(new QPushButton(QStringLiteral("前")));
    const Part made = make(part);
    QVERIFY(made.widget);
    column->addWidget(made.widget, 1);
    column->addWidget(new QPushButton(QStringLiteral("后")));
    uitest::showWindow(m_window.get());
    QTRY_VERIFY(made.ready());

    testsupport::AccessibilityEvents events;
    QPointer<QWidget> control = made.control();
    QVERIFY(testsupport::tabTo(control));
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab, Qt::ShiftModifier));
    QVERIFY(QApplication::focusWidget() != control);
    events.clear();
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), control.data());

    QVERIFY(made.change());
    QTRY_VERIFY(made.changed());
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(control);
    QCOMPARE(QApplication::focusWidget(), control.data());
    QCOMPARE(made.control(), control.data());
    const QList<testsupport::AccessibilityEvents::Told> focus = events.told(QAccessible::Focus);
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().id, QAccessible::uniqueId(QAccessible::queryAccessibleInterface(control)));
}

} // namespace tst_parts_in_place

CHENGXI_TEST(tst_parts_in_place::TestPartsInPlace);
#include "tst_parts_in_place.moc"
