/*
 * Each method packs its arguments into one request to the shared API client, suspends until the
 * reply arrives, and hands back either a typed reading of the reply's data, the raw data or the
 * reply itself. Arguments travel as query pairs, path segments or a JSON body, depending on the
 * endpoint. Parameters are taken by value, so the coroutine holds its own strings while it is
 * suspended, even if the caller's are gone. The two path helpers cover the employee endpoints; the
 * rest spell out their paths.
 */
#include "net/service/user_service.h"

#include "net/api/api_client.h"
#include "net/service/service_reading.h"

#include <nlohmann/json.hpp>

using JsonFields::toJson;
using namespace ServiceReading;

namespace {

// Joins the prefix and the endpoint without escaping: "getImgCode" becomes
// "/user-service/employeeAppI/getImgCode". The endpoint must be a plain Latin-1 literal; values
// from a caller are added separately through pathSegment.
QString employeeApp(const char *endpoint)
{
    return QStringLiteral("/user-service/employeeAppI/") + QLatin1String(endpoint);
}

// Differs from employeeApp only in the prefix: "checkCode" becomes
// "/user-service/employeeI/checkCode". Choosing the wrong helper still compiles but addresses
// another path.
QString employee(const char *endpoint)
{
    return QStringLiteral("/user-service/employeeI/") + QLatin1String(endpoint);
}

} // namespace

QCoro::Task<ImageCodeInfo> UserService::getImageVerificationCode()
{
    const auto reply = co_await apiClient().post(employeeApp("getImgCode"));
    co_return object<ImageCodeInfo>(reply.data());
}

// The general form behind the login and register variants, which differ only in the flag they
// pass.
QCoro::Task<QString> UserService::sendVerificationCode(QString mobile, QString flag)
{
    HttpQuery query;
    query.append({ QStringLiteral("mobile"), mobile });
    query.append({ QStringLiteral("flag"), flag });
    const auto reply = co_await apiClient().post(employeeApp("getVCode"), query);
    const std::optional<QString> id = JsonFields::text(JsonFields::requireObject(reply.data(), "data"), "id");
    // A reply without the id counts as a failure, so the string handed back always comes from the
    // reply and is never a made-up empty one.
    if (!id)
        throw JsonReadError("data: \"id\" is missing");
    co_return *id;
}

// The flag "login" replaces the default "1". The number is moved on, so mobile must not be read
// after this call.
QCoro::Task<QString> UserService::sendLoginSmsCode(QString mobile)
{
    co_return co_await sendVerificationCode(std::move(mobile), QStringLiteral("login"));
}

QCoro::Task<QString> UserService::sendRegisterSmsCode(QString mobile)
{
    co_return co_await sendVerificationCode(std::move(mobile), QStringLiteral("register"));
}

// All nine parameters are strings in alphabetical order, so two swapped arguments still compile.
// The query below ties each one to its key by name and does not follow the parameter order.
QCoro::Task<UserInfo> UserService::login(QString brand, QString code, QString codeId, QString deviceId,
    QString devicePlatform, QString imgCode, QString imgCodeId, QString mobile, QString model)
{
    HttpQuery query;
    query.append({ QStringLiteral("mobile"), mobile });
    query.append({ QStringLiteral("codeId"), codeId });
    query.append({ QStringLiteral("code"), code });
    query.append({ QStringLiteral("imgCodeId"), imgCodeId });
    query.append({ QStringLiteral("imgCode"), imgCode });
    query.append({ QStringLiteral("brand"), brand });
    query.append({ QStringLiteral("model"), model });
    query.append({ QStringLiteral("devicePlatform"), devicePlatform });
    query.append({ QStringLiteral("deviceId"), deviceId });
    const auto reply = co_await apiClient().post(employeeApp("loginWithCode"), query);
    co_return object<UserInfo>(reply.data());
}

