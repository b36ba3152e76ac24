/*
 * Runs the page that edits an organisation's details against a fake service, and checks both the
 * request an edit sends and the record the page shows afterwards. Each test starts with a new page
 * on the same record, inside a window where its dialogs can be found. An edit is a coroutine: the
 * test starts it, answers its dialog or sets the fake picker's result beforehand, then runs it to
 * its end. Replies often differ from what was typed, which shows that the page follows the
 * returned record.
 */
#include "address_book_fixtures.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/dialog/center_dialog.h"
#include "ui/pages/addressList/detail/company_info_edit_page.h"
#include "ui/pages/addressList/view_model/company_info_model.h"
#include "ui/pages/addressList/widget/area_picker.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/ripple_widget.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>

namespace tst_company_info_edit_page {

using namespace addressfixtures;
using testsupport::runTask;

namespace {

const QString kEdit = QStringLiteral("/user-service/companyI/companyEditApp");
const QString kHide = QStringLiteral("/user-service/companyI/updateIsHideMobile");
const QString kCompanyInfo = QStringLiteral("/user-service/todoCompany/searchCreateCompanyInfoById");

// Leaves out the short name, the service areas and the super administrator's card date, so the
// tests meet the page's fallbacks for missing values. The one date given carries a time, which the
// page has to cut off.
Company settingsCompany()
{
    return Company::fromJson(Json { { "id", "501" }, { "companyName", "澄溪演示律师事务所" }, { "isHideMobile", "0" },
        { "companyDescription", "旧描述" }, { "corporateIdCardExpireDate", "2031-05-01 00:00:00" } });
}

// Returns the first dialog not yet finished, or null. An answered dialog can still be a child of
// the window for a while, and a plain findChild could return that one.
CenterDialog *openDialog(QWidget *window)
{
    for (CenterDialog *dialog : window->findChildren<CenterDialog *>()) {
        if (!dialog->isFinished())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestCompanyInfoEditPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        MyToast::installAsToastSink();
        // Set once for the whole run. The fake answers from the fixtures' shared pickedAreas and
        // pickerCancels, which a test sets before it starts the picker.
        AreaPicker::setPicker(fakePicker);
    }
    void init()
    {
        m_service.reset();
        m_window = overlayWindow(QSize(1000, 700));
        m_page = new CompanyInfoEditPage(settingsCompany(), m_window.get());
        m_page->resize(1000, 700);
        m_page->show();
    }
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void showsTheRecord();
    void textChanges_data();
    void textChanges();
    void cancelledDialogsSendNothing();
    void areas_data();
    void areas();
    void failedEditShowsItsError_data();
    void failedEditShowsItsError();
    void switchFollowsTheReloadedRecord();

private:
    // Types into the open text dialog and confirms it.
    void answerDialog(const QString &expectedStart, const QString &typed)
    {
        CenterDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog(m_window.get())));
        auto *input = dialog->findChild<QPlainTextEdit *>();
        // Checks what the dialog opened with before the text is overwritten.
        QCOMPARE(input->toPlainText(), expectedStart);
        input->setPlainText(typed);
        QTest::mouseClick(dialog->buttons()->rightButton(), Qt::LeftButton);
    }

    testsupport::FakeService m_service;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so it is gone after cleanup() and valid again only once
    // init() has made the next one.
    CompanyInfoEditPage *m_page = nullptr;
};

void TestCompanyInfoEditPage::showsTheRecord()
{
    // The record has no short name, so this row falls back to the full name.
    QCOMPARE(m_page->shownValue(QStringLiteral("机构简称：")), QStringLiteral("澄溪演示律师事务所"));
    QCOMPARE(m_page->shownValue(QStringLiteral("证件有效期：")), QStringLiteral("2031-05-01"));
    QCOMPARE(m_page->shownValue(QStringLiteral("超管证件有效期：")), QString());
    // With no administrator named in the record, the row names the legal representative.
    QCOMPARE(m_page->shownValue(QStringLiteral("指定超级管理员：")), QStringLiteral("法定代表人"));
    QVERIFY(!m_page->hidePhoneSwitch()->isChecked());
    // The page is filled from the record it was given; opening it loads nothing.
    QVERIFY(m_service.requests().isEmpty());
}

