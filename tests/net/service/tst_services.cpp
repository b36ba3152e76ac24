/*
 * Checks the requests and reply readings of ten services against one shared fake server. For nine
 * of them a table names an operation per row, with the request it must send, the data it gets back
 * and the reading expected; the slot of the same name maps operation names to calls, and check()
 * picks the one for the current row. The file service is tested by hand instead, because it deals
 * in multipart forms, raw bytes and files on disk. The base URL must point at the fake before any
 * of this runs.
 */
#include "support/test_main.h"
#include "net/api/http_error.h"
#include "net/service/address_service.h"
#include "net/service/app_version_service.h"
#include "net/service/bank_card_service.h"
#include "net/service/expenditure_service.h"
#include "net/service/file_service.h"
#include "net/service/information_service.h"
#include "net/service/message_service.h"
#include "net/service/open_service.h"
#include "net/service/user_service.h"
#include "net/service/withdrawal_apply_service.h"
#include "service_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace tst_services {

using namespace servicetable;
using testsupport::CannedReply;
using testsupport::FakeService;

namespace {

// Stands for "no query" or "no body" in the rows, depending on the column.
const QByteArray none;
// A row object that every record reader accepts.
const QByteArray row = R"({"id":"1"})";
// The same two records as a bare list, and below as a page. Giving a call the shape it does not
// expect shows whether it fails or reads nothing.
const QByteArray rows = R"([{"id":"1"},{"id":"2"}])";
const QByteArray page = R"({"content":[{"id":"1"},{"id":"2"}]})";

// Adds one row. Several rows may name the same operation, with different replies, so the row name
// and the operation are separate arguments.
void add(const char *name, const char *operation, const char *method, const char *path, const QByteArray &query,
    const QByteArray &body, const QByteArray &data, const char *reading)
{
    // The values must follow the order and types of the columns from addOperationColumns(). Qt
    // Test checks the type of each streamed value, hence the explicit QString and QByteArray
    // conversions.
    QTest::newRow(name) << QString::fromUtf8(operation) << QByteArray(method) << QString::fromUtf8(path) << query
                        << body << data << QString::fromUtf8(reading);
}

using Calls = QHash<QString, ServiceCall>;

// The operation column comes first because add() streams it first; the request columns follow.
void addOperationColumns()
{
    QTest::addColumn<QString>("operation");
    addRequestColumns();
}

// Runs the current row's operation. It may fetch row data outside the slot itself because QFETCH
// reads from whichever row is running.
void check(FakeService &fake, const Calls &calls)
{
    QFETCH(QString, operation);
    // Stops at a name missing from the map, and prints it. Otherwise value() would return an empty
    // call and run() would be handed that.
    QVERIFY2(calls.contains(operation), qPrintable(operation));
    run(fake, calls.value(operation));
}

} // namespace

// Qt Test pairs each slot with the one of the same name plus "_data" and runs it once per row. The
// slots without such a partner run once.
class TestServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void messageService_data();
    void messageService();
    void informationService_data();
    void informationService();
    void appVersionService_data();
    void appVersionService();
    void openService_data();
    void openService();
    void userService_data();
    void userService();
    void withdrawalApplyService_data();
    void withdrawalApplyService();
    void expenditureService_data();
    void expenditureService();
    void bankCardService_data();
    void bankCardService();
    void addressService_data();
    void addressService();
    void fileServiceUploads();
    void fileServicePreviews_data();
    void fileServicePreviews();
    void fileServiceDownload();
    void fileServiceAddresses();

private:
    // Shared by all the slots, so the file tests that set up their own replies reset it first.
    FakeService m_fake;
};

void TestServices::initTestCase()
{
    // The services are reached through global functions and are not handed the fake, so this is
    // what leads their requests to it.
    m_fake.installAsBaseUrl();
}

void TestServices::messageService_data()
{
    addOperationColumns();
    const char *findPage = "/msg-service/msgRecord/findPage";
    // The caller gives the page number and size; the appName in the search example is added by the
    // service.
    const QByteArray pageBody = R"({"pageNumber":1,"pageSize":4,"searchExample":{"appName":"zeriziVer"}})";
    add("getMessages", "getMessages", "POST", findPage, none, pageBody, page, "2");
    // A page without content is an empty list, but null in place of the page fails.
    add("getMessages without content", "getMessages", "POST", findPage, none, pageBody, "{}", "0");
    add("getMessages null data", "getMessages", "POST", findPage, none, pageBody, "null", "fails");
    // The reply carries no data, and the call must still succeed.
    add("updateReadStatus", "updateReadStatus", "GET", "/msg-service/msgRecord/readAll", none, none, "null", "record");
    // The count is the bare data value. Null is a failure and is not read as 0, which would look
    // like "no unread messages".
    add("getUnReadCount", "getUnReadCount", "GET", "/msg-service/msgRecord/getUnReadCount", none, none, "3", "3");
    add("getUnReadCount null", "getUnReadCount", "GET", "/msg-service/msgRecord/getUnReadCount", none, none, "null",
        "fails");
}

void TestServices::messageService()
{
    // The lambdas only describe the calls. The map is built anew for every row, but check() sends
    // just the one that the row names. The leading :: is needed because inside this class the slot
    // messageService hides the global function of the same name.
    const Calls calls {
        { "getMessages", [] { return count(::messageService().getMessages(1, 4)); } },
        { "updateReadStatus", [] { return record(::messageService().updateReadStatus()); } },
        { "getUnReadCount", [] { return number(::messageService().getUnReadCount()); } },
    };
    check(m_fake, calls);
}

