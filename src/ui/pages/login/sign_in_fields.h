#pragma once

#include "ui/pages/login/my_text_field.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

class LoginModel;

// The inputs that the sign-in and registration forms share, and the checks
// before an SMS code request.
namespace SignInFields {

MyTextField::Options phone();
MyTextField::Options imageCode(LoginModel *model);
MyTextField::Options smsCode(MyTextField::AsyncAction onGetVCode);

enum class SmsPurpose { login, registration };

// A phone number and the image code on show must be typed before the SMS
// code is requested; otherwise a toast says which, and nothing is sent.
[[nodiscard]] QCoro::Task<bool> requestSmsCode(
    QPointer<LoginModel> model, QString phone, QString imageCode, SmsPurpose purpose);

} // namespace SignInFields
