/*
 * Drives one test body from a table of requesters, each row pairing a function that makes a model
 * or page and sets its request going with the data to answer. The body sets the service's answer,
 * calls the function, waits until the request has arrived, deletes the requester and then waits
 * for loading to end. That order is the point of the test: deleting before the request arrives, or
 * after the answer does, would not resume a coroutine without its owner. The service, identity,
 * store and app models live in the test object and are shared by the rows.
 */
#include "support/test_main.h"
#include "view_model/app_models.h"
#include "support/fake_service.h"
#include "support/fixed_identity.h"
#include "support/print_capture.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/litigation/group_volume_page.h"
#include "ui/pages/case/litigation/litigation_case_info_root_page.h"
#include "ui/pages/case/litigation/litigation_info_material_page.h"
#include "ui/pages/case/view_model/group_volume_model.h"
#include "ui/pages/case/view_model/group_volume_replace_model.h"
#include "ui/pages/case/view_model/litigation_info_model.h"
#include "ui/pages/home/view_model/home_model.h"
#include "ui/pages/home/view_model/information_model.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/pages/login/view_model/login_model.h"
#include "ui/pages/login/login_page.h"
#include "ui/pages/message/view_model/message_model.h"
#include "ui/pages/mine/bank_card_page.h"
#include "ui/pages/mine/case_index/case_index_edit_page.h"
#include "ui/pages/mine/help_feedback_page.h"
#include "ui/pages/mine/login_device_page.h"
#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/mine/view_model/cash_out_log_model.h"
#include "ui/pages/mine/view_model/help_feedback_model.h"
#include "ui/pages/mine/view_model/login_device_model.h"
#include "ui/pages/mine/view_model/mine_model.h"
#include "ui/pages/login/sign_in_test_support.h"
#include "util/start_detached.h"
#include "ui/widgets/my_button.h"
#include "view_model/company_select_model.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

// Lets the function type travel through the test table as a column and come back by QFETCH. The
// macro has to stand outside any namespace; Start, declared below, is an alias of this same type.
Q_DECLARE_METATYPE(std::function<QObject *()>)

namespace tst_lifetimes {

using namespace Qt::StringLiterals;
using testsupport::CannedReply;

// Makes a view model or page and starts its request; the caller owns it.
using Start = std::function<QObject *()>;

namespace {

// How long the service keeps an answered request: long enough for the test
// to destroy the requester after the request arrived.
constexpr int kAnswerDelayMs = 400;

// For models with a default constructor. The operation is kept by copy and run on a new model at
// each call of the Start, not when the table is built. Its coroutine goes to startDetached and
// nobody awaits it here, so deleting the model does not wait for it. Model cannot be deduced and
// is named at the call, as in model<HomeModel>(...).
template<typename Model, typename Operation> Start model(Operation operation)
{
    return [operation] {
        auto *created = new Model;
        startDetached(operation(*created));
        return static_cast<QObject *>(created);
    };
}

// Starts no operation itself: the page has to send a request on being made or shown, otherwise the
// wait for a request in the test runs out and the row fails. The page has no parent, so the test's
// delete is what ends it.
template<typename Page> Start page()
{
    return [] {
        auto *created = new Page;
        created->resize(1000, 700);
        created->show();
        return static_cast<QObject *>(created);
    };
}

} // namespace

// Each row destroys a view model or page while the service holds its
// request, then lets the answer (or the reset's 503) arrive: code that goes
// on after its co_await without checking that its owner still lives touches
// freed memory, which AddressSanitizer reports.
class TestLifetimes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void replyAfterDestruction_data();
    void replyAfterDestruction();

private:
    testsupport::FakeService m_service;
    testsupport::FixedIdentity m_identity;
    // Holds the sign-in store and the file printed by the printing row; the directory is removed
    // along with this object.
    QTemporaryDir m_dir;
    AppModels *m_models = nullptr;
    // The printing row hands out this counter's address, so it is a member and outlasts the row.
    int m_printDialogs = 0;
};

void TestLifetimes::initTestCase()
{
    // The service takes over the base URL before the store is opened and the models are made, so
    // nothing created here starts out with another address.
    m_service.installAsBaseUrl();
    signintest::openStore(m_dir);
    // A child of the test object, so it stays in place while the rows destroy their own models and
    // pages.
    m_models = new AppModels(this);
}

void TestLifetimes::cleanup()
{
    // Runs after each row, failed ones too. The dialog runner and the fallback outlive the row
    // that set them, and would otherwise carry over into the next.
    DocumentPrinter::setDialogRunner({});
    m_service.setFallback({});
    m_service.reset();
}