void TestServices::informationService_data()
{
    addOperationColumns();
    const char *list = "/user-service/informationI/loadInformationByPageDesc";
    // Two operations use the same call with different arguments: "list notices" passes a type, and
    // "list all" leaves it out, which sends null.
    add("getInformationList notices", "list notices", "POST", list, none,
        R"({"pageNumber":2,"pageSize":20,"searchExample":{"type":"1"}})", rows, "2");
    add("getInformationList recommended", "list all", "POST", list, none,
        R"({"pageNumber":1,"pageSize":8,"searchExample":{"type":null}})", rows, "2");
    // The request has page fields, but the reply must be a bare list; a page object with the same
    // records fails.
    add("getInformationList page object fails", "list all", "POST", list, none,
        R"({"pageNumber":1,"pageSize":8,"searchExample":{"type":null}})", page, "fails");
    // The id 4#2 is encoded to 4%232 as one path segment. The trailing true is not passed by the
    // caller here.
    add("readInformation", "readInformation", "GET", "/user-service/informationI/updateReadeNum/4%232/true", none, none,
        "null", "record");
    // The last segment is the caller's flag, false in this row. The question mark in the id
    // becomes %3F, as it would otherwise begin the query.
    add("praiseInformation", "praiseInformation", "GET", "/user-service/informationI/updateLikes/4%3F2/false", none, none,
        "null", "record");
    // A slash inside the id becomes %2F, so the id stays one segment.
    add("information", "information", "GET", "/user-service/informationI/getInformationById/4%2F2", none, none, row,
        "record");
}

void TestServices::informationService()
{
    const Calls calls {
        { "list notices", [] { return count(::informationService().getInformationList(2, 20, QStringLiteral("1"))); } },
        { "list all", [] { return count(::informationService().getInformationList(1, 8)); } },
        { "readInformation", [] { return record(::informationService().readInformation(QStringLiteral("4#2"))); } },
        { "praiseInformation",
            [] { return record(::informationService().praiseInformation(false, QStringLiteral("4?2"))); } },
        { "information", [] { return record(::informationService().information(QStringLiteral("4/2"))); } },
    };
    check(m_fake, calls);
}

void TestServices::appVersionService_data()
{
    addOperationColumns();
    // The service adds projectType itself; the other three values come from the caller.
    add("checkAppVersion", "checkAppVersion", "GET", "/version-service/version/checkVersion",
        "versionCode=6&projectType=1&projectCode=com.chengxi.lawyer&optSystem=3", none, R"({"content":"x"})", "record");
    // Null data is a failure, so the caller cannot take it for a version record.
    add("checkAppVersion null data", "checkAppVersion", "GET", "/version-service/version/checkVersion",
        "versionCode=6&projectType=1&projectCode=com.chengxi.lawyer&optSystem=3", none, "null", "fails");
}

void TestServices::appVersionService()
{
    const Calls calls {
        { "checkAppVersion",
            [] {
                // The arguments are in another order than the query: the first becomes optSystem,
                // the second projectCode and the third versionCode. All are strings, so only their
                // distinct values reveal a swap.
                return record(::appVersionService().checkAppVersion(
                    QStringLiteral("3"), QStringLiteral("com.chengxi.lawyer"), QStringLiteral("6")));
            } },
    };
    check(m_fake, calls);
}

void TestServices::openService_data()
{
    addOperationColumns();
    const char *path = "/open-api/companyInfo/searchInfoPageByConditionWithOutLogin";
    // The search text goes out as companyCondition, next to a clientBusinessType that the service
    // fills in.
    const QByteArray body
        = R"({"pageNumber":2,"pageSize":20,"searchExample":{"clientBusinessType":"1","companyCondition":"澄溪"}})";
    add("getOrganizationDataWithOutLogin", "search", "POST", path, none, body, page, "2");
    // Null data is an empty result in this search, though a bare list, in the next row, still
    // fails: the tolerance covers missing data, not another shape.
    add("null data is an empty list", "search", "POST", path, none, body, "null", "0");
    add("list data fails", "search", "POST", path, none, body, rows, "fails");
}

void TestServices::openService()
{
    // The search text comes first and the page number second, the reverse of their order in the
    // body.
    const Calls calls {
        { "search", [] { return count(::openService().getOrganizationDataWithOutLogin(QStringLiteral("澄溪"), 2)); } },
    };
    check(m_fake, calls);
}

