/*
 * Ties the phone change to the id of the last SMS request: sendSmsCode obtains it, and both the
 * check and the final update need it. A check leaves the id in place, so updatePhone can use the
 * same one afterwards.
 */
#include "ui/pages/mine/view_model/update_phone_model.h"

#include "net/api/http_reply.h"
#include "net/service/user_service.h"
#include "view_model/base/toast_sink.h"

#include <QPointer>

UpdatePhoneModel::UpdatePhoneModel(QObject *parent)
    : BaseModel(parent)
{
}

// Shows the toast itself, so callers just return false. It must pass before m_msgId is
// dereferenced.
bool UpdatePhoneModel::hasCode() const
{
    if (m_msgId)
        return true;
    showToast(QStringLiteral("验证码错误"));
    return false;
}

QCoro::Task<bool> UpdatePhoneModel::sendSmsCode(QString mobile)
{
    // No code can be checked against the old id while a new one is requested.
    m_msgId.reset();
    QCoro::Task<QString> request = userService().sendVerificationCode(std::move(mobile));
    std::optional<QString> id = co_await submitRequest(std::move(request), FailureToast::message);
    // After a failed request the id stays empty, and later checks stop in hasCode.
    if (!id)
        co_return false;
    m_msgId = std::move(*id);
    notifyListeners();
    co_return true;
}

// True means that the service accepted the code.
QCoro::Task<bool> UpdatePhoneModel::invalidSmsCode(QString code)
{
    if (!hasCode())
        co_return false;
    QCoro::Task<HttpReply> request = userService().checkSmsCode(std::move(code), *m_msgId);
    const std::optional<HttpReply> checked = co_await submitRequest(std::move(request), FailureToast::message);
    co_return checked.has_value();
}

QCoro::Task<bool> UpdatePhoneModel::updatePhone(QString mobile, QString code)
{
    if (!hasCode())
        co_return false;
    QCoro::Task<HttpReply> request = userService().updatePhoneCode(std::move(mobile), std::move(code), *m_msgId);
    const std::optional<HttpReply> updated = co_await submitRequest(std::move(request), FailureToast::message);
    if (!updated)
        co_return false;
    // Without a busy sink the success message is left out, but the answer is still true.
    if (BusySink *busy = busySink())
        busy->showSuccess(QStringLiteral("手机号修改成功"));
    co_return true;
}

#include "moc_update_phone_model.cpp"