void TestLifetimes::replyAfterDestruction_data()
{
    QTest::addColumn<Start>("start");
    // The answer's data as JSON text; none: the request is held until the
    // service is reset (503).
    QTest::addColumn<QByteArray>("data");

    // Default-constructed, hence null, and the test asks isNull, not isEmpty. QByteArray("") is
    // empty but not null: it would go to the JSON parser, which rejects empty text.
    const QByteArray none;
    const QByteArray user = QByteArray::fromStdString(signintest::userData(u"13800000000"_s).dump());
    const auto signIn = [](LoginModel &m) { return m.loginByCode(u"13800000000"_s, u"123456"_s, u"abcd"_s); };
    // Written out because LoginModel takes a constructor argument, which model<>() cannot pass.
    // The same goes for the other rows that build their requester in a lambda of their own.
    const Start signInModel = [signIn] {
        auto *created = new LoginModel(UserModel::instance());
        startDetached(signIn(*created));
        return static_cast<QObject *>(created);
    };
    // One start, two endings: with data the coroutine resumes on its success path, with none it
    // resumes on the failure path. Both must cope with the model being gone.
    QTest::newRow("sign-in answered") << signInModel << user;
    QTest::newRow("sign-in reset") << signInModel << none;
    QTest::newRow("image code answered")
        << Start([] {
               auto *created = new LoginModel(UserModel::instance());
               startDetached(created->getImgCode());
               return static_cast<QObject *>(created);
           })
        << QByteArray::fromStdString(signintest::imageCode(u"aB3d"_s, u"img-1"_s).dump());
    QTest::newRow("sms code answered")
        << Start([] {
               auto *created = new LoginModel(UserModel::instance());
               startDetached(created->sendLoginSmsCode(u"13800000000"_s));
               return static_cast<QObject *>(created);
           })
        << QByteArray(R"({"id":"m1"})");
    QTest::newRow("login page") << page<LoginPage>()
                                << QByteArray::fromStdString(signintest::imageCode(u"aB3d"_s, u"img-1"_s).dump());
    // The data has the shape the request expects, here an array with one company, so that the
    // resumed code gets past the parsing and has something to store.
    QTest::newRow("company select") << model<CompanySelectModel>([](auto &m) { return m.loadData(); })
                                    << QByteArray(R"([{"id":"c1","companyName":"律所"}])");
    QTest::newRow("home") << model<HomeModel>([](auto &m) { return m.initData(); }) << none;
    QTest::newRow("message") << model<MessageModel>([](auto &m) { return m.getLatestMessage(); })
                             << QByteArray(R"({"content":[{"id":"1"}]})");
    QTest::newRow("news list") << model<InformationModel>([](auto &m) { return m.refresh(Reload::first); })
                               << QByteArray(R"([{"id":"1"}])");
    QTest::newRow("todo calendar") << model<TodoCalendarModel>([](auto &m) { return m.initData(); }) << none;
    QTest::newRow("address book") << model<AddressListModel>([](auto &m) { return m.refresh(Reload::first); })
                                  << QByteArray(R"({"content":[{"id":"1"}]})");
    QTest::newRow("mine figures") << model<MineModel>([](auto &m) { return m.initData(); }) << none;
    QTest::newRow("bank cards") << model<BankCardModel>([](auto &m) { return m.initData(true); })
                                << QByteArray(R"([{"id":"k1","bankCardNo":"6222000011112222"}])");
    QTest::newRow("login devices") << model<LoginDeviceModel>([](auto &m) { return m.initData(); })
                                   << QByteArray(R"([{"deviceId":"d1"}])");
    QTest::newRow("help list") << model<HelpFeedbackModel>([](auto &m) { return m.loadHelpList(true); })
                               << QByteArray(R"([{"id":"1","title":"a","content":"b"}])");
    QTest::newRow("cash-out history") << model<CashOutLogModel>([](auto &m) { return m.refresh(Reload::first); })
                                      << QByteArray(R"({"content":[{"id":"1"}]})");
    // An empty array is still an answer: it is parsed, wrapped and sent after the delay, unlike
    // none, which holds the request.
    QTest::newRow("bank card page") << page<BankCardPage>() << QByteArray("[]");
    QTest::newRow("login device page") << page<LoginDevicePage>() << none;
    QTest::newRow("help page") << page<HelpFeedbackPage>() << QByteArray("[]");
    QTest::newRow("case-file assembly")
        << model<GroupVolumeModel>([](auto &m) { return m.initData(u"6001"_s, u"pe-01"_s); }) << QByteArray("[]");
    const Start templateModel = [] {
        auto *created = new GroupVolumeReplaceModel(u"6001"_s, std::nullopt);
        startDetached(created->initData(u"t1"_s));
        return static_cast<QObject *>(created);
    };
    QTest::newRow("document template") << templateModel << QByteArray(R"({"id":"t1"})");
    // The package is built anew at each call. Its two ids are the same as in the model row above,
    // but here the page sends the request by itself once it is made and shown.
    const Start assemblyPage = [] {
        CaseAssetPackageInfo package;
        package.id = u"6001"_s;
        package.projectEvidenceId = u"pe-01"_s;
        auto *created = new GroupVolumePage(package);
        created->show();
        return static_cast<QObject *>(created);
    };
    QTest::newRow("case-file assembly page") << assemblyPage << none;
    const Start templatePage = [] {
        CaseDocTemplateDetail entry;
        entry.id = u"t1"_s;
        auto *created = new DocumentTemplatePage(entry, true);
        created->show();
        return static_cast<QObject *>(created);
    };
    QTest::newRow("document template page") << templatePage << none;
    QTest::newRow("litigation case detail")
        << model<LitigationInfoModel>([](auto &m) { return m.initData(u"c1"_s); })
        << QByteArray(R"({"caseId":"c1","projectEvidenceId":"e1"})");
    const Start detailPage = [] {
        auto *created = new LitigationCaseInfoRootPage(u"c1"_s, true);
        created->show();
        return static_cast<QObject *>(created);
    };
    QTest::newRow("litigation case detail page") << detailPage << none;
    // Printing fetches the chosen files while the page (and its model) go.
    const Start printingPage = [this] {
        auto *model = new LitigationInfoModel;
        CaseDocTemplateDetail entry;
        entry.id = u"e1"_s;
        entry.name = u"借款合同"_s;
        entry.fileId = u"f-pdf"_s;
        entry.fileSuffix = u"pdf"_s;
        entry.need = true;
        // The entry is put in before the page is made, so the page has a document to print from
        // the start and the click leads to a request for its file.
        model->materials().append(entry);
        auto *created = new LitigationInfoMaterialPage(model, u"c1"_s, u"TJ-c1"_s);
        // The page needs the model in its constructor, so the model is made first and handed over
        // afterwards. From here on deleting the page deletes the model too, and the test has one
        // object to destroy.
        model->setParent(created);
        created->show();
        // Has to come before the click, which sets the printing off: the output is directed to a
        // file in the temporary directory. The button is found by its object name, so renaming it
        // in the page breaks this row.
        testsupport::printIntoFile(m_dir.filePath(u"printed.pdf"_s), &m_printDialogs);
        QTest::mouseClick(created->findChild<MyButton *>(u"printDocument"_s), Qt::LeftButton);
        return static_cast<QObject *>(created);
    };
    QTest::newRow("materials page printing") << printingPage << none;
    // The case index editor closes while its area choice waits for the areas.
    const Start areaChoice = [] {
        auto *created = new CaseIndexEditPage(CaseIndexInfo::create(2026, 3));
        created->show();
        // The choice is started directly on the page without a click, and its coroutine then waits
        // for the area tree.
        startDetached(created->chooseArea());
        return static_cast<QObject *>(created);
    };
    // One province with one city below it, enough for a choice with two levels.
    const QByteArray areas(R"([{"id":"330000","text":"浙江省","nodes":[{"id":"330900","text":"舟山市","nodes":[]}]}])");
    QTest::newRow("case index area choice answered") << areaChoice << areas;
    QTest::newRow("case index area choice reset") << areaChoice << none;
}

