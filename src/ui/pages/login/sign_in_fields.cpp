/*
 * Builds the option sets for the phone, image code and SMS code inputs, and holds the gate in
 * front of an SMS request. The builders return fresh values that the caller may still alter. The
 * gate checks the phone, then the image code, and then sends through the model's sign-in or
 * registration call according to the purpose.
 */
#include "ui/pages/login/sign_in_fields.h"

#include "ui/pages/login/view_model/login_model.h"
#include "ui/widgets/my_toast.h"

namespace SignInFields {

MyTextField::Options phone()
{
    MyTextField::Options phone;
    phone.key = QStringLiteral("phone");
    phone.keyboardType = Qt::ImhDialableCharactersOnly;
    phone.hintText = QStringLiteral("请输入手机号");
    phone.maxLength = 11;
    phone.digitsOnly = true;
    return phone;
}

MyTextField::Options imageCode(LoginModel *model)
{
    MyTextField::Options image;
    image.key = QStringLiteral("imageCode");
    image.keyboardType = Qt::ImhEmailCharactersOnly;
    image.hintText = QStringLiteral("请输入图形验证码");
    image.maxLength = 4;
    // The lambda keeps the raw pointer, so the model must be non-null and outlive the field.
    image.onGetImgCode = [model] { return model->getImgCode(); };
    return image;
}

MyTextField::Options smsCode(MyTextField::AsyncAction onGetVCode)
{
    MyTextField::Options sms;
    sms.key = QStringLiteral("smsCode");
    sms.keyboardType = Qt::ImhDigitsOnly;
    sms.hintText = QStringLiteral("请输入手机验证码");
    sms.maxLength = 6;
    sms.digitsOnly = true;
    sms.oneTimeCode = true;
    sms.onGetVCode = std::move(onGetVCode);
    return sms;
}

QCoro::Task<bool> requestSmsCode(QPointer<LoginModel> model, QString phone, QString imageCode, SmsPurpose purpose)
{
    if (!model)
        co_return false;
    if (phone.trimmed().isEmpty()) {
        MyToast::show(QStringLiteral("请输入手机号！"));
        co_return false;
    }
    if (!model->matchesImgCode(imageCode)) {
        MyToast::show(QStringLiteral("请输入正确的图形验证码！"));
        co_return false;
    }
    const bool sent = purpose == SmsPurpose::login ? co_await model->sendLoginSmsCode(phone)
                                                   : co_await model->sendRegisterSmsCode(phone);
    // The model is tested again because it may be destroyed while the request is awaited; a code
    // that was sent then still answers false.
    co_return sent &&model;
}

} // namespace SignInFields