void TestServices::userService_data()
{
    addOperationColumns();
    // One user object serves each operation that returns the signed-in user.
    const QByteArray user = R"({"id":"u1","accessToken":"t"})";
    // A POST with neither query nor body; the reply must hold the image and both of its codes.
    add("getImageVerificationCode", "getImageVerificationCode", "POST", "/user-service/employeeAppI/getImgCode", none,
        none, R"({"codeImage":"AA==","imgCode":"abcd","id":"i1"})", "record");
    // This POST carries its values in the query and leaves the body empty. The result is the id
    // taken from the reply, so m1 is both the reply's id and the expected text.
    add("sendVerificationCode", "sendVerificationCode", "POST", "/user-service/employeeAppI/getVCode",
        "mobile=13800000000&flag=1", none, R"({"id":"m1"})", "m1");
    // The id is the whole result of the call, so a reply without it must fail, not give an empty
    // text.
    add("sendVerificationCode without id", "sendVerificationCode", "POST", "/user-service/employeeAppI/getVCode",
        "mobile=13800000000&flag=1", none, "{}", "fails");
    // The three code requests share one route and differ in the flag alone: 1, login or register.
    add("sendLoginSmsCode", "sendLoginSmsCode", "POST", "/user-service/employeeAppI/getVCode",
        "mobile=13800000000&flag=login", none, R"({"id":"m2"})", "m2");
    add("sendRegisterSmsCode", "sendRegisterSmsCode", "POST", "/user-service/employeeAppI/getVCode",
        "mobile=13800000000&flag=register", none, R"({"id":"m3"})", "m3");
    // The two literals join into one query string; the values travel there and not in a body.
    add("login", "login", "POST", "/user-service/employeeAppI/loginWithCode",
        "mobile=13800000000&codeId=c1&code=123456&imgCodeId=i1&imgCode=abcd&brand=PC&model=M1&devicePlatform=linux&"
        "deviceId=linux-abc",
        none, user, "record");
    // The name is percent-encoded as UTF-8, three bytes per character. The empty company id is
    // still sent, as "companyId=" with nothing after it.
    add("register", "registerUser", "POST", "/user-service/employeeAppI/register",
        "employeeName=%E5%BC%A0%E4%B8%89&mobile=13800000000&codeId=c1&code=123456&imgCodeId=i1&imgCode=abcd&"
        "companyId=&brand=PC&model=M1&devicePlatform=linux&deviceId=linux-abc",
        none, user, "record");
    // Needs no code, only the mobile number and the device id.
    add("autoLogin", "autoLogin", "GET", "/user-service/employeeAppI/fastLogin",
        "mobile=13800000000&deviceId=linux-abc", none, user, "record");
    add("loginDeviceList", "loginDeviceList", "GET", "/user-service/employeeAppI/getLastEmployeeLogin", none, none,
        rows, "2");
    // An object in place of the device list counts as no devices and does not fail.
    add("loginDeviceList object", "loginDeviceList", "GET", "/user-service/employeeAppI/getLastEmployeeLogin", none,
        none, "{}", "0");
    // The # of the device id must be encoded, or the server would receive the path without what
    // follows it.
    add("removeLoginDevice", "removeLoginDevice", "GET", "/user-service/employeeAppI/delete/dev%231", none, none,
        "null", "record");
    add("getUserInfo", "getUserInfo", "GET", "/user-service/employeeI/getEmployeeInfo", none, none, user, "record");
    // Values that the caller leaves out are sent as null, not dropped. The two raw literals join
    // into one body.
    add("updateUserInfo", "updateUserInfo", "POST", "/user-service/employeeI/updateEmployeeInfo", none,
        R"({"employeeName":"张三","headImgUrl":null,"description":"d","orderReceivingStatus":"1","practiceYear":"3",)"
        R"("serviceAreas":"1,2","serviceAreasName":null,"serviceAreaList":null})",
        "null", "record");
    // An empty area list is sent as [], which the server can tell from the null sent when no list
    // is given, as in the row above.
    add("updateUserInfo empty areas", "updateUserInfo areas", "POST", "/user-service/employeeI/updateEmployeeInfo",
        none,
        R"({"employeeName":null,"headImgUrl":null,"description":null,"orderReceivingStatus":null,"practiceYear":null,)"
        R"("serviceAreas":null,"serviceAreasName":null,"serviceAreaList":[]})",
        "null", "record");
    // The call returns the data as plain JSON, so the expected text is the dumped value: true.
    add("pushFlag", "pushFlag", "GET", "/user-service/employeeI/updatePushFlag/1%3F", none, none, "true", "true");
    // Success is judged without any data, so null is enough.
    add("checkSmsCode", "checkSmsCode", "POST", "/user-service/employeeI/checkCode", none,
        R"({"msgId":"m1","msgCode":"123456"})", "null", "record");
    // The same id and code pair as in checkSmsCode, with the new number added.
    add("updatePhoneCode", "updatePhoneCode", "POST", "/user-service/employeeI/updateMobile", none,
        R"({"mobile":"13900000000","msgId":"m1","msgCode":"123456"})", "null", "record");
    // False is an ordinary answer here and must come back as a value, not as a failed call.
    add("judgeRealNameAuthentication", "judgeRealNameAuthentication", "POST",
        "/user-service/employeeI/judgeRealNameAuthentication", none, none, "false", "false");
    add("getCertification", "getCertification", "GET", "/user-service/certification/getByEmployee", none, none,
        R"({"status":"1"})", "record");
    // Null does not read as an empty certification; the caller gets a failure.
    add("getCertification null", "getCertification", "GET", "/user-service/certification/getByEmployee", none, none,
        "null", "fails");
    // The image left out by the caller goes as null, while the front and back card images have to
    // land in their own fields.
    add("addCertification", "addCertification", "POST", "/user-service/certification/addCertification", none,
        R"({"lawyerCoName":"律所","type":"1","certificateId":"C1","authorName":"司法局","authorTime":"2020-01-02",)"
        R"("cardImageFrontUrl":"f1","cardImageAfterUrl":"f2","certificationImageUrl":null})",
        R"({"status":"0"})", "record");
    add("businessLicenseRecognition", "businessLicenseRecognition", "GET",
        "/user-service/companyI/getBusinessLicenseInfoById/f%2F9", none, none, "{}", "record");
    // The two arguments are encoded separately: f?9 and 2# become f%3F9 and 2%23, and the slash
    // between them remains a separator.
    add("iDCardRecognition", "iDCardRecognition", "GET", "/user-service/companyI/getIdCardInfoById/f%3F9/2%23", none, none,
        "{}", "record");
    add("helpList", "helpList", "GET", "/user-service/help/getAllHelp", none, none,
        R"([{"id":"1","title":"a","content":"b"},{"id":"2","title":"c","content":"d"}])", "2");
    // Null help data is an empty list, unlike the null certification above.
    add("helpList null", "helpList", "GET", "/user-service/help/getAllHelp", none, none, "null", "0");
    // The reply data is a list that the call has no use for; it must finish all the same.
    add("feedback", "feedback", "POST", "/user-service/suggestion/save", none, R"({"advice":"好用"})", "[1]", "done");
}