// Takes the parameters of login plus companyId and employeeName, which are slotted in
// alphabetically. That shifts the positions after codeId, so an argument list copied from login
// does not fit here.
QCoro::Task<UserInfo> UserService::registerUser(QString brand, QString code, QString codeId, QString companyId,
    QString deviceId, QString devicePlatform, QString employeeName, QString imgCode, QString imgCodeId, QString mobile,
    QString model)
{
    HttpQuery query;
    query.append({ QStringLiteral("employeeName"), employeeName });
    query.append({ QStringLiteral("mobile"), mobile });
    query.append({ QStringLiteral("codeId"), codeId });
    query.append({ QStringLiteral("code"), code });
    query.append({ QStringLiteral("imgCodeId"), imgCodeId });
    query.append({ QStringLiteral("imgCode"), imgCode });
    query.append({ QStringLiteral("companyId"), companyId });
    query.append({ QStringLiteral("brand"), brand });
    query.append({ QStringLiteral("model"), model });
    query.append({ QStringLiteral("devicePlatform"), devicePlatform });
    query.append({ QStringLiteral("deviceId"), deviceId });
    const auto reply = co_await apiClient().post(employeeApp("register"), query);
    co_return object<UserInfo>(reply.data());
}

// Needs no code, only the device and the number. The device id comes first in the parameters but
// second in the query.
QCoro::Task<UserInfo> UserService::autoLogin(QString deviceId, QString mobile)
{
    HttpQuery query;
    query.append({ QStringLiteral("mobile"), mobile });
    query.append({ QStringLiteral("deviceId"), deviceId });
    // The limits are in milliseconds and hold for this request alone; the other calls here pass no
    // options.
    RequestOptions options;
    options.sendTimeoutMs = 5000;
    options.receiveTimeoutMs = 5000;
    const auto reply = co_await apiClient().get(employeeApp("fastLogin"), query, options);
    co_return object<UserInfo>(reply.data());
}

QCoro::Task<QList<RecentLoginDevice>> UserService::loginDeviceList()
{
    const auto reply = co_await apiClient().get(employeeApp("getLastEmployeeLogin"));
    co_return list<RecentLoginDevice>(reply.data());
}

// The slash that parts the endpoint from the id belongs to the literal "delete/"; without it the
// two would run together.
QCoro::Task<HttpReply> UserService::removeLoginDevice(QString deviceId)
{
    co_return co_await apiClient().get(employeeApp("delete/") + pathSegment(deviceId));
}

QCoro::Task<UserInfo> UserService::getUserInfo()
{
    const auto reply = co_await apiClient().get(employee("getEmployeeInfo"));
    co_return object<UserInfo>(reply.data());
}

// Sends the whole set of profile fields on each call, so a caller changing one field must decide
// what to pass for the others.
QCoro::Task<HttpReply> UserService::updateUserInfo(std::optional<QString> description,
    std::optional<QString> employeeName, std::optional<QString> headImgUrl, std::optional<QString> orderReceivingStatus,
    std::optional<QString> practiceYear, std::optional<QList<AddressIds>> serviceAreaList,
    std::optional<QString> serviceAreas, std::optional<QString> serviceAreasName)
{
    // Keeps "no list" apart from "empty list": none stays null, an empty list becomes [], and two
    // areas become an array of two elements.
    Json areas = nullptr;
    if (serviceAreaList) {
        areas = Json::array();
        // as_const keeps the range loop from detaching the list, which would copy its elements for
        // nothing.
        for (const AddressIds &ids : std::as_const(*serviceAreaList))
            areas.push_back(ids.toJson());
    }
    // All eight keys are written whether or not a value was given; a none value does not drop its
    // key.
    Json body = Json::object();
    body["employeeName"] = toJson(employeeName);
    body["headImgUrl"] = toJson(headImgUrl);
    body["description"] = toJson(description);
    body["orderReceivingStatus"] = toJson(orderReceivingStatus);
    body["practiceYear"] = toJson(practiceYear);
    body["serviceAreas"] = toJson(serviceAreas);
    body["serviceAreasName"] = toJson(serviceAreasName);
    body["serviceAreaList"] = std::move(areas);
    co_return co_await apiClient().postJson(employee("updateEmployeeInfo"), std::move(body));
}

// The flag is part of the path, not of the query. The data is returned uninterpreted, so the
// caller has to check its JSON type.
QCoro::Task<Json> UserService::pushFlag(QString flag)
{
    const auto reply = co_await apiClient().get(employee("updatePushFlag/") + pathSegment(flag));
    co_return reply.data();
}

