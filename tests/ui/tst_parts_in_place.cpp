/*
 * Puts pieces of the interface in a window between two plain buttons, moves the focus with key
 * presses, changes the piece and checks where the focus ends and which focus events assistive
 * tools are told. The first test gets each piece as a bundle of callbacks chosen by name and
 * drives them all in one order: ready, reached by Tab, changed, settled, compared. The second
 * works on two lists whose action removes its own row, and follows the keys on from there. Network
 * answers come from a fake service, so a reply has to be registered before the step that asks for
 * it. Window, models and storage are made anew for each data row.
 */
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
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/litigation/group_volume_page.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/mediate/mediate_case_info_page.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/pages/case/repayment/repayment_filter_toolbar.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/view_model/group_volume_model.h"
#include "ui/pages/case/view_model/group_volume_replace_model.h"
#include "ui/pages/case/view_model/litigation_status_update_model.h"
#include "ui/pages/case/view_model/mediate_info_model.h"
#include "ui/pages/case/view_model/mediate_status_update_model.h"
#include "ui/pages/home/calendar_day_page.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/home/home_remind_widget.h"
#include "ui/pages/home/todo_calendar_page.h"
#include "ui/pages/login/sign_in_layout.h"
#include "ui/pages/mine/help_feedback_page.h"
#include "ui/pages/mine/login_device_page.h"
#include "ui/pages/mine/system_setting_page.h"
#include "ui/pages/mine/view_model/help_feedback_model.h"
#include "ui/pages/mine/view_model/system_settings_model.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_expansion_tile.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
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

// The id and type are plain ASCII, while the name is Chinese and has to be read as UTF-8; Latin-1
// would turn each of its bytes into a character.
Company organisation(const char *id, const char *type, const char *name)
{
    Company c;
    c.id = QString::fromLatin1(id);
    c.businessType = QString::fromLatin1(type);
    c.companyName = QString::fromUtf8(name);
    return c;
}

// The total is kept equal to the sum of the statuses: (3, 5) gives 8, and (4, 5, true) gives 4 + 5
// + 1 = 10 with a third status in the list.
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

// The sum matters to the test, which reads it from a chip: (1, 2) gives 3 and (1, 3) gives 4.
CaseRepaymentSearchCondition repaymentCounts(qint64 unpaid, qint64 paid)
{
    CaseRepaymentSearchCondition condition;
    condition.totalElements = unpaid + paid;
    condition.statusNumbers = { { CaseRepaymentStatus::unRepay, unpaid }, { CaseRepaymentStatus::repaid, paid } };
    return condition;
}

CaseDealProcess step(LitigationStatus status)
{
    CaseDealProcess process;
    process.processStatus = { status };
    return process;
}

// A part on show: the control the keys go to, what changes the part (a
// key on that control, or new data), and whether the change was made;
// where the control goes with the change, where the keys land then.
struct Part
{
    // Stays null when no branch of `make` knows the name; the test checks this before it calls any
    // of the callbacks. The window's layout takes the widget over.
    QWidget *widget = nullptr;
    // A lookup and not a stored pointer, since a change may rebuild the part. The test calls it
    // again afterwards and compares the result with the widget it began with.
    std::function<QWidget *()> control;
    // Polled after the window is shown. The default suits parts that are complete once
    // constructed; pages that load first replace it.
    std::function<bool()> ready = [] { return true; };
    // Returns false when the change could not even be started, such as a key that was not
    // delivered or a file that was not written, which fails the test at once.
    std::function<bool()> change;
    // Polled, because many changes end only after a reply has come back.
    std::function<bool()> changed;
    // Left empty for a control that must survive the change. Whether it is set decides which of
    // the two outcomes the test expects.
    std::function<QWidget *()> lands;
};

// The id doubles as the employee id, and every applicant has the same mobile number, so only the
// name tells two rows apart: "李四" is read out as "李四 13911112222".
Json applicant(const char *id, const char *name)
{
    return Json { { "id", id }, { "employeeName", name }, { "mobile", "13911112222" }, { "employeeId", id } };
}

Json volumeEntry(const char *id, const char *name, const char *need)
{
    return Json { { "id", id }, { "projectEvidenceId", "pe-01" }, { "catalogId", "cat" }, { "name", name },
        { "isTemplate", false }, { "need", need } };
}

// Only the file id varies between the two replies, "f1" at first and "up1" after the replacement,
// so that one field is enough to see the change.
Json loadedTemplate(const char *fileId)
{
    return Json { { "id", "t1" }, { "projectEvidenceId", "pe1" }, { "catalogId", "cat1" }, { "name", "起诉状" },
        { "titleName", "民事起诉状" }, { "projectId", "p1" }, { "isTemplate", true }, { "fileId", fileId },
        { "fileSuffix", "txt" } };
}

// The two replies differ only in the review status: an empty `Json` at first, then "1", which the
// test expects to find as passed.
Json mediation(const Json &review)
{
    return Json { { "mediateId", "md1" }, { "caseId", "c1" }, { "caseNo", "TJ-1" }, { "creditorName", "溪源金融" },
        { "debtorName", "张某" }, { "sueAmount", 12000 }, { "disposalMode", "0" }, { "isLitigation", false },
        { "isComplete", false }, { "mediateStage", "310" }, { "reviewStatus", review } };
}

