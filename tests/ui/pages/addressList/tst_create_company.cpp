/*
 * Exercises the company creation form, the page around it, the model that saves it and the waiting
 * view that follows, all against a fake HTTP service. Canned replies must be registered before the
 * action that sends the request. Form tests build a loaded model and a form with newForm, often
 * bring it to a passing state with fillValid, then change something and read back messages, fields
 * or recorded requests. Page tests let the page load itself and wait for its content. The window,
 * the sign-in and the service state are renewed for each test, while one controller is shared by
 * them all.
 */
#include "address_book_fixtures.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/pages/addressList/create/create_company_controller.h"
#include "ui/pages/addressList/create/create_company_page.h"
#include "ui/pages/addressList/create/creation_info_review_widget.h"
#include "ui/pages/addressList/create/main_info_widget.h"
#include "ui/pages/addressList/view_model/company_create_model.h"
#include "ui/pages/addressList/widget/area_picker.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/file_single_upload_widget.h"
#include "ui/widgets/my_toast.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tst_create_company {

using namespace addressfixtures;
using testsupport::CannedReply;
using testsupport::runTask;

namespace {

// Request paths as the fake service matches them. Those ending in a slash get an id appended; for
// kIdCard a side follows the id, so the portrait photo "f-front" is read at ".../f-front/1" and
// the emblem photo "f-back" at ".../f-back/2".
const QString kRealName = QStringLiteral("/user-service/employeeI/judgeRealNameAuthentication");
const QString kPending = QStringLiteral("/user-service/todoCompany/getTodoCompanyByPhone");
const QString kDuplicate = QStringLiteral("/user-service/todoCompany/checkDuplicate/");
const QString kSave = QStringLiteral("/user-service/todoCompany/saveInfo");
const QString kLicense = QStringLiteral("/user-service/companyI/getBusinessLicenseInfoById/");
const QString kIdCard = QStringLiteral("/user-service/companyI/getIdCardInfoById/");

// Builds the record of a finished upload from its id alone: upload("f-back") is named "f-back.jpg"
// and lies at "/files/f-back". The id is what later shows up in the recognition path and as fileId
// in the saved body, so tests give each photo its own.
FileUploadInfo upload(const char *id)
{
    FileUploadInfo file;
    file.id = QString::fromLatin1(id);
    file.fileName = QString::fromLatin1(id) + QStringLiteral(".jpg");
    file.fileSuffix = QStringLiteral("jpg");
    file.fileUrl = QStringLiteral("/files/") + QString::fromLatin1(id);
    file.fileSize = 1024;
    file.createTime = QStringLiteral("2026-12-14 09:00:00");
    return file;
}

// The service areas chosen as a person chooses them: a click on the field
// opens the selector, which answers `areas`.
bool chooseAreas(MainInfoWidget *form, const QList<AddressInfo> &areas)
{
    // Set before the click, because the selector opened by that click answers with this list.
    pickedAreas = areas;
    // Waits until the box shows the answer. The whole text is compared with the first area's name
    // alone, which fits the callers here: they pass one area or none. With an empty list the
    // expected text is empty, so a box that is already empty ends the wait at once.
    return testsupport::click(form->areaField()) && QTest::qWaitFor([form, &areas] {
        return form->areaField()->toPlainText() == (areas.isEmpty() ? QString() : areas.first().text.value_or(QString()));
    });
}

// A form state that passes every check: the last check's fields removed row by row.
bool fillValid(MainInfoWidget *form)
{
    // The files go straight into the slots. onUploaded, which the recognition tests call to start
    // a lookup, is not called, so no recognition replies have to be registered before using this
    // helper.
    form->slotController(MainInfoWidget::license)->setInitialFile(upload("f-license"));
    form->slotController(MainInfoWidget::corporateFront)->setInitialFile(upload("f-front"));
    form->slotController(MainInfoWidget::corporateBack)->setInitialFile(upload("f-back"));
    form->slotController(MainInfoWidget::adminFront)->setInitialFile(upload("f-admin-front"));
    form->slotController(MainInfoWidget::adminBack)->setInitialFile(upload("f-admin-back"));
    form->field(MainInfoWidget::licenseNumber)->setText(QStringLiteral("91330100MA2ABCDE1X"));
    form->field(MainInfoWidget::companyName)->setText(QStringLiteral("澄溪新城律师事务所"));
    form->field(MainInfoWidget::companyNickName)->setText(QStringLiteral("澄溪新城"));
    form->field(MainInfoWidget::corporateName)->setText(QStringLiteral("周明"));
    form->field(MainInfoWidget::corporatePhone)->setText(QStringLiteral("13700000001"));
    form->field(MainInfoWidget::corporateIdCardNumber)->setText(QStringLiteral("330102198001011234"));
    form->field(MainInfoWidget::corporateIdCardValidity)->setText(QStringLiteral("2036-05-01"));
    // The lower-case x is part of the valid state, so the rows that pass with the creator
    // designated also show that the administrator's number may end in x as well as X.
    form->field(MainInfoWidget::adminIdCardNumber)->setText(QStringLiteral("33010219900202002x"));
    form->field(MainInfoWidget::adminIdCardValidity)->setText(QStringLiteral("2034-09-30"));
    // Choosing the areas is the one step that can fail or time out, so its result is the helper's
    // result and callers wrap the call in QVERIFY.
    return chooseAreas(form, { AddressInfo(QStringLiteral("330100"), QStringLiteral("杭州市")) });
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it supplies the rows for the slot of the same name without that ending.
class TestCreateCompany : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        MyToast::installAsToastSink();
        AreaPicker::setPicker(fakePicker);
    }
    // The picker is set through a static call and would outlive this object, so it is replaced by
    // an empty one after the last test.
    void cleanupTestCase() { AreaPicker::setPicker({}); }
    // Runs before each data row, not just before each test function, so replies and request counts
    // from one row never reach the next. The phone number of the signed-in user matters:
    // saveBodyPerDesignation expects it as the administrator's phone.
    void init()
    {
        m_service.reset();
        m_store = std::make_unique<testsupport::SignedInStore>(employee("9001", "13800000000"));
        m_window = overlayWindow(QSize(1100, 800));
    }
    // The window goes while the store still exists and takes along the forms and pages parented to
    // it, including those left behind when a failed check returns early from a test.
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
        m_store.reset();
    }

    void checksInOrder_data();
    void checksInOrder();
    void saveBodyPerDesignation_data();
    void saveBodyPerDesignation();
    void takenNumberSavesNothing();
    void recognitionFillsAndEmpties();
    void lateAnswerForAReplacedPhotoIsDropped();
    void pagePerPendingKind_data();
    void pagePerPendingKind();
    void successShowsWhatWasSent();
    void createdByKeysLeavesTheKeysOnTheMenuEntry();
    void typedTextMakesTheFormEditing();
    void aReaderCannotWriteTheAreas();
    void resizeKeepsFieldsTextAndFocus();
    void waitingViewValues_data();
    void waitingViewValues();

