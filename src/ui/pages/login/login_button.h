#pragma once

#include "ui/widgets/my_button.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class LoginModel;
class QLineEdit;

// The sign-in button: checks the three inputs, signs in, and on success
// preloads the organisations and replaces the whole route stack by "/".
// While the model is busy it shows a spinner and ignores taps.
class LoginButton final : public MyButton
{
    Q_OBJECT
public:
    LoginButton(
        LoginModel *model, QLineEdit *phone, QLineEdit *imageCode, QLineEdit *smsCode, QWidget *parent = nullptr);

    // Follows the model's busy state.
    void updateFromModel();

private:
    [[nodiscard]] QCoro::Task<void> login();

    QPointer<LoginModel> m_model;
    QPointer<QLineEdit> m_phone;
    QPointer<QLineEdit> m_imageCode;
    QPointer<QLineEdit> m_smsCode;
    bool m_busyShown = false;
};
