#include "ui/pages/mine/view_model/update_phone_model.h"

#include "net/service/user_service.h"
#include "ui/pages/mine/view_model/report_failure.h"
#include "view_model/base/toast_sink.h"

#include <QPointer>

UpdatePhoneModel::UpdatePhoneModel(QObject *parent)
    : BaseModel(parent)
{
}

bool UpdatePhoneModel::hasCode() const
{
    if (m_msgId)
        return true;
    showToast(QStringLiteral("验证码错误"));
    return false;
}

QCoro::Task<bool> UpdatePhoneModel::sendSmsCode(QString mobile)
{
    QPointer<UpdatePhoneModel> self(this);
    // No code can be checked against the old id while a new one is requested.
    m_msgId.reset();
    try {
        const QString id = co_await userService().sendVerificationCode(std::move(mobile));
        if (!self)
            co_return false;
        m_msgId = id;
        notifyListeners();
        co_return true;
    } catch (...) {
        if (self)
            reportFailure(*this, std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> UpdatePhoneModel::invalidSmsCode(QString code)
{
    if (!hasCode())
        co_return false;
    QPointer<UpdatePhoneModel> self(this);
    try {
        co_await userService().checkSmsCode(std::move(code), *m_msgId);
        co_return true;
    } catch (...) {
        if (self)
            reportFailure(*this, std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> UpdatePhoneModel::updatePhone(QString mobile, QString code)
{
    if (!hasCode())
        co_return false;
    QPointer<UpdatePhoneModel> self(this);
    try {
        co_await userService().updatePhoneCode(std::move(mobile), std::move(code), *m_msgId);
        if (BusySink *busy = busySink())
            busy->showSuccess(QStringLiteral("手机号修改成功"));
        co_return true;
    } catch (...) {
        if (self)
            reportFailure(*this, std::current_exception());
    }
    co_return false;
}

#include "moc_update_phone_model.cpp"