// The id is built into the brand, so each row has a label of its own although model and login time
// are shared: "x3" becomes "品牌x3".
Json devices(const QStringList &ids)
{
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(Json { { "brand", "品牌" + id.toStdString() }, { "model", "M" },
            { "deviceId", id.toStdString() }, { "loginTime", "2026-12-01 09:00" } });
    return list;
}

// Everything but the status is fixed. The review case answers with "0" first and "3" after the
// withdrawal, when the title must read 已取消.
Json reviewRecord(const char *status)
{
    return Json { { "mediateId", "m1" }, { "mediateStage", "391" }, { "reviewStatus", status },
        { "createTime", "2026-12-01 10:00:00" }, { "reviewTime", "2026-12-02 11:00:00" } };
}

// Ids and titles depend on the position alone, so a shorter list is the start of a longer one:
// three entries are 8000 to 8002, titled 资讯1 to 资讯3.
Json news(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json { { "id", std::to_string(8000 + i) }, { "title", "资讯" + std::to_string(i + 1) } });
    return list;
}

// Searches all descendants and skips hidden ones. A widget counts as visible only when its
// ancestors are shown as well, so this gives null until the window is up, which lets callers poll
// it.
QAbstractButton *visibleButton(const QWidget *within, const QString &text)
{
    for (QAbstractButton *button : within->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text() == text)
            return button;
    }
    return nullptr;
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
    // The factory is set on the class and not on a page, so it would stay in force after these
    // tests unless it is emptied here.
    void cleanupTestCase() { CasePage::setStatusPageFactory({}); }
    void init()
    {
        m_service.installAsBaseUrl();
        m_dir = std::make_unique<QTemporaryDir>();
        // A new directory and a new vault give every data row empty storage; nothing saved by one
        // row reaches the next. The models are created only once the storage is open.
        QVERIFY(runTask(StorageManager::init(
            m_dir->filePath(QStringLiteral("preferences.ini")), std::make_shared<FakeTokenVault>())));
        m_models = std::make_unique<AppModels>();
        KeyboardFocus::install();
    }
    void cleanup()
    {
        // Taken down from the outside in: the window destroys its pages while the models still
        // exist, and the models go before the storage is closed. The temporary directory stays
        // until the next `init` replaces it, so the storage closes with its file still in place.
        m_window.reset();
        m_models.reset();
        StorageManager::close();
        m_service.reset();
    }

    void focusedControlStaysThroughTheChange_data();
    void focusedControlStaysThroughTheChange();
    void actionThatTakesItsItemLeavesTheKeysOnTheRow_data();
    void actionThatTakesItsItemLeavesTheKeysOnTheRow();

private:
    Part make(const QString &name);

    testsupport::FakeService m_service;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModels> m_models;
    std::unique_ptr<QWidget> m_window;
};