// The code comes before its id in the parameters; both are strings, so a swap goes unnoticed by
// the compiler.
QCoro::Task<HttpReply> UserService::checkSmsCode(QString msgCode, QString msgId)
{
    Json body = Json::object();
    body["msgId"] = toJson(msgId);
    body["msgCode"] = toJson(msgCode);
    co_return co_await apiClient().postJson(employee("checkCode"), std::move(body));
}

// Sends the same code and id pair as checkSmsCode, together with the number, to a different
// endpoint.
QCoro::Task<HttpReply> UserService::updatePhoneCode(QString mobile, QString msgCode, QString msgId)
{
    Json body = Json::object();
    body["mobile"] = toJson(mobile);
    body["msgId"] = toJson(msgId);
    body["msgCode"] = toJson(msgCode);
    co_return co_await apiClient().postJson(employee("updateMobile"), std::move(body));
}

QCoro::Task<Json> UserService::judgeRealNameAuthentication()
{
    const auto reply = co_await apiClient().post(employee("judgeRealNameAuthentication"));
    co_return reply.data();
}

QCoro::Task<CertificationInfo> UserService::getCertification()
{
    const auto reply = co_await apiClient().get(QStringLiteral("/user-service/certification/getByEmployee"));
    co_return object<CertificationInfo>(reply.data());
}

// Eight optional strings in alphabetical order, easy to mix up: the "After" image comes before the
// "Front" one here, while the body names them the other way round. The body keys decide what is
// sent as what.
QCoro::Task<CertificationInfo> UserService::addCertification(std::optional<QString> authorName,
    std::optional<QString> authorTime, std::optional<QString> cardImageAfterUrl,
    std::optional<QString> cardImageFrontUrl, std::optional<QString> certificateId,
    std::optional<QString> certificationImageUrl, std::optional<QString> lawyerCoName, std::optional<QString> type)
{
    Json body = Json::object();
    body["lawyerCoName"] = toJson(lawyerCoName);
    body["type"] = toJson(type);
    body["certificateId"] = toJson(certificateId);
    body["authorName"] = toJson(authorName);
    body["authorTime"] = toJson(authorTime);
    body["cardImageFrontUrl"] = toJson(cardImageFrontUrl);
    body["cardImageAfterUrl"] = toJson(cardImageAfterUrl);
    body["certificationImageUrl"] = toJson(certificationImageUrl);
    const auto reply = co_await apiClient().postJson(
        QStringLiteral("/user-service/certification/addCertification"), std::move(body));
    co_return object<CertificationInfo>(reply.data());
}

QCoro::Task<BusinessLicenseInfo> UserService::businessLicenseRecognition(QString fileId)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/user-service/companyI/getBusinessLicenseInfoById/") + pathSegment(fileId));
    co_return object<BusinessLicenseInfo>(reply.data());
}

// The file id and the side are passed through pathSegment one by one, and the slash between them
// is added afterwards, so it stays a separator.
QCoro::Task<IDCardInfo> UserService::iDCardRecognition(QString fileId, QString side)
{
    const auto reply = co_await apiClient().get(
        QStringLiteral("/user-service/companyI/getIdCardInfoById/") + pathSegment(fileId) + u'/' + pathSegment(side));
    co_return object<IDCardInfo>(reply.data());
}

QCoro::Task<QList<HelpItemInfo>> UserService::helpList()
{
    const auto reply = co_await apiClient().get(QStringLiteral("/user-service/help/getAllHelp"));
    co_return list<HelpItemInfo>(reply.data());
}

// Waits for the reply although its content is not used: a failed request still throws into the
// awaiting caller, while a normal return means that the request went through.
QCoro::Task<void> UserService::feedback(QString advice)
{
    Json body = Json::object();
    body["advice"] = toJson(advice);
    const auto reply = co_await apiClient().postJson(QStringLiteral("/user-service/suggestion/save"), std::move(body));
    Q_UNUSED(reply)
}

// The instance is built on the first call and shared from then on; C++ guarantees that this
// initialisation runs once even with several threads.
UserService &userService()
{
    static UserService instance;
    return instance;
}