private:
    // Registers the two start-up replies, loads a new model and puts a form on it. By default the
    // user is not verified, which makes the administrator block show and its checks count. An
    // empty realName answers with text where a boolean is expected. Call it once per test: a
    // second call destroys the model to which the first form still points.
    MainInfoWidget *newForm(CompanyType type = CompanyType::lawFirm, std::optional<bool> realName = false)
    {
        m_model = std::make_unique<CompanyCreateModel>();
        m_service.replyData("POST", kRealName, realName ? Json(*realName) : Json("yes"));
        m_service.replyData("GET", kPending, nullptr);
        // Run to the end before the form is built, so the form starts from a model that already
        // knows the verification state and that nothing is pending.
        runTask(m_model->initDate());
        auto *form = new MainInfoWidget(type, std::nullopt, &m_controller, m_model.get(), m_window.get());
        // At this width the form lays out three columns, the starting point that
        // resizeKeepsFieldsTextAndFocus relies on.
        form->resize(1000, 700);
        form->show();
        return form;
    }

    testsupport::FakeService m_service;
    std::unique_ptr<testsupport::SignedInStore> m_store;
    std::unique_ptr<QWidget> m_window;
    // Owned here, since the form gets only a raw pointer. It is not reset in cleanup, so it is
    // still alive while the window destroys the form.
    std::unique_ptr<CompanyCreateModel> m_model;
    // Not renewed between tests. Tests that check isEditing() at their start depend on earlier
    // forms having cleared the state when they were destroyed.
    CreateCompanyController m_controller;
};