void TestServices::userService()
{
    using ::userService;
    // Copied into the lambdas that need it by [=], so the stored calls do not depend on this local
    // variable.
    const QString mobile = QStringLiteral("13800000000");
    const Calls calls {
        { "getImageVerificationCode", [] { return record(userService().getImageVerificationCode()); } },
        { "sendVerificationCode", [=] { return text(userService().sendVerificationCode(mobile)); } },
        { "sendLoginSmsCode", [=] { return text(userService().sendLoginSmsCode(mobile)); } },
        { "sendRegisterSmsCode", [=] { return text(userService().sendRegisterSmsCode(mobile)); } },
        { "login",
            [=] {
                // The arguments do not follow the query's order: after the brand come code, code
                // id, device id, platform, image code, image code id, mobile and model. The values
                // are all strings and all different, so two swapped arguments would show up in the
                // query.
                return record(
                    userService().login("PC", "123456", "c1", "linux-abc", "linux", "abcd", "i1", mobile, "M1"));
            } },
        { "registerUser",
            [=] {
                // The empty fourth argument is the company id, and the name is the seventh. The
                // rest follow the same order as in login.
                return record(userService().registerUser(
                    "PC", "123456", "c1", "", "linux-abc", "linux", "张三", "abcd", "i1", mobile, "M1"));
            } },
        { "autoLogin", [=] { return record(userService().autoLogin("linux-abc", mobile)); } },
        { "loginDeviceList", [] { return count(userService().loginDeviceList()); } },
        { "removeLoginDevice", [] { return record(userService().removeLoginDevice("dev#1")); } },
        { "getUserInfo", [] { return record(userService().getUserInfo()); } },
        { "updateUserInfo",
            [] {
                // In order: description, name, head image, receiving status, practice year, area
                // list, areas and area names. The three left empty must come out as null in the
                // body.
                return record(userService().updateUserInfo(QStringLiteral("d"), QStringLiteral("张三"), std::nullopt,
                    QStringLiteral("1"), QStringLiteral("3"), std::nullopt, QStringLiteral("1,2"), std::nullopt));
            } },
        { "updateUserInfo areas",
            [] { return record(userService().updateUserInfo({}, {}, {}, {}, {}, QList<AddressIds>(), {}, {})); } },
        { "pushFlag", [] { return json(userService().pushFlag("1?")); } },
        { "checkSmsCode", [] { return record(userService().checkSmsCode("123456", "m1")); } },
        { "updatePhoneCode", [] { return record(userService().updatePhoneCode("13900000000", "123456", "m1")); } },
        { "judgeRealNameAuthentication", [] { return json(userService().judgeRealNameAuthentication()); } },
        { "getCertification", [] { return record(userService().getCertification()); } },
        { "addCertification",
            [] {
                // The back image (f2) is passed before the front one (f1), though the body lists
                // the front first. The argument left empty is the certification image.
                return record(userService().addCertification(QStringLiteral("司法局"), QStringLiteral("2020-01-02"),
                    QStringLiteral("f2"), QStringLiteral("f1"), QStringLiteral("C1"), std::nullopt,
                    QStringLiteral("律所"), QStringLiteral("1")));
            } },
        { "businessLicenseRecognition", [] { return record(userService().businessLicenseRecognition("f/9")); } },
        { "iDCardRecognition", [] { return record(userService().iDCardRecognition("f?9", "2#")); } },
        { "helpList", [] { return count(userService().helpList()); } },
        { "feedback", [] { return done(userService().feedback("好用")); } },
    };
    check(m_fake, calls);
}

void TestServices::withdrawalApplyService_data()
{
    addOperationColumns();
    // The bill ids form an array inside the body. The invoice and the company name are absent and
    // go out as null.
    add("zeriziVerly", "zeriziVerly", "POST", "/order-service/withdrawalApply/zeriziVerly", none,
        R"({"bankCardId":"b1","billIds":["x","y"],"billType":"1","invoice":null,"invoiceType":"2",)"
        R"("companyId":"c1","companyName":null})",
        "null", "record");
    // There is nothing to search by, so the body has no searchExample key at all.
    add("getCashLog", "getCashLog", "POST", "/order-service/withdrawalApply/getWithdrawalApplyByStatus", none,
        R"({"pageNumber":2,"pageSize":20})", page, "2");
    // The page itself is required, as this null shows, but the next such row accepts null content
    // as an empty list.
    add("getCashLog null data", "getCashLog", "POST", "/order-service/withdrawalApply/getWithdrawalApplyByStatus", none,
        R"({"pageNumber":2,"pageSize":20})", "null", "fails");
    add("getCashLog null content", "getCashLog", "POST", "/order-service/withdrawalApply/getWithdrawalApplyByStatus",
        none, R"({"pageNumber":2,"pageSize":20})", R"({"content":null})", "0");
    // Read as one record and not as a list, and an empty object is enough for it. The page size is
    // an argument of this call.
    add("getOtherCashLog", "getOtherCashLog", "POST", "/order-service/expenditureBill/findOtherExpenditureBills", none,
        R"({"pageNumber":1,"pageSize":1})", "{}", "record");
    // Null ranks are an empty list, so the caller sees 0 entries and no failure.
    add("getOrganBillRank", "getOrganBillRank", "GET", "/order-service/withdrawalApply/getCompanyBill", none, none,
        "null", "0");
    // The bill type is the first argument and ends up inside searchExample; the page number is the
    // second.
    add("allFindPage", "allFindPage", "POST", "/order-service/withdrawalApply/findByPayerCoId", none,
        R"({"pageNumber":3,"pageSize":20,"searchExample":{"billType":"1"}})", page, "2");
    // The body is the bare array of ids, without an object around it.
    add("payment", "payment", "POST", "/order-service/withdrawalApply/payment", none, R"(["a1","a2"])", "null",
        "record");
    add("getByStatusAndPayerCoId", "getByStatusAndPayerCoId", "POST",
        "/order-service/withdrawalApply/getByStatusAndPayerCoId", none, R"({"pageNumber":1,"pageSize":20})", page, "2");
    // The absent creditor id stays in the search example as null. An empty object in the content
    // still counts as a record, hence 1.
    add("getByDebtorName", "getByDebtorName", "POST", "/order-service/repaymentInfo/getByDebtorName", none,
        R"({"pageNumber":1,"pageSize":20,"searchExample":{"creditorId":null,"debtorName":"李四"}})",
        R"({"content":[{}]})", "1");
}

void TestServices::withdrawalApplyService()
{
    using ::withdrawalApplyService;
    const Calls calls {
        { "zeriziVerly",
            [] {
                // The two absent values in the middle are the company name and the invoice; the
                // last argument is the invoice type.
                return record(withdrawalApplyService().zeriziVerly(
                    "b1", { "x", "y" }, "1", QStringLiteral("c1"), std::nullopt, std::nullopt, QStringLiteral("2")));
            } },
        { "getCashLog", [] { return count(withdrawalApplyService().getCashLog(2)); } },
        { "getOtherCashLog", [] { return record(withdrawalApplyService().getOtherCashLog(1, 1)); } },
        { "getOrganBillRank", [] { return count(withdrawalApplyService().getOrganBillRank()); } },
        { "allFindPage", [] { return count(withdrawalApplyService().allFindPage("1", 3)); } },
        { "payment",
            [] {
                return record(withdrawalApplyService().payment({ "a1", "a2" }));
            } },
        { "getByStatusAndPayerCoId", [] { return count(withdrawalApplyService().getByStatusAndPayerCoId(1)); } },
        { "getByDebtorName",
            [] { return count(withdrawalApplyService().getByDebtorName(std::nullopt, QStringLiteral("李四"), 1)); } },
    };
    check(m_fake, calls);
}