// Each branch registers the replies first, then constructs the widget, then fills in the
// callbacks. These capture raw pointers to widgets that the window will own, so a `Part` must not
// be used once the window is gone. Locals are captured by value because the callbacks run after
// this function has returned. Branches that need a second answer register it inside `change`,
// before the action that asks for it.
Part TestPartsInPlace::make(const QString &name)
{
    Part part;
    if (name == u"status chips") {
        // Starts with two statuses. The focused chip is the second one, whose count is the filed
        // number, 3.
        auto *toolbar = new CaseFilterToolbar(litigationCounts(3, 5), {});
        part.widget = toolbar;
        part.control = [toolbar] { return toolbar->chips().at(1); };
        part.change = [toolbar] {
            // The filed count goes from 3 to 4 and a third status appears. Three statuses and the
            // chip before them make 4, so the size and the "(4)" together show that both updates
            // arrived.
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
            // Only the count on the focused chip changes, from 2 to 3, so the chip has to take a
            // new text while it holds the focus.
            toolbar->setCountList({ { CaseReviewStatus::underReview, 3 }, { CaseReviewStatus::passed, 1 } });
            return true;
        };
        part.changed = [toolbar] { return toolbar->chips().at(1)->text() == u"审核中(3)"; };
    } else if (name == u"repayment chips") {
        auto *toolbar = new RepaymentFilterToolbar({});
        toolbar->setCondition(repaymentCounts(1, 2));
        part.widget = toolbar;
        // The third chip has the focus, while the change is read from the first one, where 1 + 3
        // gives 全部(4).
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
        // The form needs the model in its constructor, so the model is made first without a
        // parent. Giving it to the form afterwards ties its life to the window.
        model->setParent(form);
        part.widget = form;
        part.control = [form] { return form->menuItems().at(1); };
        part.change = [form] { return testsupport::keyClick(form->menuItems().at(1), Qt::Key_Return); };
        // Both the form's index and the item's own check mark have to follow the key; either alone
        // could be out of step with the other.
        part.changed = [form] { return form->selectedIndex() == 1 && form->menuItems().at(1)->isChecked(); };
    } else if (name == u"mediation steps") {
        auto *model = new MediateStatusUpdateModel(QStringLiteral("m1"));
        auto *form = new MediateUpdateWidget(model, {});
        model->setParent(form);
        part.widget = form;
        part.control = [form] { return form->statusItems().at(1); };
        // Space here and Enter in the litigation form, so both usual activation keys are covered.
        part.change = [form] { return testsupport::keyClick(form->statusItems().at(1), Qt::Key_Space); };
        part.changed = [form] { return form->statusIndex() == 1 && form->statusItems().at(1)->isChecked(); };
    } else if (name == u"sign-in form") {
        auto *form = new QWidget;
        auto *fields = new QVBoxLayout(form);
        auto *phone = new QLineEdit;
        phone->setAccessibleName(QStringLiteral("手机号"));
        fields->addWidget(phone);
        // The focused field sits inside the form handed over here. In Qt, giving a widget a new
        // parent hides it and takes the focus from it, so a move between arrangements can lose the
        // keys unless they are put back.
        auto *layout = new SignInLayout(SignInLayout::Options {}, form);
        part.widget = layout;
        // The wide arrangement has to be in place first, otherwise the resize would switch
        // nothing.
        part.ready = [layout] { return !layout->vertical(); };
        part.control = [phone] { return phone; };
        // The window turns taller than wide: the form moves into the column.
        part.change = [this] {
            // The test creates the window before it calls `make`, and this reads the member only
            // when the change is run.
            m_window->resize(500, 900);
            return true;
        };
        part.changed = [layout] { return layout->vertical(); };
    } else if (name == u"address book") {
        // The signed-in user manages the organisation: its tiles are offered.
        static_cast<void>(runTask(StorageManager::putObject(Json { { "id", "emp-1" }, { "mobile", "13800000000" } })));
        // Carries the same id and mobile number as the user just stored, so the employee in the
        // reply can be matched with the person signed in.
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
        // Looked up through the current page each time. It gives null while another kind of page
        // is shown, and if the reload put a new page there, the final comparison would see a
        // different tile.
        const auto tile = [page]() -> QWidget * {
            auto *company = qobject_cast<CompanyInfoPage *>(page->currentPage());
            return company ? company->settingTile() : nullptr;
        };
        part.ready = [tile] { return tile() && tile()->isVisible(); };
        part.control = tile;
        // What closing 机构设置 does: the address book loads again.
        part.change = [page] {
            // Waits for the refresh to finish, unlike the branches that start a detached task and
            // leave the waiting to the test's polling.
            static_cast<void>(runTask(page->model()->refresh()));
            return true;
        };
        // The first load asks once and the refresh once more, which makes two.
        part.changed = [this] {
            return m_service.countOf(QStringLiteral("/user-service/todoCompany/searchCreateCompanyInfoById")) == 2;
        };
    } else if (name.startsWith(u"kinds")) {
        // Two data rows share this set-up and are told apart by their full name below. The
        // organisations differ in business type, "2" and "1", so choosing the other one is more
        // than a change of name.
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
                // The choice is made in the shared model and not through the chip, so the page has
                // to follow the model while its chip holds the focus.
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
        // The member has role "1" and the viewer "-1", the value the manager has in the address
        // book case.
        member.role = QStringLiteral("1");
        member.viewerRole = QStringLiteral("-1");
        auto *page = new MemberInfoPage(member);
        part.widget = page;
        // The button is asked for again on each call. Its text turns into 取消管理员 once the change is
        // done, and the test then requires it to be the same widget as before.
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
        // `value` gives null for an index past the end, where `at` would assert, so an empty list
        // fails a check instead of ending the run.
        part.control = [page] { return page->buttons(QStringLiteral("同意")).value(0); };
        // 张三 accepted: the list comes back without them.
        part.change = [this, page, applies] {
            // Swapped in before the key press, because the acceptance makes the page read the list
            // again. With the old reply still registered, 张三 would come back.
            m_service.replyData("POST", applies, Json::array({ applicant("a-2", "李四") }));
            return testsupport::keyClick(page->buttons(QStringLiteral("同意")).value(0), Qt::Key_Return);
        };
        part.changed = [page] {
            const QList<QAbstractButton *> accept = page->buttons(QStringLiteral("同意"));
            // One button left is not enough: its name has to show that it now belongs to 李四.
            return accept.size() == 1 && accept.first()->accessibleName() == u"同意 李四";
        };
        // 同意 now answers 李四: the keys go to the row, which shows them.
        part.lands = [page]() -> QWidget * {
            const QList<QAbstractButton *> accept = page->buttons(QStringLiteral("同意"));
            return accept.isEmpty() ? nullptr : accept.first()->parentWidget();
        };
    } else if (name == u"group volume") {
        // Both entries start with need "1", so the reset has something to clear.
        m_service.replyData("GET", QStringLiteral("/order-service/evidenceCatalog/assetPkgFindRootAndDetail/pe-01"),
            Json::array({ Json { { "name", "起诉材料" },
                { "evidenceDetails",
                    Json::array({ volumeEntry("e1", "起诉状", "1"), volumeEntry("e2", "借款合同", "1") }) } } }));
        CaseAssetPackageInfo package;
        package.id = QStringLiteral("6001");
        package.projectEvidenceId = QStringLiteral("pe-01");
        auto *page = new GroupVolumePage(package);
        part.widget = page;
        const auto reset = [page] { return page->findChild<QWidget *>(QStringLiteral("reset")); };
        part.ready = [reset] { return reset() && reset()->isVisible(); };
        part.control = reset;
        part.change = [reset] { return testsupport::keyClick(reset(), Qt::Key_Return); };
        part.changed = [page] {
            const QList<CaseDocTemplateInfo> &nodes = page->model()->catalogue();
            // The outer list is checked for being empty before `first` is called on it. The reset
            // counts as done once the first entry is no longer needed.
            return !nodes.isEmpty() && !nodes.first().evidenceDetails.first().need;
        };
    } else if (name == u"document template") {
        // Three answers cover the whole replacement: the template loads with file "f1", the upload
        // returns id "up1", and the replace call returns the template with that id.
        m_service.replyData(
            "GET", QStringLiteral("/order-service/evidenceDetail/findByDetailId/t1"), loadedTemplate("f1"));
        m_service.replyData("POST", QStringLiteral("/file-service/file/upload"),
            Json { { "id", "up1" }, { "fileName", "新起诉状" }, { "fileSuffix", "txt" } });
        m_service.replyData(
            "POST", QStringLiteral("/order-service/evidenceDetail/assetPkgReplace"), loadedTemplate("up1"));
        CaseDocTemplateDetail entry;
        entry.id = QStringLiteral("t1");
        entry.isTemplate = true;
        entry.assetPkgId = QStringLiteral("6001");
        auto *page = new DocumentTemplatePage(entry, true);
        part.widget = page;
        const auto replace = [page] { return page->findChild<QWidget *>(QStringLiteral("replaceTemplate")); };
        part.ready = [replace] { return replace() && replace()->isVisible(); };
        part.control = replace;
        // What 替换模板 does once a file is picked.
        part.change = [this, page] {
            // No file dialog is opened, so the picked file is written here, into the temporary
            // directory that goes with the data row.
            QFile file(m_dir->filePath(QStringLiteral("新起诉状.txt")));
            if (!file.open(QIODevice::WriteOnly) || file.write("起诉状") <= 0)
                return false;
            // Closing flushes the text to disk, so the upload can read it under the file name.
            file.close();
            // Returns before the upload is over; `changed` then waits for the new file id.
            startDetached(page->model()->replaceDocTemplate(true, file.fileName()));
            return true;
        };
        part.changed = [page] { return page->model()->templateDetail()->fileId == u"up1"; };
    } else if (name == u"mediation") {
        const QString detail = QStringLiteral("/order-service/mediate/findById/md1");
        m_service.replyData("GET", detail, mediation(Json()));
        m_service.replyData("GET", QStringLiteral("/order-service/mediate/getTimeLine/c1"), Json::array());
        // The ids repeat those in the two reply paths, "md1" for the detail and "c1" for the
        // timeline; with other ids the requests would not match.
        MediateInfo row;
        row.caseId = QStringLiteral("c1");
        row.mediateId = QStringLiteral("md1");
        auto *page = new MediateCaseInfoPage(row);
        part.widget = page;
        // The bottom button can be absent, so both levels are guarded. The control is the inner
        // button, which is what takes the focus.
        const auto update
            = [page]() -> QWidget * { return page->bottomButton() ? page->bottomButton()->button() : nullptr; };
        part.ready = [update] { return update() && update()->isVisible(); };
        part.control = update;
        // What closing the status update does: the case is read again.
        part.change = [this, page, detail] {
            m_service.replyData("GET", detail, mediation("1"));
            startDetached(page->model()->initData(QStringLiteral("c1"), QStringLiteral("md1"), false));
            return true;
        };
        // The model's new status alone is not enough; the first pane must be there again too, so
        // that the focus is checked against the rebuilt page.
        part.changed
            = [page] { return page->model()->detail()->reviewStatus == CaseReviewStatus::passed && page->pane(0); };
    } else if (name == u"help") {
        m_service.replyData("GET", QStringLiteral("/user-service/help/getAllHelp"),
            Json::array({ Json { { "id", "1" }, { "title", "如何接单" }, { "content", "<p>在案件页接单。</p>" } },
                Json { { "id", "2" }, { "title", "如何提现" }, { "content", "<p>在我的页提现。</p>" } } }));
        auto *page = new HelpFeedbackPage;
        part.widget = page;
        // Gives null unless exactly two entries are shown, so it cannot pick a tile from a
        // half-filled list.
        const auto second
            = [page]() -> QWidget * { return page->tiles().size() == 2 ? page->tiles().at(1)->header() : nullptr; };
        part.ready = [second] { return second() && second()->isVisible(); };
        part.control = second;
        part.change = [page] {
            startDetached(page->pullDownRefresh());
            return true;
        };
        part.changed = [this] {
            // The count tells only that the second request was made. Waiting for the loads to end
            // as well makes sure its answer has been taken in.
            return m_service.countOf(QStringLiteral("/user-service/help/getAllHelp")) == 2 && testsupport::loadsEnded();
        };
    } else if (name.startsWith(u"devices")) {
        // The second of three devices, or the last: its row goes with it.
        const bool last = name == u"devices, the last";
        const QString list = QStringLiteral("/user-service/employeeAppI/getLastEmployeeLogin");
        const QStringList ids { QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3") };
        // Removing index 1 takes x2 away and moves x3 to index 1. Removing index 2 takes x3 away
        // and leaves x2 at index 1. Either way two rows remain and the keys are expected on the
        // second.
        const qsizetype at = last ? 2 : 1;
        m_service.replyData("GET", list, devices(ids));
        m_service.replyData("GET", QStringLiteral("/user-service/employeeAppI/delete/") + ids.at(at), nullptr);
        auto *page = new LoginDevicePage;
        part.widget = page;
        const auto remove = [page, at]() -> QWidget * {
            return page->rows().size() > at ? page->rows().at(at)->findChild<QWidget *>(QStringLiteral("remove"))
                                            : nullptr;
        };
        part.ready = [page] { return page->rows().size() == 3 && page->rows().at(2)->isVisible(); };
        part.control = remove;
        part.change = [this, remove, list, ids, at] {
            // A by-value capture is const inside the lambda, so the id is removed from a copy.
            QStringList left = ids;
            left.removeAt(at);
            m_service.replyData("GET", list, devices(left));
            return testsupport::keyClick(remove(), Qt::Key_Return);
        };
        part.changed = [page, remove, last] {
            // For the last device no row is left at its index and `remove` gives null. Testing
            // `last` first keeps that null from being dereferenced; otherwise the button at index
            // 1 has to name x3.
            return page->rows().size() == 2 && (last || remove()->accessibleName() == u"删除 品牌x3");
        };
        // The keys go to the row in the removed one's place: the one now
        // showing x3, or, the last one gone, the row that is last now.
        part.lands = [page]() -> QWidget * { return page->rows().size() > 1 ? page->rows().at(1) : nullptr; };
    } else if (name == u"reminders") {
        const QString notices = QStringLiteral("/msg-service/notice/getAllByLawyer");
        // Builds one day's entry, keyed by the current date as yyyy-MM-dd, with as many empty
        // objects as there are hearings. Only their number matters: two of them give the text
        // 案件开庭，2.
        const auto today = [](int hearings) {
            Json entries = Json::array();
            for (int i = 0; i < hearings; ++i)
                entries.push_back(Json::object());
            return Json { { QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString(),
                Json { { "trailSessionRemind", entries } } } };
        };
        m_service.replyData("GET", notices, today(1));
        m_service.replyData("GET", QStringLiteral("/order-service/court/getCount"), 0);
        auto *page = new TodoCalendarPage;
        part.widget = page;
        const auto card = [page]() -> QWidget * {
            const QList<RippleWidget *> cards = page->dayPage()->reminderCards();
            return cards.isEmpty() ? nullptr : cards.first();
        };
        // Waits for the loads to end too, so the reply for two hearings cannot be taken up by a
        // request of the first load.
        part.ready = [card] { return card() && card()->isVisible() && testsupport::loadsEnded(); };
        part.control = card;
        part.change = [this, page, notices, today] {
            m_service.replyData("GET", notices, today(2));
            startDetached(page->pullDownRefresh());
            return true;
        };
        // The cast holds because `card` takes its result from a list of `RippleWidget` pointers;
        // the null check comes first, as the list can be empty.
        part.changed = [card] { return card() && static_cast<RippleWidget *>(card())->text() == u"案件开庭，2"; };
    } else if (name == u"settings") {
        const QString version = QStringLiteral("/version-service/version/checkVersion");
        m_service.replyData("GET", version, Json::object());
        auto *page = new SystemSettingPage;
        part.widget = page;
        const auto row = [page] { return page->row(QStringLiteral("系统版本")); };
        // The text for the newest version has to be showing first. Without that, the later text
        // would not prove that a second reading had changed the row.
        part.ready = [this, page, row, version] {
            return row() && row()->isVisible() && m_service.countOf(version) == 1 && testsupport::loadsEnded()
                && page->versionState() == u"已是最新版本";
        };
        part.control = row;
        // What closing the update dialog does: the readings are taken again.
        part.change = [this, page, version] {
            m_service.replyData("GET", version, Json { { "hasUpdate", true }, { "path", "https://example.com/a" } });
            startDetached(page->model()->initData());
            return true;
        };
        part.changed = [page] { return page->versionState() == u"获取最新版本"; };
    } else if (name == u"news") {
        // The replacement starter drops the callback it is given, so work that the page hands to
        // it for later does not run in the middle of the test.
        HomePage::setDelayStarter([](int, QObject *, std::function<void()>) {});
        const QString list = QStringLiteral("/user-service/informationI/loadInformationByPageDesc");
        m_service.replyData(
            "POST", QStringLiteral("/msg-service/msgRecord/findPage"), Json { { "content", Json::array() } });
        m_service.replyData("POST", list, news(HomeModel::kNewsCount));
        auto *page = new HomePage;
        part.widget = page;
        part.ready = [page] {
            return page->newsCard()->isVisible() && page->newsCard()->items().size() == HomeModel::kNewsCount;
        };
        // The card itself takes the focus and not one of its items, so it can keep the keys while
        // the entries below the third go away.
        part.control = [page] { return page->newsCard(); };
        // A pull-down brings fewer news.
        part.change = [this, page, list] {
            m_service.replyData("POST", list, news(3));
            startDetached(page->pullDownRefresh());
            return true;
        };
        part.changed = [page] { return page->newsCard()->items().size() == 3; };
    } else if (name == u"review") {
        const QString record = QStringLiteral("/order-service/mediate/findReviewById/m1");
        m_service.replyData("GET", record, reviewRecord("0"));
        m_service.replyData("POST", QStringLiteral("/order-service/mediate/cancelMediate"), nullptr);
        auto *page = new CaseReviewDetailPage(QStringLiteral("m1"), false);
        part.widget = page;
        const auto cancel = [page] { return visibleButton(page, QStringLiteral("取消申请")); };
        // A button that was found converts to true and null to false, so the same lookup serves as
        // the readiness check.
        part.ready = [cancel] { return cancel(); };
        part.control = cancel;
        part.change = [this, cancel, record] {
            // The status after the withdrawal is registered before Enter is pressed, so the next
            // read of the record finds it. The button has no place in that state, which is why
            // this part names another landing place.
            m_service.replyData("GET", record, reviewRecord("3"));
            return testsupport::keyClick(cancel(), Qt::Key_Return);
        };
        part.changed = [page] {
            const auto *title = page->findChild<QLabel *>(QStringLiteral("reviewTitle"));
            return title && title->isVisible() && title->text() == u"已取消";
        };
        // It goes with the state it withdrew: the keys go on to the next stop.
        part.lands = [this] { return visibleButton(m_window.get(), QStringLiteral("后")); };
    }
    return part;
}

void TestPartsInPlace::focusedControlStaysThroughTheChange_data()
{
    // The value in each row has to match a name in `make` exactly; the row label is only for the
    // test report. A name that is not matched gives a part without a widget, and the row fails.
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
    QTest::newRow("组卷's 重置, pressed by Enter") << "group volume";
    QTest::newRow("文书模板's template, replaced") << "document template";
    QTest::newRow("调解案件's bottom action, read again") << "mediation";
    QTest::newRow("帮助与反馈's entries, pulled again") << "help";
    QTest::newRow("登录设备's 删除, pressed by Enter") << "devices";
    QTest::newRow("登录设备's last 删除, pressed by Enter") << "devices, the last";
    QTest::newRow("系统设置's version, read again") << "settings";
    QTest::newRow("待办日历's reminder, a new count") << "reminders";
    QTest::newRow("案件审核's 取消申请, withdrawn by Enter") << "review";
    QTest::newRow("首页's 热门资讯, fewer news pulled") << "news";
}

// A part changed under the keys keeps its controls: the one with the focus
// holds it through the change, and a reader is told the one move to it, by
// Tab, and nothing more. A control that goes with the change, or an action
// whose item does, hands the keys on, told once.
void TestPartsInPlace::focusedControlStaysThroughTheChange()
{
    QFETCH(QString, part);
    // Created before `make`, since some of its callbacks use the window. The buttons before and
    // after the part give Tab and Shift+Tab a stop outside it on either side.
    m_window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(m_window.get());
    column->addWidget(new QPushButton(QStringLiteral("前")));
    const Part made = make(part);
    QVERIFY(made.widget);
    column->addWidget(made.widget, 1);
    column->addWidget(new QPushButton(QStringLiteral("后")));
    uitest::showWindow(m_window.get());
    // Polled only after the window is shown, because many of these checks ask whether a control is
    // visible.
    QTRY_VERIFY(made.ready());

    testsupport::AccessibilityEvents events;
    // Becomes null if the widget is destroyed, so a control that was rebuilt is told from one that
    // only lost the focus.
    QPointer<QWidget> control = made.control();
    QVERIFY(testsupport::tabTo(control));
    // Steps back out, clears the log and comes in again by a single Tab. The log then holds
    // exactly one arrival, whatever it took to get here the first time.
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab, Qt::ShiftModifier));
    QVERIFY(QApplication::focusWidget() != control);
    events.clear();
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), control.data());

    QVERIFY(made.change());
    QTRY_VERIFY(made.changed());
    QTRY_VERIFY(testsupport::loadsEnded());
    // Read after all loads have ended, so a late change of focus is included in the count below.
    const QList<testsupport::AccessibilityEvents::Told> focus = events.told(QAccessible::Focus);
    if (made.lands) {
        QPointer<QWidget> landed = made.lands();
        QVERIFY(landed);
        // Polled, since the keys may be handed on shortly after the change. The log is read afresh
        // below for the same reason.
        QTRY_COMPARE(QApplication::focusWidget(), landed.data());
        // One event for the Tab into the control and one for the move to the landing place. A stop
        // in between would make three.
        QCOMPARE(events.told(QAccessible::Focus).size(), 2);
        // Compares accessible ids, so the last event must be about the very widget that has the
        // focus and not one with the same name.
        QCOMPARE(events.told(QAccessible::Focus).last().id,
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(landed)));
        return;
    }
    QVERIFY(control);
    QCOMPARE(QApplication::focusWidget(), control.data());
    // Looks the control up anew: a lookalike built in its place would fail here.
    QCOMPARE(made.control(), control.data());
    // Still only the Tab. Focus that was lost and then given back to the same widget would leave
    // the end state right but add an event.
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().id, QAccessible::uniqueId(QAccessible::queryAccessibleInterface(control)));
}