// The number in a row's name is the position of the check it exercises; rows sharing a number are
// cases of one check. A change is a list of steps joined by ";": "slot:x" empties a photo slot,
// "designate:corporate" picks the legal representative, "areas=" chooses no areas, "shown=x"
// writes into the area box, and "field=x" sets a text field.
void TestCreateCompany::checksInOrder_data()
{
    QTest::addColumn<QString>("change"); // what differs from a valid form
    QTest::addColumn<QString>("message"); // empty: passes
    QTest::newRow("1 licence") << "slot:license"
                               << "请上传营业执照";
    QTest::newRow("2 number") << "licenseNumber="
                              << "请输入注册号";
    QTest::newRow("3 name") << "companyName="
                            << "请输入机构名称";
    QTest::newRow("4 short name") << "companyNickName="
                                  << "请输入机构简称";
    QTest::newRow("5 portrait") << "slot:corporateFront"
                                << "请上传法人身份证人像面照片";
    QTest::newRow("6 emblem") << "slot:corporateBack"
                              << "请上传法人身份证国徽面照片";
    QTest::newRow("7 legal name") << "corporateName="
                                  << "请输入法人姓名";
    QTest::newRow("8 Latin name") << "corporateName=Zhou"
                                  << "请输入中文姓名";
    // One Chinese character is enough: the digit beside it does not make the name fail, whereas
    // "Zhou" above has none and does.
    QTest::newRow("8 one ideograph and a digit") << "corporateName=周1"
                                                 << "";
    // This sign is U+3007, outside the main block of ideographs that starts at U+4E00, so a check
    // limited to that block would wrongly refuse it.
    QTest::newRow("8 the sign 〇") << "corporateName=〇"
                                   << "";
    QTest::newRow("9 phone") << "corporatePhone="
                             << "请输入法人手机号码";
    // Eleven digits, so only the leading 2 can be the reason for the refusal. The next row has the
    // right first digit but is one digit short.
    QTest::newRow("10 starts with 2") << "corporatePhone=23700000001"
                                      << "请输入法人正确的手机号码";
    QTest::newRow("10 ten digits") << "corporatePhone=1370000000"
                                   << "请输入法人正确的手机号码";
    // The rule stops at a leading 1 and eleven digits; the digits after the first are not held
    // against known number ranges.
    QTest::newRow("10 one and ten zeros") << "corporatePhone=10000000000"
                                          << "";
    QTest::newRow("11 id") << "corporateIdCardNumber="
                           << "请输入法人身份证号";
    // Characters 7 to 14 hold the birth date, here 19801301, so the length is right and the month
    // alone makes the number invalid.
    QTest::newRow("12 month 13") << "corporateIdCardNumber=330102198013011234"
                                 << "请输入法人正确的18位身份证号";
    // Seventeen digits and a letter: the length is right, but X is the only letter allowed in the
    // last place.
    QTest::newRow("12 last character Y") << "corporateIdCardNumber=33010219800101123Y"
                                         << "请输入法人正确的18位身份证号";
    QTest::newRow("13 validity") << "corporateIdCardValidity="
                                 << "请输入法人身份证件有效期";
    QTest::newRow("14 areas") << "areas="
                              << "请选择服务区域";
    // The box showing names with none chosen: what the check reads is the choice.
    QTest::newRow("14 areas shown, none chosen") << "areas=;shown=杭州市"
                                                 << "请选择服务区域";
    QTest::newRow("15 admin portrait") << "slot:adminFront"
                                       << "请上传超管身份证人像面照片";
    QTest::newRow("16 admin emblem") << "slot:adminBack"
                                     << "请上传超管身份证国徽面照片";
    QTest::newRow("17 admin id") << "adminIdCardNumber="
                                 << "请输入超管身份证号";
    // Sixteen characters instead of eighteen. The message differs from the one for the legal
    // representative's number, so the two checks cannot stand in for each other.
    QTest::newRow("18 admin id form") << "adminIdCardNumber=3301021990020200"
                                      << "请输入正确的18位身份证号";
    QTest::newRow("19 admin validity") << "adminIdCardValidity="
                                       << "请输入超管证件有效期";
    // The administrator's number is emptied, which would fail check 17 with the creator
    // designated. With the legal representative designated it must pass.
    QTest::newRow("15-19 skipped for the legal representative") << "designate:corporate;adminIdCardNumber="
                                                                << "";
}

// Starts from a form that passes, applies the row's steps and compares the message. For failing
// rows it then submits, to show that the user sees the same message and that nothing is sent.
// Passing rows stop after validate(), since a real submission would need replies that are not
// registered here.
void TestCreateCompany::checksInOrder()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    MainInfoWidget *form = newForm();
    QVERIFY(fillValid(form));
    // A key that is absent from this table or the next makes value() return the enumerator with
    // value zero, so a row would quietly change the wrong field. Add the key here when a new row
    // uses a new field.
    const QHash<QString, MainInfoWidget::Field> fields = { { "licenseNumber", MainInfoWidget::licenseNumber },
        { "companyName", MainInfoWidget::companyName }, { "companyNickName", MainInfoWidget::companyNickName },
        { "corporateName", MainInfoWidget::corporateName }, { "corporatePhone", MainInfoWidget::corporatePhone },
        { "corporateIdCardNumber", MainInfoWidget::corporateIdCardNumber },
        { "corporateIdCardValidity", MainInfoWidget::corporateIdCardValidity },
        { "adminIdCardNumber", MainInfoWidget::adminIdCardNumber },
        { "adminIdCardValidity", MainInfoWidget::adminIdCardValidity } };
    const QHash<QString, MainInfoWidget::Slot> photoSlots = { { "license", MainInfoWidget::license },
        { "corporateFront", MainInfoWidget::corporateFront }, { "corporateBack", MainInfoWidget::corporateBack },
        { "adminFront", MainInfoWidget::adminFront }, { "adminBack", MainInfoWidget::adminBack } };
    // Steps run from left to right, and the order counts: "areas=;shown=杭州市" first chooses
    // nothing, which waits for an empty box, and only then writes the name into the box.
    for (const QString &step : change.split(u';')) {
        // The special forms are tested before the general one, which would otherwise take "areas"
        // or "shown" for a field name. In the general case the text after the first "=" is the new
        // value, so "companyName=" empties the field.
        if (step.startsWith(QLatin1String("slot:")))
            form->slotController(photoSlots.value(step.mid(5)))->clearCache();
        else if (step == QLatin1String("designate:corporate"))
            QVERIFY(testsupport::click(form->corporateBox()));
        else if (step == QLatin1String("areas="))
            QVERIFY(chooseAreas(form, {}));
        else if (step.startsWith(QLatin1String("shown=")))
            form->areaField()->setPlainText(step.mid(6));
        else
            form->field(fields.value(step.section(u'=', 0, 0)))->setText(step.section(u'=', 1));
    }
    // Taken after loading and filling, so the comparison at the end counts only what submit()
    // sends.
    const int before = int(m_service.requests().size());
    // validate() gives no value when all is well; that is turned into the empty text with which
    // the rows mark a pass.
    QCOMPARE(form->validate().value_or(QString()), message);
    if (message.isEmpty())
        return;
    runTask(form->submit());
    QCOMPARE(LoadingOverlay::current()->text(), message);
    QCOMPARE(int(m_service.requests().size()), before);
}

