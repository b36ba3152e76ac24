/*
 * Fetches image codes, requests SMS codes, and signs in or registers a user. The ids that come
 * back with the two codes are kept and sent along with the later sign-in or registration, so the
 * code requests come first. Both of those operations set the busy state, run through signIn(),
 * which hands on the user and the login name for storing, and end in signedIn(), which goes idle
 * or counts the failure. Enough failures fetch a new image code.
 */
#include "ui/pages/login/view_model/login_model.h"

#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "model/entity/image_code_info.h"
#include "model/entity/user_info.h"
#include "net/api/http_error.h"
#include "net/service/user_service.h"
#include "util/start_detached.h"
#include "util/sys/platform_utils.h"
#include "view_model/base/toast_sink.h"
#include "view_model/user_model.h"

#include <QDebug>

#include <stdexcept>

namespace {

const QString kLoginName = QStringLiteral("kLoginName");

struct ImageCode
{
    QByteArray bytes;
    QString imgCode;
    QString id;
};

// A new image code, decoded: an image that cannot be shown fails as the
// request would.
QCoro::Task<ImageCode> fetchImageCode()
{
    ImageCodeInfo info = co_await userService().getImageVerificationCode();
    const auto decoded
        = QByteArray::fromBase64Encoding(info.codeImage.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not valid Base64 stops the decoding and throws here, so no partly decoded image
    // is passed on.
    if (!decoded)
        throw std::runtime_error("图形验证码无法显示");
    co_return ImageCode { *decoded, info.imgCode, info.id };
}

struct DeviceValues
{
    QString deviceId;
    QString devicePlatform;
    QString brand;
    QString model;
};

DeviceValues gatherDeviceValues()
{
    DeviceValues values;
    values.deviceId = SpHelper::getDeviceId();
    values.devicePlatform = PlatformUtils::getDevicePlatform();
    values.brand = PlatformUtils::getDeviceName();
    values.model = PlatformUtils::getDeviceMode();
    return values;
}

// Started without waiting: the stored user is what the rest of the app reads.
QCoro::Task<void> keepUser(QPointer<UserModel> userModel, UserInfo user)
{
    if (!userModel)
        co_return;
    // A failed save is printed and goes no further; this task runs detached, with no caller
    // waiting for the exception.
    try {
        co_await userModel->saveUser(std::move(user));
    } catch (...) {
        printErrorStack(failureText(std::current_exception()));
    }
}

QCoro::Task<void> keepLoginName(QString mobile)
{
    const bool stored = co_await StorageManager::putString(kLoginName, mobile);
    if (!stored)
        qDebug().noquote() << QStringLiteral("kLoginName was not stored");
}

// Signs in (or registers) through request and, while model is there, keeps
// the user and the name typed.
QCoro::Task<void> signIn(QPointer<QObject> model, QPointer<UserModel> userModel, QCoro::Task<UserInfo> request,
    QString mobile, bool waitForName)
{
    UserInfo user = co_await std::move(request);
    // With the model gone, the answer is dropped and neither the user nor the name is stored.
    if (!model)
        co_return;
    startDetached(keepUser(userModel, std::move(user)));
    // Registration waits for the name to be written, sign-in does not.
    if (waitForName)
        co_await keepLoginName(mobile);
    else
        startDetached(keepLoginName(mobile));
}

} // namespace

LoginModel::LoginModel(UserModel *userModel, QObject *parent)
    : BaseModel(parent)
    , m_userModel(userModel)
{
}

bool LoginModel::matchesImgCode(const QString &typed) const
{
    // Before the first image code arrives the stored answer is empty, and without this check an
    // empty input would match it.
    if (m_imgCode.isEmpty())
        return false;
    return typed.toUpper() == m_imgCode.toUpper();
}

QCoro::Task<bool> LoginModel::getImgCode()
{
    QCoro::Task<ImageCode> fetch = fetchImageCode();
    std::optional<ImageCode> code = co_await submitRequest(std::move(fetch), FailureToast::message);
    // Image, answer and id are replaced together or not at all, so the picture on show keeps
    // matching the answer that is checked against it.
    if (!code)
        co_return false;
    m_imageBytes = std::move(code->bytes);
    m_imgCode = std::move(code->imgCode);
    m_imgCodeId = std::move(code->id);
    notifyListeners();
    co_return true;
}

QCoro::Task<bool> LoginModel::sendLoginSmsCode(QString mobile)
{
    return sendSmsCode(std::move(mobile), SmsFlag::login);
}

QCoro::Task<bool> LoginModel::sendRegisterSmsCode(QString mobile)
{
    return sendSmsCode(std::move(mobile), SmsFlag::registration);
}

QCoro::Task<bool> LoginModel::sendSmsCode(QString mobile, SmsFlag flag)
{
    QCoro::Task<QString> request
        = flag == SmsFlag::login ? userService().sendLoginSmsCode(mobile) : userService().sendRegisterSmsCode(mobile);
    // The failure is printed; the code itself never reaches the console.
    std::optional<QString> id = co_await submitRequest(std::move(request), FailureToast::message);
    if (!id)
        co_return false;
    m_codeId = std::move(*id);
    co_return true;
}

QCoro::Task<bool> LoginModel::loginByCode(QString mobile, QString code, QString imgCode)
{
    setBusy();
    const DeviceValues device = gatherDeviceValues();
    // All nine arguments are strings passed by position, so the compiler does not notice a swapped
    // pair. m_codeId and m_imgCodeId are empty until their codes have been requested.
    QCoro::Task<UserInfo> login = userService().login(device.brand, code, m_codeId, device.deviceId,
        device.devicePlatform, imgCode, m_imgCodeId, mobile, device.model);
    QCoro::Task<void> request = signIn(this, m_userModel, std::move(login), mobile, false);
    co_return co_await signedIn(std::move(request));
}

QCoro::Task<bool> LoginModel::registerUser(
    QString employeeName, QString mobile, QString code, QString companyId, QString imgCode)
{
    setBusy();
    const DeviceValues device = gatherDeviceValues();
    // The argument order differs from login(): the company id follows the SMS code id, and the
    // employee name follows the platform.
    QCoro::Task<UserInfo> registration = userService().registerUser(device.brand, code, m_codeId, companyId,
        device.deviceId, device.devicePlatform, employeeName, imgCode, m_imgCodeId, mobile, device.model);
    QCoro::Task<void> request = signIn(this, m_userModel, std::move(registration), mobile, true);
    co_return co_await signedIn(std::move(request));
}

QCoro::Task<bool> LoginModel::signedIn(QCoro::Task<void> request)
{
    QPointer<LoginModel> self(this);
    const bool done = co_await submitRequest(std::move(request));
    // The model may be destroyed during the wait, so no member is touched before this test.
    if (!self)
        co_return false;
    if (done) {
        setIdle();
        co_return true;
    }
    // The error record is set; every third failure brings a new image code.
    ++m_errorTimes;
    startDetached(checkErrorTimes());
    co_return false;
}

QCoro::Task<void> LoginModel::checkErrorTimes()
{
    // With a limit of 3, failures one and two return here and the third fetches. The count goes
    // back to 0 only if that fetch succeeds; otherwise the next failure raises it to 4 and tries
    // again.
    if (m_errorTimes < m_maxErrorTimes)
        co_return;
    QPointer<LoginModel> self(this);
    const bool fetched = co_await getImgCode();
    if (self && fetched)
        m_errorTimes = 0;
}

#include "moc_login_model.cpp"