void TestCompanyInfoEditPage::textChanges_data()
{
    QTest::addColumn<bool>("nickName");
    QTest::addColumn<QString>("start");
    // The exact JSON text: the id and the one changed field. Key order counts, and id comes first
    // even before companyDescription, which would precede it alphabetically.
    QTest::addColumn<QString>("body");
    // Without a short name the row shows the full name, but the dialog opens empty.
    QTest::newRow("short name") << true << ""
                                << R"({"id":"501","nickName":"澄溪所"})";
    QTest::newRow("description") << false << "旧描述"
                                 << R"({"id":"501","companyDescription":"澄溪所"})";
}

void TestCompanyInfoEditPage::textChanges()
{
    QFETCH(bool, nickName);
    QFETCH(QString, start);
    QFETCH(QString, body);
    // Used for both rows. After a description edit the short name still becomes 澄溪所, which only
    // the returned record can have caused.
    Json answer = Json { { "id", "501" }, { "companyName", "澄溪演示律师事务所" }, { "nickName", "澄溪所" } };
    m_service.replyData("POST", kEdit, answer);
    // The coroutine runs up to its open dialog here. The dialog must be answered before runTask,
    // which waits for the coroutine's end.
    auto task = nickName ? m_page->goCompanyNickNameEditPage() : m_page->goCompanyDescriptionEditPage();
    answerDialog(start, QStringLiteral("澄溪所"));
    runTask(std::move(task));
    QCOMPARE(QString::fromStdString(m_service.lastTo(kEdit).json().dump()), body);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("更新成功"));
    QCOMPARE(m_page->shownValue(QStringLiteral("机构简称：")), QStringLiteral("澄溪所"));
}

void TestCompanyInfoEditPage::cancelledDialogsSendNothing()
{
    auto task = m_page->goCompanyDescriptionEditPage();
    CenterDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog(m_window.get())));
    QTest::mouseClick(dialog->buttons()->leftButton(), Qt::LeftButton);
    runTask(std::move(task));
    // Shared by all tests using the fake picker, so it is set back at once; otherwise later tests
    // would see their choice cancelled.
    pickerCancels = true;
    runTask(m_page->selectAddress());
    pickerCancels = false;
    QVERIFY(m_service.requests().isEmpty());
    // Cancelling shows neither a spinner nor a message.
    QVERIFY(!LoadingOverlay::current());
}

void TestCompanyInfoEditPage::areas_data()
{
    QTest::addColumn<QList<AddressInfo>>("areas");
    QTest::addColumn<QString>("body");
    // Codes and names are joined by commas in the same order: 330100 goes with 杭州市, 330200 with
    // 宁波市.
    QTest::newRow("two") << QList<AddressInfo> { AddressInfo(QStringLiteral("330100"), QStringLiteral("杭州市")),
        AddressInfo(QStringLiteral("330200"), QStringLiteral("宁波市")) }
                         << R"({"id":"501","serviceAreas":"330100,330200","serviceAreasName":"杭州市,宁波市"})";
    // Choosing no area is an edit, not a cancel: both fields are sent as empty strings.
    QTest::newRow("none chosen") << QList<AddressInfo>() << R"({"id":"501","serviceAreas":"","serviceAreasName":""})";
}

void TestCompanyInfoEditPage::areas()
{
    QFETCH(QList<AddressInfo>, areas);
    QFETCH(QString, body);
    pickedAreas = areas;
    // The same answer for both rows, so even after sending no areas the page shows the two
    // returned names.
    m_service.replyData("POST", kEdit, Json { { "id", "501" }, { "serviceAreasName", "杭州市,宁波市" } });
    runTask(m_page->selectAddress());
    QCOMPARE(QString::fromStdString(m_service.lastTo(kEdit).json().dump()), body);
    QCOMPARE(m_page->shownValue(QStringLiteral("服务区域")), QStringLiteral("杭州市,宁波市"));
}