void TestCreateCompany::saveBodyPerDesignation_data()
{
    QTest::addColumn<bool>("creator");
    QTest::newRow("the current creator") << true;
    QTest::newRow("the legal representative") << false;
}

// Calls the model directly, without a form, and inspects the body it posts. The creator flag
// decides whose details fill the administrator keys: the signed-in user's together with the form's
// administrator entries, or a copy of the legal representative's.
void TestCreateCompany::saveBodyPerDesignation()
{
    QFETCH(bool, creator);
    CompanyCreateModel model;
    CompanyCreateForm form;
    form.companyType = CompanyType::mediation;
    form.socialCreditCode = QStringLiteral("52330100MA2ABCDE1X");
    form.companyName = QStringLiteral("溪北调解中心");
    form.nickName = QStringLiteral("溪北");
    form.corporateName = QStringLiteral("何静");
    form.corporatePhone = QStringLiteral("13700000002");
    form.corporateIdCard = QStringLiteral("330100197503030033");
    form.corporateIdCardExpireDate = QStringLiteral("2035-03-01");
    // Sex, address and birthday come from the recognised card, not from typed fields. Only the
    // legal representative has such a card here, which is why adminSex is null for the creator and
    // "女" for the representative.
    IDCardInfo card;
    card.sex = QStringLiteral("女");
    card.address = QStringLiteral("杭州市");
    card.birthday = QStringLiteral("1975-03-03");
    form.corporateCard = card;
    form.license = upload("f1");
    form.corporateFront = upload("f2");
    form.corporateBack = upload("f3");
    if (creator) {
        form.adminFront = upload("f4");
        form.adminBack = upload("f5");
    }
    form.selectedCurrentCreator = creator;
    // Set in both rows on purpose of the comparison below: for the legal representative the body
    // must carry 330100197503030033 as adminIdCard and ignore this number.
    form.adminIdCard = QStringLiteral("33010219900202002X");
    form.adminIdCardExpireDate = QStringLiteral("2034-09-30");
    form.serviceAreas = QStringLiteral("330100");
    form.serviceAreasName = QStringLiteral("杭州市");
    // The duplicate check is asked with the registration number at the end of the path; false
    // means the number is free, and only then is the save posted.
    m_service.replyData("GET", kDuplicate + form.socialCreditCode, false);
    m_service.replyData("POST", kSave, nullptr);
    QVERIFY(runTask(model.createCompany(form)));
    const Json body = m_service.lastTo(kSave).json();
    QStringList keys;
    for (const auto &[key, value] : body.items())
        keys.append(QString::fromStdString(key));
    // Compares the order of the keys as well as their names. The list is not alphabetical, so it
    // also relies on Json keeping keys in the order of insertion.
    QCOMPARE(keys.join(u','),
        QStringLiteral("socialCreditCode,companyName,nickName,corporateName,corporatePhone,corporateIdCard,"
                       "corporateSex,corporateAddress,corporateBirthday,corporateIdCardExpireDate,adminType,adminName,"
                       "adminPhone,adminIdCard,adminIdCardExpireDate,adminSex,adminAddress,adminBirthday,businessType,"
                       "address,serviceAreas,serviceAreasName,reSubmit,personLimit,todoCompanyAnnexList"));
    // Dumps are compared so that the type counts too: adminType has to be the quoted text "2" or
    // "1", while reSubmit has to be the bare number 0.
    QCOMPARE(body["adminType"].dump(), (Json(creator ? "2" : "1")).dump());
    QCOMPARE(body["businessType"].dump(), (Json("1")).dump());
    QCOMPARE(body["reSubmit"].dump(), (Json(0)).dump());
    // The form above holds no administrator name or phone. For the creator both come from the
    // signed-in user, for the representative from corporateName and corporatePhone.
    QCOMPARE(body["adminName"].dump(), (Json(creator ? "林澄" : "何静")).dump());
    QCOMPARE(body["adminPhone"].dump(), (Json(creator ? "13800000000" : "13700000002")).dump());
    QCOMPARE(body["adminIdCard"].dump(), (Json(creator ? "33010219900202002X" : "330100197503030033")).dump());
    QCOMPARE(body["adminSex"].dump(), (creator ? Json(nullptr) : Json("女")).dump());
    QCOMPARE(body["corporateAddress"].dump(), (Json("杭州市")).dump());
    // Each attachment becomes "typeCode:fileId", which ties a photo to its code: the licence f1 to
    // 1111, the representative's front and back to 1211 and 1221, the administrator's to 1212 and
    // 1222. The lists are compared in order.
    QStringList codes;
    for (const Json &annex : body["todoCompanyAnnexList"])
        codes.append(
            QString::fromStdString(annex["typeCode"].get<std::string>() + ":" + annex["fileId"].get<std::string>()));
    QCOMPARE(codes,
        creator ? QStringList({ "1111:f1", "1211:f2", "1221:f3", "1212:f4", "1222:f5" })
                : QStringList({ "1111:f1", "1211:f2", "1221:f3" }));
    // A successful save leaves the sent company in the model.
    QCOMPARE(model.companyInfo()->companyName, QStringLiteral("溪北调解中心"));
}

