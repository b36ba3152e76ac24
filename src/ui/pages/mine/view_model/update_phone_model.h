#pragma once

#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// One step of the phone number change: the SMS code this instance asked for
// and the checks against it. Codes are never logged. No operation fails
// its caller; failures are toasted.
class UpdatePhoneModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdatePhoneModel)
public:
    explicit UpdatePhoneModel(QObject *parent = nullptr);

    const std::optional<QString> &msgId() const { return m_msgId; }

    [[nodiscard]] QCoro::Task<bool> sendSmsCode(QString mobile);
    // "验证码错误" without a request when this instance asked for no code.
    [[nodiscard]] QCoro::Task<bool> invalidSmsCode(QString code);
    [[nodiscard]] QCoro::Task<bool> updatePhone(QString mobile, QString code);

private:
    bool hasCode() const;

    std::optional<QString> m_msgId;
};