// `acted` is an index into `before`, and `lands` an index into `after`. The keys keep their index
// unless the list has become too short, so `lands` is the smaller of `acted` and the last index of
// `after`. For three rows acted on at 2 this gives 1, and for a single row it gives -1, which
// stands for no row at all.
void TestPartsInPlace::actionThatTakesItsItemLeavesTheKeysOnTheRow_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("before");
    // The row whose action is pressed by Enter.
    QTest::addColumn<int>("acted");
    QTest::addColumn<QStringList>("after");
    // The row the keys land on, and how a reader is told it.
    QTest::addColumn<int>("lands");
    // The expected text is put together from the fixed values of the helpers: name and mobile
    // number for an applicant; brand, login time and model for a device.
    QTest::addColumn<QString>("told");
    const QStringList three { QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五") };
    const QStringList devices { QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3") };
    // 李四 moves up to index 0, so the keys stay at the same place while the row there shows another
    // person.
    QTest::newRow("新的成员 同意 on the first")
        << "applicants" << three << 0 << three.mid(1) << 0 << "李四 13911112222";
    QTest::newRow("新的成员 同意 in the middle")
        << "applicants" << three << 1 << QStringList { three.at(0), three.at(2) } << 1 << "王五 13911112222";
    QTest::newRow("新的成员 同意 on the last")
        << "applicants" << three << 2 << three.mid(0, 2) << 1 << "李四 13911112222";
    // No row left: the keys stay where the list stood, on what shows there.
    QTest::newRow("新的成员 同意 on the only one")
        << "applicants" << three.mid(0, 1) << 0 << QStringList() << -1 << "暂无新成员申请加入机构";
    QTest::newRow("登录设备 删除 in the middle")
        << "devices" << devices << 1 << QStringList { devices.at(0), devices.at(2) } << 1
        << "品牌x3 2026-12-01 09:00 | M";
    // Index 2 no longer exists with two rows left, so the keys go up to index 1, which shows x2.
    QTest::newRow("登录设备 删除 on the last")
        << "devices" << devices << 2 << devices.mid(0, 2) << 1 << "品牌x2 2026-12-01 09:00 | M";
}

// An action that takes its item off the list (同意, 删除) leaves the keys
// on a row, never on the same action of the item that took the row's
// place: the row is told by its new item, and a second Enter acts on
// nobody: it goes into the row, as Tab goes on to the row's actions. The
// arrows go on along the list. With no row left, the keys stay on what
// stands in the list's place, told by its text.
void TestPartsInPlace::actionThatTakesItsItemLeavesTheKeysOnTheRow()
{
    QFETCH(QString, list);
    QFETCH(QStringList, before);
    QFETCH(int, acted);
    QFETCH(QStringList, after);
    QFETCH(int, lands);
    QFETCH(QString, told);
    const bool applicants = list == u"applicants";
    const QString path = applicants ? QStringLiteral("/user-service/employeeAppI/getTodoEmpByComId")
                                    : QStringLiteral("/user-service/employeeAppI/getLastEmployeeLogin");
    // Called twice, with the list before and the list after the action, so both replies have the
    // same shape and path.
    const auto reply = [this, applicants, path](const QStringList &items) {
        if (!applicants) {
            m_service.replyData("GET", path, devices(items));
            return;
        }
        Json rows = Json::array();
        // The byte arrays made by `toUtf8` live until the end of the statement, so the pointers
        // passed to `applicant` are valid while it runs.
        for (const QString &name : items)
            rows.push_back(applicant(("id-" + name).toUtf8().constData(), name.toUtf8().constData()));
        m_service.replyData("POST", path, rows);
    };
    // Registered before either page is constructed, so the first load already finds its list.
    reply(before);
    m_service.replyData("POST", QStringLiteral("/user-service/todoEmployeeAppI/todoApproveEmployee"), nullptr);
    for (const QString &id : before)
        m_service.replyData("GET", QStringLiteral("/user-service/employeeAppI/delete/") + id, nullptr);
    QWidget *page = nullptr;
    // What shows where the list stood once it is empty.
    std::function<QWidget *()> emptied = [] { return nullptr; };
    // These callbacks hide which page is under test, so everything after the set-up is written
    // once. They look the widgets up on each call, because the rows change with the reload.
    std::function<QList<QWidget *>()> rows;
    std::function<QWidget *(int)> action;
    if (applicants) {
        auto *applies = new ApplyManagerPage(QStringLiteral("501"));
        page = applies;
        rows = [applies] {
            QList<QWidget *> shown;
            // The rows are reached through their 同意 buttons, one for each applicant, so they come
            // in the order of the buttons.
            for (QAbstractButton *accept : applies->buttons(QStringLiteral("同意")))
                shown << accept->parentWidget();
            return shown;
        };
        action = [applies](int row) { return applies->buttons(QStringLiteral("同意")).value(row); };
        emptied = [applies] { return applies->resultView(); };
    } else {
        auto *devicePage = new LoginDevicePage;
        page = devicePage;
        rows = [devicePage] { return devicePage->rows(); };
        action = [devicePage](int row) -> QWidget * {
            const QList<QWidget *> shown = devicePage->rows();
            // The index is checked first, since `at` must not be called past the end.
            return row < shown.size() ? shown.at(row)->findChild<QWidget *>(QStringLiteral("remove")) : nullptr;
        };
    }
    m_window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(m_window.get());
    column->addWidget(new QPushButton(QStringLiteral("前")));
    column->addWidget(page, 1);
    column->addWidget(new QPushButton(QStringLiteral("后")));
    uitest::showWindow(m_window.get());
    QTRY_COMPARE(rows().size(), before.size());
    QTRY_VERIFY(testsupport::loadsEnded());
    // The log is created only after this, so reaching the action leaves no event in it and the
    // move caused by the action is the first one recorded.
    QVERIFY(testsupport::tabTo(action(acted)));

    testsupport::AccessibilityEvents events;
    // Has to come before the key press, which makes the page read the list again.
    reply(after);
    QVERIFY(testsupport::keyClick(action(acted), Qt::Key_Return));
    // The first load and the reload after the action. Waiting for the second keeps the checks
    // below from running against the old rows.
    QTRY_COMPARE(m_service.countOf(path), 2);
    QTRY_VERIFY(testsupport::loadsEnded());
    QTRY_COMPARE(rows().size(), after.size());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    // With rows left, the focus must be on a list item. The view that stands in for an empty list
    // is no item and is expected to have the general client role.
    const QAccessible::Role role = after.isEmpty() ? QAccessible::Client : QAccessible::ListItem;
    // `value` gives null for a missing row, so a wrong index fails the comparison and does not
    // crash.
    QCOMPARE(focus, lands < 0 ? emptied() : rows().value(lands));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(focus);
    QCOMPARE(node->role(), role);
    QCOMPARE(node->text(QAccessible::Name), told);
    // Told once, by the item it shows: no action named anew under the keys.
    const QList<testsupport::AccessibilityEvents::Told> moves = events.told(QAccessible::Focus);
    // A stop on a neighbouring button on the way to the row would show up here as a second event.
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves.first().name, told);
    QCOMPARE(moves.first().role, role);
    // Other nodes may be renamed freely. The focused one may only take the expected name, since a
    // reader would speak any other name as well.
    for (const auto &renamed : events.told(QAccessible::NameChanged))
        QVERIFY2(renamed.id != moves.first().id || renamed.name == told, qPrintable(renamed.name));

    // The number of requests so far is the measure for the keys pressed from here on: none of them
    // may send another one.
    const qsizetype sent = m_service.requests().size();
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Return));
    QTRY_VERIFY(testsupport::loadsEnded());
    // Compared after the loads have ended. One more request here would mean that the second Enter
    // had acted on the next person or device.
    QCOMPARE(m_service.requests().size(), sent);
    if (after.isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), focus);
        return;
    }
    // Enter goes into the row, onto its first action, pressing nothing.
    QWidget *inside = QApplication::focusWidget();
    // A widget is not its own ancestor, so this also shows that the focus has left the row itself
    // and gone deeper.
    QVERIFY(inside && focus->isAncestorOf(inside));
    // The row is a stop before its own actions.
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab, Qt::ShiftModifier));
    QCOMPARE(QApplication::focusWidget(), focus);
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), inside);
    QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab, Qt::ShiftModifier));
    QCOMPARE(QApplication::focusWidget(), focus);
    // The arrows go on along the list, each row told by its item.
    const int other = lands > 0 ? lands - 1 : lands + 1;
    // The neighbour above is preferred, and the one below is used only from row 0: landing on 1
    // goes to 0 with Up, landing on 0 goes to 1 with Down. A lone row has no neighbour, and the
    // test ends here.
    if (other >= rows().size())
        return;
    // Drops the moves made by Enter and Tab above, so the single event expected next is the
    // arrow's own.
    events.clear();
    QVERIFY(testsupport::key(m_window.get(), other < lands ? Qt::Key_Up : Qt::Key_Down));
    QCOMPARE(QApplication::focusWidget(), rows().value(other));
    const QList<testsupport::AccessibilityEvents::Told> moved = events.told(QAccessible::Focus);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first().role, QAccessible::ListItem);
    QCOMPARE(moved.first().name, rows().value(other)->accessibleName());
    // Moving along the list sends nothing either; the total is still the one taken before the
    // second Enter.
    QCOMPARE(m_service.requests().size(), sent);
}

} // namespace tst_parts_in_place

CHENGXI_TEST(tst_parts_in_place::TestPartsInPlace);
#include "tst_parts_in_place.moc"