// Only the registration number is filled in, because the model goes to the duplicate check without
// repeating the form's field checks. The answer true must stop it there: the call reports failure,
// no save is counted, the reason is shown and no company is kept.
void TestCreateCompany::takenNumberSavesNothing()
{
    CompanyCreateModel model;
    CompanyCreateForm form;
    form.socialCreditCode = QStringLiteral("91330100MA2501X");
    m_service.replyData("GET", kDuplicate + form.socialCreditCode, true);
    QVERIFY(!runTask(model.createCompany(form)));
    QCOMPARE(m_service.countOf(kSave), 0);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("企业注册号已被占用"));
    QVERIFY(!model.companyInfo());
}

// Walks through three answers in turn: a licence with one value missing, the back of an identity
// card, and a failed lookup.
void TestCreateCompany::recognitionFillsAndEmpties()
{
    MainInfoWidget *form = newForm();
    // Text that has to disappear: the licence answer registered next carries no registration
    // number.
    form->field(MainInfoWidget::licenseNumber)->setText(QStringLiteral("typed"));
    m_service.replyData("GET", kLicense + QStringLiteral("f-license"),
        Json { { "sellerFullName", "澄溪新城律师事务所" }, { "legalPerson", "周明" }, { "address", "杭州" } });
    // The slot holds the file before onUploaded reports it, so both agree on the id whose answer
    // is awaited.
    form->slotController(MainInfoWidget::license)->setInitialFile(upload("f-license"));
    form->onUploaded(MainInfoWidget::license, upload("f-license"));
    // The answer arrives through the event loop, so the first field is waited for. The fields
    // compared after it are filled from the same answer and need no wait of their own.
    QTRY_COMPARE(form->field(MainInfoWidget::companyName)->text(), QStringLiteral("澄溪新城律师事务所"));
    // A missing value empties its field.
    QCOMPARE(form->field(MainInfoWidget::licenseNumber)->text(), QString());
    QCOMPARE(form->field(MainInfoWidget::corporateName)->text(), QStringLiteral("周明"));

    m_service.replyData("GET", kIdCard + QStringLiteral("f-back/2"), Json { { "expiryDate", "2036.05.01" } });
    form->slotController(MainInfoWidget::corporateBack)->setInitialFile(upload("f-back"));
    form->onUploaded(MainInfoWidget::corporateBack, upload("f-back"));
    // The recognised date goes in as it came, with dots, and is not rewritten in the dashed form
    // used elsewhere.
    QTRY_COMPARE(form->field(MainInfoWidget::corporateIdCardValidity)->text(), QStringLiteral("2036.05.01"));

    // A failure changes nothing.
    m_service.replyEnvelope("GET", kIdCard + QStringLiteral("f-front/1"), 500, QStringLiteral("识别失败"), nullptr);
    form->field(MainInfoWidget::corporateIdCardNumber)->setText(QStringLiteral("kept"));
    form->slotController(MainInfoWidget::corporateFront)->setInitialFile(upload("f-front"));
    form->onUploaded(MainInfoWidget::corporateFront, upload("f-front"));
    // Waits for the request to arrive and then for loading to end. Without both waits the final
    // comparison could pass simply because the failure had not come back yet.
    QTRY_COMPARE(m_service.countOf(kIdCard + QStringLiteral("f-front/1")), 1);
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(form->field(MainInfoWidget::corporateIdCardNumber)->text(), QStringLiteral("kept"));
}

// Two photos go into the same slot one after the other, and the first one's answer comes last.
// Both answers target the same number field, so an old answer that was let through would show as
// ...1111 in place of ...2222.
void TestCreateCompany::lateAnswerForAReplacedPhotoIsDropped()
{
    MainInfoWidget *form = newForm();
    CannedReply late;
    // Must be long enough for the undelayed answer to the second photo to overtake this one;
    // otherwise the test would no longer cover the late case.
    late.delayMs = 300;
    late.body = testsupport::FakeService::envelope(Json { { "id", "330102198001011111" } });
    m_service.reply("GET", kIdCard + QStringLiteral("old/1"), late);
    m_service.replyData("GET", kIdCard + QStringLiteral("new/1"), Json { { "id", "330102198001012222" } });
    form->slotController(MainInfoWidget::corporateFront)->setInitialFile(upload("old"));
    form->onUploaded(MainInfoWidget::corporateFront, upload("old"));
    form->slotController(MainInfoWidget::corporateFront)->setInitialFile(upload("new"));
    form->onUploaded(MainInfoWidget::corporateFront, upload("new"));
    QTRY_COMPARE(form->field(MainInfoWidget::corporateIdCardNumber)->text(), QStringLiteral("330102198001012222"));
    // The late answer has come and gone.
    QTRY_VERIFY(testsupport::loadsEnded());
    QCOMPARE(form->field(MainInfoWidget::corporateIdCardNumber)->text(), QStringLiteral("330102198001012222"));
}

