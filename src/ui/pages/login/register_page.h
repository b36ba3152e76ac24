#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class LoginModel;
class MyButton;
class MyTextField;
class QAbstractButton;
class SignInLayout;

// Registration: name, phone, image code, SMS code and an optional
// organisation id, with the agreement to accept; on success the new user is
// signed in and the whole route stack is replaced by "/".
class RegisterPage final : public QWidget
{
    Q_OBJECT
public:
    explicit RegisterPage(QWidget *parent = nullptr);
    ~RegisterPage() override;

    LoginModel *model() const { return m_model; }
    MyTextField *nameField() const { return m_name; }
    MyTextField *phoneField() const { return m_phone; }
    MyTextField *imageCodeField() const { return m_imageCode; }
    MyTextField *smsCodeField() const { return m_smsCode; }
    MyTextField *organIdField() const { return m_organId; }
    MyButton *registerButton() const { return m_registerButton; }
    QAbstractButton *agreeRadio() const { return m_agreeRadio; }
    SignInLayout *signInLayout() const { return m_layout; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildAgreement(QWidget *parent);
    void updateFromModel();
    [[nodiscard]] QCoro::Task<bool> getVCode();
    [[nodiscard]] QCoro::Task<void> doRegister();

    LoginModel *m_model;
    MyTextField *m_name = nullptr;
    MyTextField *m_phone = nullptr;
    MyTextField *m_imageCode = nullptr;
    MyTextField *m_smsCode = nullptr;
    MyTextField *m_organId = nullptr;
    MyButton *m_registerButton = nullptr;
    QAbstractButton *m_agreeRadio = nullptr;
    SignInLayout *m_layout = nullptr;
    bool m_ready = false;
    bool m_busyShown = false;
};