void TestCompanyInfoEditPage::failedEditShowsItsError_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("typed");
    QTest::newRow("short name") << "机构简称"
                                << "澄溪";
    QTest::newRow("description") << "机构描述"
                                 << "新描述";
    // Nothing is typed for the areas: the fake picker answers instead of a text dialog.
    QTest::newRow("areas") << "服务区域"
                           << "";
}

// A failed edit tells its failure (the service's message in the overlay's
// error display) and leaves the record as it was; no "更新成功".
void TestCompanyInfoEditPage::failedEditShowsItsError()
{
    QFETCH(QString, card);
    QFETCH(QString, typed);
    pickedAreas = { AddressInfo(QStringLiteral("330100"), QStringLiteral("杭州市")) };
    m_service.replyEnvelope("POST", kEdit, 500, QStringLiteral("简称已存在"), nullptr);
    RippleWidget *tapped = nullptr;
    // Finds the card by its text and clicks it, so the path from the click to the edit is tested
    // too, not just the edit method.
    for (RippleWidget *one : m_page->findChildren<RippleWidget *>()) {
        if (one->text() == card)
            tapped = one;
    }
    QVERIFY(tapped);
    QVERIFY(testsupport::click(tapped));
    if (!typed.isEmpty()) {
        // Only the description has an old value to open with; the short name's dialog starts
        // empty.
        const QString start = card == u"机构描述" ? QStringLiteral("旧描述") : QString();
        answerDialog(start, typed);
    }
    QTRY_COMPARE(m_service.countOf(kEdit), 1);
    // The overlay may be absent or still the spinner at first, so the wait is for one of the error
    // kind.
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->kind() == LoadingOverlay::Kind::error);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("简称已存在"));
    QCOMPARE(m_page->shownValue(QStringLiteral("机构简称：")), QStringLiteral("澄溪演示律师事务所"));
    QCOMPARE(m_page->shownValue(QStringLiteral("机构描述")), QStringLiteral("旧描述"));
    QCOMPARE(m_page->shownValue(QStringLiteral("服务区域")), QString());
}

void TestCompanyInfoEditPage::switchFollowsTheReloadedRecord()
{
    m_service.replyEnvelope("POST", kHide, 500, QStringLiteral("失败"), nullptr);
    m_page->hidePhoneSwitch()->click();
    QTRY_COMPARE(m_service.countOf(kHide), 1);
    // The spinner closes when the change has ended; no message follows.
    QTRY_VERIFY(!LoadingOverlay::current());
    QVERIFY(!m_page->hidePhoneSwitch()->isChecked());
    // A failed change doesn't reload the record, and the switch is off again.
    QCOMPARE(m_service.countOf(kCompanyInfo), 0);

    m_service.replyData("POST", kHide, nullptr);
    // The change itself answers without data, so the switch can turn on only through this reloaded
    // record.
    m_service.replyData("POST", kCompanyInfo,
        Json { { "id", "501" }, { "companyName", "澄溪演示律师事务所" }, { "isHideMobile", "1" } });
    m_page->hidePhoneSwitch()->click();
    QTRY_VERIFY(m_page->hidePhoneSwitch()->isChecked());
    const auto request = m_service.lastTo(kHide);
    // The record held 0, so a click asks for 1. The switch went back after the failure, so the
    // second click asks for 1 again.
    QCOMPARE(queryValue(request, QStringLiteral("isHideMobile")), QStringLiteral("1"));
    QCOMPARE(queryValue(request, QStringLiteral("companyId")), QStringLiteral("501"));
    QCOMPARE(m_page->hidePhoneSwitch()->accessibleName(), QStringLiteral("隐藏成员手机号码"));
}

} // namespace tst_company_info_edit_page

CHENGXI_TEST(tst_company_info_edit_page::TestCompanyInfoEditPage);
#include "tst_company_info_edit_page.moc"