// The two type columns use the service's values, in which "1" is mediation, matching the
// businessType that saveBodyPerDesignation expects for a mediation company. A name is expected in
// the form only for a resubmission of the page's own kind with nothing pending.
void TestCreateCompany::pagePerPendingKind_data()
{
    QTest::addColumn<int>("pageKind"); // 0 law firm, 1 mediation
    QTest::addColumn<QString>("pendingType"); // businessType of the pending application; empty: none
    QTest::addColumn<QString>("resubmitted"); // businessType of the resubmission; empty: none
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<QString>("prefilledName");
    QTest::newRow("none pending") << 0 << ""
                                  << "" << false << "";
    QTest::newRow("pending of its kind") << 1 << "1"
                                         << "" << true << "";
    QTest::newRow("pending of its kind wins over a resubmission") << 1 << "1"
                                                                  << "1" << true << "";
    QTest::newRow("pending of the other kind") << 0 << "1"
                                               << "" << false << "";
    QTest::newRow("resubmission of its kind") << 1 << ""
                                              << "1" << false << "重交调解中心";
    QTest::newRow("resubmission of the other kind ignored") << 0 << ""
                                                            << "1" << false << "";
}

// Opens a real page and checks which of its two contents it settles on: the waiting view for a
// pending application of its own kind, otherwise the form.
void TestCreateCompany::pagePerPendingKind()
{
    QFETCH(int, pageKind);
    QFETCH(QString, pendingType);
    QFETCH(QString, resubmitted);
    QFETCH(bool, waiting);
    QFETCH(QString, prefilledName);
    m_service.replyData("POST", kRealName, true);
    m_service.replyData("GET", kPending,
        pendingType.isEmpty() ? Json(nullptr)
                              : Json { { "id", "cr-1" }, { "status", "0" }, { "companyName", "待审调解中心" },
                                  { "businessType", pendingType.toStdString() }, { "adminType", "2" } });
    std::optional<CompanyInfo> resubmission;
    if (!resubmitted.isEmpty()) {
        resubmission = CompanyInfo();
        resubmission->companyType = resubmitted == QLatin1String("1") ? CompanyType::mediation : CompanyType::lawFirm;
        resubmission->companyName = QStringLiteral("重交调解中心");
        resubmission->reSubmit = true;
    }
    const CompanyType type = pageKind == 1 ? CompanyType::mediation : CompanyType::lawFirm;
    auto *page = new CreateCompanyPage(type, &m_controller, resubmission, m_window.get());
    page->resize(1000, 700);
    page->show();
    // The page loads on its own, so there is no task to run here. Its content is settled only once
    // the model is no longer busy.
    QTRY_VERIFY(!page->model()->isBusy());
    // This line and the next together require exactly one content: the waiting view or the form,
    // never both and never neither.
    QCOMPARE(qobject_cast<CreationInfoReviewWidget *>(page->content()) != nullptr, waiting);
    QCOMPARE(page->form() != nullptr, !waiting);
    if (page->form())
        QCOMPARE(page->form()->field(MainInfoWidget::companyName)->text(), prefilledName);
    QCOMPARE(page->form() ? page->form()->adminBlockShown() : false, false); // the user is verified
    // Deleted here and not left to the window, so that the controller can be checked afterwards: a
    // prefilled form must not leave it in the editing state either.
    delete page;
    QVERIFY(!m_controller.isEditing());
}

// Takes a verified user from an empty form through submission to the waiting view, with the legal
// representative designated.
void TestCreateCompany::successShowsWhatWasSent()
{
    m_service.replyData("POST", kRealName, true);
    m_service.replyData("GET", kPending, nullptr);
    auto *page = new CreateCompanyPage(CompanyType::lawFirm, &m_controller, std::nullopt, m_window.get());
    page->resize(1000, 700);
    page->show();
    QTRY_VERIFY(page->form());
    MainInfoWidget *form = page->form();
    QVERIFY(fillValid(form));
    // fillValid has already put photos into the administrator slots; this click hides them, and
    // the attachment count at the end shows that they are not sent.
    QVERIFY(testsupport::click(form->corporateBox()));
    QVERIFY(!form->selectedCurrentCreator());
    m_service.replyData("GET", kDuplicate + QStringLiteral("91330100MA2ABCDE1X"), false);
    m_service.replyData("POST", kSave, nullptr);
    runTask(form->submit());
    // A second press while it runs sends nothing.
    runTask(form->submit());
    QCOMPARE(m_service.countOf(kSave), 1);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("提交成功"));
    QTRY_VERIFY(qobject_cast<CreationInfoReviewWidget *>(page->content()));
    auto *review = qobject_cast<CreationInfoReviewWidget *>(page->content());
    // The waiting view must reflect the designation that was sent: the administrator's name is the
    // legal representative's, 周明, not the signed-in user's.
    QCOMPARE(review->shownValue(QStringLiteral("指定超级管理员：")), QStringLiteral("法定代表人"));
    QCOMPARE(review->shownValue(QStringLiteral("超管姓名：")), QStringLiteral("周明"));
    // The typed fields had put the controller into the editing state; a successful submission has
    // to end it while the page is still open.
    QVERIFY(!m_controller.isEditing());
    // The legal representative's card photos only: the hidden administrator slots stay out.
    QCOMPARE(m_service.lastTo(kSave).json()["todoCompanyAnnexList"].size(), size_t(3));
    delete page;
}