void TestServices::expenditureService_data()
{
    addOperationColumns();
    // The caller chooses the bill type, and the service adds the status: 3 for this operation and
    // 2 for getPendingReviewCashBills.
    add("getCanCashBills", "getCanCashBills", "POST", "/order-service/expenditureBill/getBills", none,
        R"({"billType":"2","status":"3"})", rows, "2");
    // An object where the list should be counts as no bills.
    add("getCanCashBills object", "getCanCashBills", "POST", "/order-service/expenditureBill/getBills", none,
        R"({"billType":"2","status":"3"})", "{}", "0");
    add("getPendingReviewCashBills", "getPendingReviewCashBills", "POST",
        "/order-service/expenditureBill/getApproveBills", none, R"({"billType":"1","status":"2"})", rows, "2");
    // The amount is a bare number in the data and must keep its fraction.
    add("getPaymentAmount", "getPaymentAmount", "GET", "/order-service/expenditureBill/getPaymentAmount/c%2F1", none, none,
        "1234.5", "1234.5");
    // Zero is a valid amount. The next row keeps it apart from null, which must fail and not be
    // shown as 0.
    add("getPaymentAmount zero", "getPaymentAmount", "GET", "/order-service/expenditureBill/getPaymentAmount/c%2F1", none,
        none, "0", "0");
    add("getPaymentAmount null", "getPaymentAmount", "GET", "/order-service/expenditureBill/getPaymentAmount/c%2F1", none,
        none, "null", "fails");
    // Takes the company id in the path like getPaymentAmount, here with a question mark to be
    // encoded.
    add("getAllPaymentAmount", "getAllPaymentAmount", "GET", "/order-service/expenditureBill/getAllPaymentAmount/c%3F1",
        none, none, "88", "88");
}

void TestServices::expenditureService()
{
    using ::expenditureService;
    // The ids contain / and ? on purpose, so the encoded paths in the table are really put to the
    // test.
    const Calls calls {
        { "getCanCashBills", [] { return count(expenditureService().getCanCashBills("2")); } },
        { "getPendingReviewCashBills", [] { return count(expenditureService().getPendingReviewCashBills("1")); } },
        { "getPaymentAmount", [] { return number(expenditureService().getPaymentAmount("c/1")); } },
        { "getAllPaymentAmount", [] { return number(expenditureService().getAllPaymentAmount("c?1")); } },
    };
    check(m_fake, calls);
}

void TestServices::bankCardService_data()
{
    addOperationColumns();
    // An empty list means no cards; null, in the next row, is a failure.
    add("bankCardList", "bankCardList", "GET", "/user-service/bankCard/getBankCard", none, none, "[]", "0");
    add("bankCardList null", "bankCardList", "GET", "/user-service/bankCard/getBankCard", none, none, "null", "fails");
    // The card number is sent without the spaces it was typed with. The null message fields and
    // isDefault are not arguments of this call. The result is the data as JSON, so the text keeps
    // its quotes.
    add("addBankCard", "addBankCard", "POST", "/user-service/bankCard/addBankCard", none,
        R"({"type":"1","bankAccountName":"张三","bankCardNo":"6222000011112222","bankId":"B1","bankName":"银行",)"
        R"("openBank":"支行","idCard":"110101199001011234","mobile":"13800000000","msgId":null,"msgCode":null,)"
        R"("isDefault":false})",
        "\"ok\"", "\"ok\"");
    // The call hands back the raw data, so a null reply gives "null" and not a failure.
    add("deleteBank", "deleteBank", "GET", "/user-service/bankCard/cancelBankCard/k%231", none, none, "null", "null");
    // The list of banks comes from another service prefix than the cards do.
    add("bankOrganList", "bankOrganList", "GET", "/transfer-service/bankInfo/all", none, none,
        R"([{"bankCodeId":"B1","bankName":"银行"}])", "1");
    // An object in place of the bank list fails here, while loginDeviceList reads the same reply
    // as empty.
    add("bankOrganList object", "bankOrganList", "GET", "/transfer-service/bankInfo/all", none, none, "{}", "fails");
}

void TestServices::bankCardService()
{
    using ::bankCardService;
    const Calls calls {
        { "bankCardList", [] { return count(bankCardService().bankCardList()); } },
        { "addBankCard",
            [] {
                // The eight arguments are name, card number, bank id, bank name, identity number,
                // mobile, branch and type. The type is last here but first in the body.
                return json(bankCardService().addBankCard(
                    "张三", "6222 0000 1111 2222", "B1", "银行", "110101199001011234", "13800000000", "支行", "1"));
            } },
        { "deleteBank", [] { return json(bankCardService().deleteBank("k#1")); } },
        { "bankOrganList", [] { return count(bankCardService().bankOrganList()); } },
    };
    check(m_fake, calls);
}

