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

void toast(const std::optional<ViewStateError> &error)
{
    if (error && error->message)
        showToast(*error->message);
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

} // namespace

LoginModel::LoginModel(UserModel *userModel, QObject *parent)
    : BaseModel(parent)
    , m_userModel(userModel)
{
}

bool LoginModel::matchesImgCode(const QString &typed) const
{
    if (m_imgCode.isEmpty())
        return false;
    return typed.toUpper() == m_imgCode.toUpper();
}

QCoro::Task<bool> LoginModel::getImgCode()
{
    QPointer<LoginModel> self(this);
    std::exception_ptr failure;
    try {
        ImageCodeInfo info = co_await userService().getImageVerificationCode();
        if (!self)
            co_return false;
        const auto decoded
            = QByteArray::fromBase64Encoding(info.codeImage.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw std::runtime_error("图形验证码无法显示");
        m_imageBytes = *decoded;
        m_imgCode = info.imgCode;
        m_imgCodeId = info.id;
        notifyListeners();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    setError(failure);
    toast(viewStateError());
    co_return false;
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
    QPointer<LoginModel> self(this);
    std::exception_ptr failure;
    try {
        QString id;
        if (flag == SmsFlag::login)
            id = co_await userService().sendLoginSmsCode(mobile);
        else
            id = co_await userService().sendRegisterSmsCode(mobile);
        if (!self)
            co_return false;
        m_codeId = std::move(id);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    // setError prints the failure; the code itself never reaches the console.
    setError(failure);
    toast(viewStateError());
    co_return false;
}

QCoro::Task<bool> LoginModel::loginByCode(QString mobile, QString code, QString imgCode)
{
    QPointer<LoginModel> self(this);
    setBusy();
    std::exception_ptr failure;
    try {
        const DeviceValues device = gatherDeviceValues();
        UserInfo user = co_await userService().login(device.brand, code, m_codeId, device.deviceId,
            device.devicePlatform, imgCode, m_imgCodeId, mobile, device.model);
        if (!self)
            co_return false;
        startDetached(keepUser(m_userModel, std::move(user)));
        startDetached(keepLoginName(mobile));
        setIdle();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    failed(failure);
    co_return false;
}

QCoro::Task<bool> LoginModel::registerUser(
    QString employeeName, QString mobile, QString code, QString companyId, QString imgCode)
{
    QPointer<LoginModel> self(this);
    setBusy();
    std::exception_ptr failure;
    try {
        const DeviceValues device = gatherDeviceValues();
        UserInfo user = co_await userService().registerUser(device.brand, code, m_codeId, companyId, device.deviceId,
            device.devicePlatform, employeeName, imgCode, m_imgCodeId, mobile, device.model);
        if (!self)
            co_return false;
        startDetached(keepUser(m_userModel, std::move(user)));
        co_await keepLoginName(mobile);
        if (!self)
            co_return false;
        setIdle();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    failed(failure);
    co_return false;
}

void LoginModel::failed(std::exception_ptr error)
{
    setError(error);
    ++m_errorTimes;
    startDetached(checkErrorTimes());
}

QCoro::Task<void> LoginModel::checkErrorTimes()
{
    if (m_errorTimes < m_maxErrorTimes)
        co_return;
    QPointer<LoginModel> self(this);
    const bool fetched = co_await getImgCode();
    if (self && fetched)
        m_errorTimes = 0;
}

#include "moc_login_model.cpp"