// 创建 pressed by the keys gives way to the waiting view, which holds
// nothing to act on: the keys go back to the page's menu entry, told once,
// not to the organisations' list standing right before the page.
void TestCreateCompany::createdByKeysLeavesTheKeysOnTheMenuEntry()
{
    m_service.replyData("POST", kRealName, true);
    m_service.replyData("GET", kPending, nullptr);
    auto *menu = new QWidget(m_window.get());
    auto *column = new QVBoxLayout(menu);
    auto *entry = new QPushButton(QStringLiteral("创建律所"));
    column->addWidget(entry);
    // This button stands last before the page, where focus would land if it merely moved to a
    // neighbour when the pressed button goes away.
    column->addWidget(new QPushButton(QStringLiteral("澄溪演示律师事务所")));
    menu->setGeometry(0, 0, 100, 800);
    menu->show();
    auto *page = new CreateCompanyPage(CompanyType::lawFirm, &m_controller, std::nullopt, m_window.get());
    // Tells the page which button opened it, and so where focus has to return.
    page->setMenuEntry(entry);
    page->setGeometry(100, 0, 1000, 800);
    page->show();
    QTRY_VERIFY(page->form());
    QVERIFY(fillValid(page->form()));
    m_service.replyData("GET", kDuplicate + QStringLiteral("91330100MA2ABCDE1X"), false);
    m_service.replyData("POST", kSave, nullptr);
    // Found by its caption, since the form is not asked for the button directly. The pointer stays
    // null when nothing matches, and the check after the loop stops the test before it is used.
    QAbstractButton *create = nullptr;
    for (auto *button : page->form()->findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("创建"))
            create = button;
    }
    QVERIFY(create);
    KeyboardFocus::install();
    QVERIFY(testsupport::tabTo(create));
    // Created after tabbing to the button, so the focus events on the way there are not recorded
    // and the list can be required to hold a single name.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::key(create, Qt::Key_Return));
    QTRY_VERIFY(qobject_cast<CreationInfoReviewWidget *>(page->content()));
    QTRY_COMPARE(QApplication::focusWidget(), entry);
    QCOMPARE(events.focusNames(), QStringList { QStringLiteral("创建律所") });
    delete page;
}

// Follows the controller's editing state and the administrator block through a series of changes
// to one form.
void TestCreateCompany::typedTextMakesTheFormEditing()
{
    MainInfoWidget *form = newForm(CompanyType::mediation, false);
    QVERIFY(!m_controller.isEditing());
    QVERIFY(form->creatorBox()->value());
    // Not verified and the creator designated: the administrator block shows.
    QVERIFY(form->adminBlockShown());
    // Placing a file directly in a slot does not count as editing, but the text set in a field
    // afterwards does, even though it comes from code and not from the keyboard.
    form->slotController(MainInfoWidget::license)->setInitialFile(upload("f"));
    QVERIFY(!m_controller.isEditing());
    form->field(MainInfoWidget::adminIdCardNumber)->setText(QStringLiteral("3"));
    QVERIFY(m_controller.isEditing());
    QVERIFY(testsupport::click(form->corporateBox()));
    QVERIFY(!form->adminBlockShown());
    // Switching the designation only hides the block; what was typed there is kept.
    QCOMPARE(form->field(MainInfoWidget::adminIdCardNumber)->text(), QStringLiteral("3"));
    form->field(MainInfoWidget::corporateName)->setText(QStringLiteral("周明"));
    // The caption of the option follows the legal representative's name as it changes.
    QCOMPARE(qobject_cast<QLabel *>(form->corporateBox()->label())->text(), QStringLiteral("法定代表人(周明)"));
    // Destroying the form must clear the editing state, as the controller lives on and is used by
    // the tests that follow.
    delete form;
    QVERIFY(!m_controller.isEditing());
}