void TestServices::addressService_data()
{
    addOperationColumns();
    // Without a search text the name is sent as an empty string, not as null and not left out.
    const QByteArray addressList
        = R"({"pageNumber":1,"pageSize":20,"searchExample":{"clientBusinessType":"1","searchName":""}})";
    add("getMyCompanyData", "getMyCompanyData", "GET", "/user-service/companyI/getLoginUserFirmAndMediationOrg", none,
        none, rows, "2");
    // A null reply to this search is an empty list.
    add("getOrganizationData", "getOrganizationData", "POST", "/user-service/companyI/searchInfoPageByCondition", none,
        R"({"pageNumber":1,"pageSize":20,"searchExample":{"clientBusinessType":"1","companyCondition":"x"}})", "null",
        "0");
    // Fields that the caller leaves out are missing from this body, whereas updateUserInfo sends
    // them as null. Sending only the description therefore mentions no other field.
    add("editOrganization", "editOrganization", "POST", "/user-service/companyI/companyEditApp", none,
        R"({"id":"c1","companyDescription":"desc"})", row, "record");
    // Once areas are given, both area fields are sent, even though the area names are absent and
    // go out as null.
    add("editOrganization areas", "editOrganization areas", "POST", "/user-service/companyI/companyEditApp", none,
        R"({"id":"c1","nickName":"n","serviceAreas":"1,2","serviceAreasName":null})", row, "record");
    // True becomes 1. The values go in the query, with the flag before the company id.
    add("hidePhoneChange", "hidePhoneChange", "POST", "/user-service/companyI/updateIsHideMobile",
        "isHideMobile=1&companyId=c1", none, "true", "true");
    add("getAddressListData", "getAddressListData", "POST", "/user-service/employeeAppI/getNormalEmployeeCompanyList",
        none, addressList, R"({"content":[]})", "0");
    // The address list needs a page object: one with empty content gives 0, but null fails.
    add("getAddressListData null", "getAddressListData", "POST",
        "/user-service/employeeAppI/getNormalEmployeeCompanyList", none, addressList, "null", "fails");
    // Uses the same route as getAddressListData, with the search text and page number filled in.
    add("getAddressListSearchData", "getAddressListSearchData", "POST",
        "/user-service/employeeAppI/getNormalEmployeeCompanyList", none,
        R"({"pageNumber":2,"pageSize":20,"searchExample":{"clientBusinessType":"1","searchName":"王"}})",
        R"({"content":[]})", "0");
    add("applyResign", "applyResign", "POST", "/user-service/employeeAppI/leaveAndDelete", "ecId=e1", none, "null",
        "record");
    // The flag is inverted on the way out: true is sent as isAdmin=0 and false, in the next row,
    // as isAdmin=1. This is the opposite of hidePhoneChange, so both directions have a row.
    add("setAdmin true", "setAdmin true", "POST", "/user-service/employeeAppI/setAdmin", "ecId=e1&isAdmin=0", none,
        "null", "record");
    add("setAdmin false", "setAdmin false", "POST", "/user-service/employeeAppI/setAdmin", "ecId=e1&isAdmin=1", none,
        "null", "record");
    // The number comes back as raw JSON, unlike getUnReadCount, which reads it as a number.
    add("getApplyNum", "getApplyNum", "POST", "/user-service/employeeAppI/countNewEmployee", "companyId=c1", none, "4",
        "4");
    // A bare list is expected; null in the next row fails.
    add("getNewApplyData", "getNewApplyData", "POST", "/user-service/employeeAppI/getTodoEmpByComId", "companyId=c1",
        none, rows, "2");
    add("getNewApplyData null", "getNewApplyData", "POST", "/user-service/employeeAppI/getTodoEmpByComId",
        "companyId=c1", none, "null", "fails");
    // The id is part of the path and its slash must be encoded.
    add("getCompanyJoinReviewDetail", "getCompanyJoinReviewDetail", "GET", "/user-service/employeeAppI/getById/j%2F1",
        none, none, row, "record");
    // The body holds the search field directly, without page fields or a searchExample around it.
    add("getApplyJoinRecord", "getApplyJoinRecord", "POST",
        "/user-service/employeeAppI/searchSelfAllApplyEmployeeCompanyList", none, R"({"clientBusinessType":"1"})", rows,
        "2");
    // With no data to read, the result is the JSON null itself.
    add("applyJoinCompany", "applyJoinCompany", "POST", "/user-service/todoEmployeeAppI/saveApplyInfo", "companyId=c1",
        none, "null", "null");
    // The remark is percent-encoded as UTF-8 in the query: two characters become six encoded
    // bytes.
    add("handleApply", "handleApply", "POST", "/user-service/todoEmployeeAppI/todoApproveEmployee",
        "id=a1&approveStatus=2&approveRemark=%E4%B8%8D%E7%AC%A6", none, "null", "done");
    add("cancelApplyJoinCompany", "cancelApplyJoinCompany", "POST", "/user-service/todoemployeeI/updateStatus",
        "id=j1&status=8", none, "null", "null");
    add("getCompanyInfo", "getCompanyInfo", "POST", "/user-service/todoCompany/searchCreateCompanyInfoById",
        "companyId=c1", none, row, "record");
    // The slash becomes %2F and the space %20. A plus sign would not do for the space, because in
    // a path it stands for itself.
    add("checkCompanyIsCreated", "checkCompanyIsCreated", "GET",
        "/user-service/todoCompany/checkDuplicate/91%2F110%20X", none, none, "true", "true");
    // The reply may be a record or a text. A record is read as usual; a text, as in the next row,
    // does not fail the call but gives no record.
    add("getCompanyCreateRecordUnderReview", "getCompanyCreateRecordUnderReview", "GET",
        "/user-service/todoCompany/getTodoCompanyByPhone", none, none, row, "record");
    add("getCompanyCreateRecordUnderReview text", "getCompanyCreateRecordUnderReview", "GET",
        "/user-service/todoCompany/getTodoCompanyByPhone", none, none, "\"none\"", "none");
    add("getCompanyReviewDetail", "getCompanyReviewDetail", "GET", "/user-service/todoCompany/findById/r%3F1", none, none,
        row, "record");
    // Null is an empty list of records here, although getNewApplyData fails on it.
    add("getCreateRecord", "getCreateRecord", "POST", "/user-service/todoCompany/searchSelfAllCreateCompanyList", none,
        R"({"clientBusinessType":"1"})", "null", "0");
    // Cancelling is a status update; the caller passes the id and the service adds status 3.
    add("cancelCreateCompany", "cancelCreateCompany", "POST", "/user-service/todoCompany/updateStatus",
        "id=r1&status=3", none, "null", "null");
    // The data holds two areas, one nested in the other, but the count is 1: the tree is not
    // flattened.
    add("getAddressData", "getAddressData", "GET", "/user-service/area/getAreaTree", none, none,
        R"([{"id":"0","nodes":[{"id":"11"}]}])", "1");
    // Without data there is no area tree, which is a failure and not an empty tree.
    add("getAddressData null", "getAddressData", "GET", "/user-service/area/getAreaTree", none, none, "null", "fails");
}