void TestLifetimes::replyAfterDestruction()
{
    QFETCH(Start, start);
    QFETCH(QByteArray, data);

    // Clears the recorded requests, so that the wait below is ended by this row's requester and
    // not by an earlier request.
    m_service.reset();
    CannedReply held;
    if (data.isNull()) {
        held.never = true;
    } else {
        // The row gives only the data; envelope wraps it in the service's usual reply. The delay
        // then keeps the answer back for 400 ms, within which the arrival must be noticed and the
        // requester deleted.
        held.body = testsupport::FakeService::envelope(Json::parse(data.toStdString()));
        held.delayMs = kAnswerDelayMs;
    }
    // Ignores which request it is given, so a page that sends several gets the same answer to
    // each. The reply is captured by copy, since the service keeps this function until cleanup
    // clears it.
    m_service.setFallback([held](const testsupport::RecordedRequest &) { return std::optional<CannedReply>(held); });

    // Called only once the fallback is in place, as the request may go out at once. QPointer turns
    // null when the object is destroyed, by whatever means.
    QPointer<QObject> requester = start();
    // Runs the event loop while it waits, which the request needs in order to be sent at all.
    QTRY_VERIFY(!m_service.requests().isEmpty());
    delete requester;
    // Objects the destructor passed to deleteLater are destroyed now. Left to the event loop, they
    // might still be alive when the answer comes, and a use of them would go unnoticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Rows with data need nothing here, their answer is already on its way. For the others the
    // fallback is cleared before the reset: in the reverse order a late request could be held
    // again, and the wait for loading to end would time out.
    if (data.isNull()) {
        // A request still on its way is answered too (404), not held.
        m_service.setFallback({});
        m_service.reset();
    }
    // The answer arrives and the awaiting code resumes with its owner gone.
    QTRY_VERIFY(testsupport::loadsEnded());
    // Confirms that the requester was gone for the whole wait. Reaching this line without a memory
    // error is the actual result of the row.
    QVERIFY(requester.isNull());
}

} // namespace tst_lifetimes

CHENGXI_TEST(tst_lifetimes::TestLifetimes);
#include "tst_lifetimes.moc"