// The area box is read-only for a reader too: an edit through its node
// (its value set, text inserted, replaced, deleted) changes nothing on
// screen, and the form still asks for areas; it reads what was chosen.
void TestCreateCompany::aReaderCannotWriteTheAreas()
{
    KeyboardFocus::install();
    MainInfoWidget *form = newForm();
    QPlainTextEdit *box = form->areaField();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(box);
    // The edits below go through these two interfaces, so the node has to offer them even though
    // it reports itself as read-only.
    QVERIFY(node && node->editableTextInterface() && node->textInterface());
    QVERIFY(node->state().readOnly);
    node->setText(QAccessible::Value, QStringLiteral("北京市"));
    node->editableTextInterface()->insertText(0, QStringLiteral("北京市"));
    QCOMPARE(box->toPlainText(), QString());
    // Nothing is filled in yet, so the first check answers and asks for the licence; the question
    // about areas comes only as the fourteenth.
    QCOMPARE(form->validate().value_or(QString()), QStringLiteral("请上传营业执照"));
    QVERIFY(fillValid(form));
    QCOMPARE(node->text(QAccessible::Value), QStringLiteral("杭州市"));
    QCOMPARE(node->textInterface()->text(0, 3), QStringLiteral("杭州市"));
    // The range 0 to 3 spans all of 杭州市, so this replacement, the deletion and the empty value
    // would each change the whole box if one got through.
    node->editableTextInterface()->replaceText(0, 3, QStringLiteral("北京市"));
    node->editableTextInterface()->deleteText(0, 3);
    node->setText(QAccessible::Value, QString());
    QCOMPARE(box->toPlainText(), QStringLiteral("杭州市"));
    // Passing here shows that the chosen areas behind the box were left alone too, not just its
    // text.
    QCOMPARE(form->validate(), std::nullopt);
}

// Narrows the form from three columns to two and then one, checking that the same widgets are
// moved to new places and not built again.
void TestCreateCompany::resizeKeepsFieldsTextAndFocus()
{
    MainInfoWidget *form = newForm();
    QCOMPARE(form->columns(), 3);
    QLineEdit *name = form->field(MainInfoWidget::companyName);
    name->setText(QStringLiteral("澄溪新城"));
    name->setFocus();
    form->slotController(MainInfoWidget::license)->setInitialFile(upload("f-license"));
    form->resize(560, 700);
    // The new layout may follow the resize only after events have run, so the column count is
    // waited for.
    QTRY_COMPARE(form->columns(), 2);
    // Compares the pointers: a field built anew could carry the same text but would have lost the
    // focus, and the tests' own pointer would be stale.
    QCOMPARE(form->field(MainInfoWidget::companyName), name);
    QCOMPARE(name->text(), QStringLiteral("澄溪新城"));
    QVERIFY(name->hasFocus());
    QVERIFY(form->slotController(MainInfoWidget::license)->uploadInfo());
    form->resize(300, 700);
    QTRY_COMPARE(form->columns(), 1);
    QCOMPARE(name->text(), QStringLiteral("澄溪新城"));
}

// Covers the two values that the waiting view derives. A missing short name is replaced by the
// full name, and a validity is cut down to its date, so "2034-09-30 00:00:00" is shown as
// "2034-09-30".
void TestCreateCompany::waitingViewValues_data()
{
    QTest::addColumn<QString>("nickName"); // "-": none
    QTest::addColumn<QString>("validity");
    QTest::addColumn<QString>("shownNickName");
    QTest::addColumn<QString>("shownValidity");
    QTest::newRow("short name and a date-time") << "溪北"
                                                << "2034-09-30 00:00:00"
                                                << "溪北"
                                                << "2034-09-30";
    QTest::newRow("no short name: the name") << "-"
                                             << "2034-09-30"
                                             << "溪北演示调解中心"
                                             << "2034-09-30";
    // Text that is no date is not passed through: the row stays empty.
    QTest::newRow("an unreadable validity: empty") << "溪北"
                                                   << "长期"
                                                   << "溪北"
                                                   << "";
}

void TestCreateCompany::waitingViewValues()
{
    QFETCH(QString, nickName);
    QFETCH(QString, validity);
    QFETCH(QString, shownNickName);
    QFETCH(QString, shownValidity);
    CompanyInfo info;
    info.companyType = CompanyType::mediation;
    info.companyName = QStringLiteral("溪北演示调解中心");
    // "-" leaves the short name unset, which a test row could not otherwise tell apart from an
    // empty text.
    if (nickName != QLatin1String("-"))
        info.nickName = nickName;
    info.corporateIdCardExpireDate = validity;
    // Built on the stack without a parent and never shown; shownValue finds a value by its row's
    // caption, which includes the full-width colon.
    CreationInfoReviewWidget view(info);
    QCOMPARE(view.shownValue(QStringLiteral("机构简称：")), shownNickName);
    QCOMPARE(view.shownValue(QStringLiteral("证件有效期：")), shownValidity);
    // No designation on record: the creator.
    QCOMPARE(view.shownValue(QStringLiteral("指定超级管理员：")), QStringLiteral("创建人"));
}

} // namespace tst_create_company

// The class declares Q_OBJECT inside a .cpp file, so the .moc file included after this line is
// needed for its meta-object code.
CHENGXI_TEST(tst_create_company::TestCreateCompany);
#include "tst_create_company.moc"