void TestServices::addressService()
{
    using ::addressService;
    const Calls calls {
        { "getMyCompanyData", [] { return count(addressService().getMyCompanyData()); } },
        { "getOrganizationData", [] { return count(addressService().getOrganizationData("x", 1)); } },
        { "editOrganization",
            [] { return record(addressService().editOrganization("c1", std::nullopt, QStringLiteral("desc"))); } },
        { "editOrganization areas",
            [] {
                // The arguments after the id are the nickname, the description, the areas and the
                // area names; the absent description is left out of the body.
                return record(addressService().editOrganization(
                    "c1", QStringLiteral("n"), std::nullopt, QStringLiteral("1,2"), std::nullopt));
            } },
        { "hidePhoneChange", [] { return json(addressService().hidePhoneChange("c1", true)); } },
        { "getAddressListData", [] { return count(addressService().getAddressListData(1)); } },
        { "getAddressListSearchData", [] { return count(addressService().getAddressListSearchData("王", 2)); } },
        { "applyResign", [] { return record(addressService().applyResign("e1")); } },
        { "setAdmin true", [] { return record(addressService().setAdmin("e1", true)); } },
        { "setAdmin false", [] { return record(addressService().setAdmin("e1", false)); } },
        { "getApplyNum", [] { return json(addressService().getApplyNum("c1")); } },
        { "getNewApplyData", [] { return count(addressService().getNewApplyData("c1")); } },
        { "getCompanyJoinReviewDetail", [] { return record(addressService().getCompanyJoinReviewDetail("j/1")); } },
        { "getApplyJoinRecord", [] { return count(addressService().getApplyJoinRecord()); } },
        { "applyJoinCompany", [] { return json(addressService().applyJoinCompany("c1")); } },
        { "handleApply", [] { return done(addressService().handleApply("a1", "2", "不符")); } },
        { "cancelApplyJoinCompany", [] { return json(addressService().cancelApplyJoinCompany("j1")); } },
        { "getCompanyInfo", [] { return record(addressService().getCompanyInfo("c1")); } },
        { "checkCompanyIsCreated", [] { return json(addressService().checkCompanyIsCreated("91/110 X")); } },
        { "getCompanyCreateRecordUnderReview",
            [] { return optional(addressService().getCompanyCreateRecordUnderReview()); } },
        { "getCompanyReviewDetail", [] { return record(addressService().getCompanyReviewDetail("r?1")); } },
        { "getCreateRecord", [] { return count(addressService().getCreateRecord()); } },
        { "cancelCreateCompany", [] { return json(addressService().cancelCreateCompany("r1")); } },
        { "getAddressData", [] { return count(addressService().getAddressData()); } },
    };
    check(m_fake, calls);
}

// Covers the multipart uploads: progress reports, the names and order of the form parts, and a
// file that cannot be read.
void TestServices::fileServiceUploads()
{
    // Removes itself and the files in it when the test ends, also when a check returns early.
    QTemporaryDir dir;
    // A non-ASCII name, because the form must carry it as plain UTF-8.
    const QString first = dir.filePath("身份证正面.jpg");
    const QString second = dir.filePath("back.jpg");
    // Writes each file's own path into it, so neither file is empty. The QFile goes out of scope
    // at the end of each round, which closes and flushes it before the upload reads it.
    for (const QString &path : { first, second }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(path.toUtf8());
    }
    m_fake.reset();
    m_fake.replyData("POST", "/file-service/file/upload", Json::object({ { "id", "f1" } }));
    // Captured by reference in the progress callback, which is fine because the upload has ended
    // once its result is returned, while both are still in scope.
    qint64 sent = 0;
    qint64 total = 0;
    const FileUploadInfo info = testsupport::runTask(fileService().upload(first, [&](qint64 done, qint64 all) {
        sent = done;
        total = all;
    }));
    QCOMPARE(info.id, std::optional<QString>(QStringLiteral("f1")));
    // Guards the next check: if the callback were not called at all, both values would still be 0
    // and would compare equal.
    QVERIFY(total > 0);
    // The last report must say that everything has been sent.
    QCOMPARE(sent, total);
    const QByteArray single = m_fake.last().body;
    // One file makes exactly one part.
    QCOMPARE(single.count("Content-Disposition"), 1);
    QVERIFY(single.contains("form-data; name=\"file\"; filename=\"身份证正面.jpg\""));

    // The reply lists one record per file, in order, and the result must keep that order.
    m_fake.replyData("POST", "/file-service/file/multiUpload", Json::array({ { { "id", "a" } }, { { "id", "b" } } }));
    const QList<FileUploadInfo> both = testsupport::runTask(fileService().multiUpload({ first, second }));
    QCOMPARE(both.size(), 2);
    QCOMPARE(both.at(1).id, std::optional<QString>(QStringLiteral("b")));
    const QByteArray form = m_fake.last().body;
    // The field is called "files" here but "file" in the single upload.
    const qsizetype firstPart = form.indexOf("name=\"files\"; filename=\"身份证正面.jpg\"");
    // indexOf() gives -1 when the text is missing, and the comparison below would then pass if
    // just the second part were there.
    QVERIFY(firstPart >= 0);
    QVERIFY(form.indexOf("name=\"files\"; filename=\"back.jpg\"") > firstPart);

    // One unreadable file fails the whole upload before anything is sent.
    const int before = m_fake.requests().size();
    // "gone" is not created in the directory. It comes after a readable file, so the failure also
    // shows that the first one is not sent on its own. The unchanged request count proves it.
    QVERIFY_THROWS_EXCEPTION(
        HttpError, testsupport::runTaskThrowing(fileService().multiUpload({ first, dir.filePath("gone") })));
    QCOMPARE(m_fake.requests().size(), before);
}

// Each row: the route and body of one preview, the reply body, and what the
// caller gets: the bytes, "none", or the failure's text.
void TestServices::fileServicePreviews_data()
{
    // These columns differ from the other tables: the reply is the raw body and not JSON data for
    // an envelope, and the outcome may be a failure's text.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("requestBody");
    QTest::addColumn<QByteArray>("replyBody");
    QTest::addColumn<QString>("outcome");

    const QByteArray pdf = "%PDF-1.7 bytes";
    QTest::newRow("previewFile") << "previewFile" << QByteArray("GET") << "/file-service/file/preview/f%2F1"
                                 << QByteArray() << pdf << QString::fromLatin1(pdf);
    // An empty reply body is no document: the call succeeds and returns no bytes.
    QTest::newRow("previewFile empty") << "previewFile" << QByteArray("GET") << "/file-service/file/preview/f%2F1"
                                       << QByteArray() << QByteArray() << "none";
    // Same reading as previewFile, but through the converter route and with a # to encode.
    QTest::newRow("word2PdfPreview") << "word2PdfPreview" << QByteArray("GET")
                                     << "/file-service/fileConverter/word2PdfPreview/w%231" << QByteArray() << pdf
                                     << QString::fromLatin1(pdf);
    // This preview posts its ids in the body; the file id comes first there, though the call takes
    // the case id first.
    QTest::newRow("previewCaseDoc") << "previewCaseDoc" << QByteArray("POST") << "/file-service/word/preview"
                                    << QByteArray(R"({"fileId":"w1","caseId":"k1"})") << pdf
                                    << QString::fromLatin1(pdf);
    // An error envelope in place of the document must be recognised as a failure and its message
    // passed on, not returned as the file's bytes.
    QTest::newRow("error envelope fails")
        << "previewFile" << QByteArray("GET") << "/file-service/file/preview/f%2F1" << QByteArray()
        << FakeService::envelope(nullptr, 500, QStringLiteral("文件不存在"))
        << "NotExpectedException{respData: 文件不存在}";
    // An envelope with code 200 is not unwrapped: the bytes come back whole, because a document
    // may itself be JSON of that form.
    QTest::newRow("success envelope is a document")
        << "previewFile" << QByteArray("GET") << "/file-service/file/preview/f%2F1" << QByteArray()
        << QByteArray(R"({"code":200,"msg":null,"data":1})") << R"({"code":200,"msg":null,"data":1})";
}

void TestServices::fileServicePreviews()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, requestBody);
    QFETCH(QByteArray, replyBody);
    QFETCH(QString, outcome);

    m_fake.reset();
    CannedReply canned;
    // The same binary type is used for every row, so the error envelope has to be told from a
    // document by its body.
    canned.contentType = "application/octet-stream";
    canned.body = replyBody;
    m_fake.reply(method, path, canned);
    QString result;
    // Both outcomes become one text: the bytes or "none" on success, the wrapped error's text on
    // failure. The row can then compare a single column.
    try {
        std::optional<QByteArray> bytes;
        // The last branch takes whatever is not named before it, which in this table is
        // previewCaseDoc.
        if (operation == "previewFile")
            bytes = testsupport::runTaskThrowing(fileService().previewFile(QStringLiteral("f/1")));
        else if (operation == "word2PdfPreview")
            bytes = testsupport::runTaskThrowing(fileService().word2PdfPreview(QStringLiteral("w#1")));
        else
            bytes = testsupport::runTaskThrowing(
                fileService().previewCaseDoc(QStringLiteral("k1"), QStringLiteral("w1")));
        result = bytes ? QString::fromUtf8(*bytes) : QStringLiteral("none");
    } catch (const HttpError &e) {
        result = failureText(e.wrapped());
    }
    // Checked after the try, so the rows that end in a failure have their request checked as well.
    QCOMPARE(m_fake.last().method, method);
    QCOMPARE(m_fake.last().path, path);
    QCOMPARE(m_fake.last().body, requestBody);
    QCOMPARE(result, outcome);
}

// Covers a download that succeeds and one that the server refuses with a 404.
void TestServices::fileServiceDownload()
{
    QTemporaryDir dir;
    m_fake.reset();
    CannedReply file;
    file.contentType = "application/msword";
    // 70000 bytes is more than 64 KiB (65536), so the comparison below also covers content larger
    // than one block of that size.
    file.body = QByteArray(70000, 'd');
    m_fake.reply("GET", "/file-service/file/downLoad/t%231", file);
    // The target name is non-ASCII too, so the path has to reach the file system unharmed.
    const QString target = dir.filePath("模板.docx");
    testsupport::runTask(fileService().downloadFile(QStringLiteral("t#1"), target));
    // Opened through a separate QFile after the task has ended, so the check sees what is really
    // on disk.
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), file.body);

    CannedReply missing;
    // The reply is complete except for its status, which alone must turn the download into an
    // HttpError.
    missing.status = 404;
    m_fake.reply("GET", "/file-service/file/downLoad/t%3F2", missing);
    const QString failed = dir.filePath("missing.docx");
    QVERIFY_THROWS_EXCEPTION(
        HttpError, testsupport::runTaskThrowing(fileService().downloadFile(QStringLiteral("t?2"), failed)));
    // A failed download must leave no file at the target, as an empty or partial one could be
    // taken for the document.
    QVERIFY(!QFile::exists(failed));
}

// These two functions return values directly and not tasks, so the test needs neither canned
// replies nor an event loop.
void TestServices::fileServiceAddresses()
{
    // The address starts with the fake's base URL, and a space in the id becomes %20.
    QCOMPARE(fileService().previewFileUrl(QStringLiteral("f 1")),
        m_fake.baseUrl() + QStringLiteral("/file-service/file/preview/f%201"));
    const auto header = fileService().previewFileHeader();
    // Compares the whole key list, so an additional header would fail the test as well as a
    // missing one.
    QCOMPARE(header.keys(), QStringList { QStringLiteral("Authorization") });
    QCOMPARE(header.value(QStringLiteral("Authorization")), QString());
}

} // namespace tst_services

// As the class is declared in this .cpp, its moc output is included right below.
CHENGXI_TEST(tst_services::TestServices);
#include "tst_services.moc"
