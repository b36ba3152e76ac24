#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class LoginButton;
class LoginModel;
class MyButton;
class MyTextField;
class SignInLayout;

// The sign-in page: phone, image code and SMS code, the sign-in button and
// the way to registration, in one or two columns by the window's shape.
class LoginPage final : public QWidget
{
    Q_OBJECT
public:
    explicit LoginPage(QWidget *parent = nullptr);
    ~LoginPage() override;

    LoginModel *model() const { return m_model; }
    MyTextField *phoneField() const { return m_phone; }
    MyTextField *imageCodeField() const { return m_imageCode; }
    MyTextField *smsCodeField() const { return m_smsCode; }
    LoginButton *loginButton() const { return m_loginButton; }
    MyButton *registerButton() const { return m_registerButton; }
    SignInLayout *signInLayout() const { return m_layout; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildForm();
    void onModelReady();
    void updateFromModel();
    [[nodiscard]] QCoro::Task<bool> getVCode();

    LoginModel *m_model;
    MyTextField *m_phone = nullptr;
    MyTextField *m_imageCode = nullptr;
    MyTextField *m_smsCode = nullptr;
    LoginButton *m_loginButton = nullptr;
    MyButton *m_registerButton = nullptr;
    SignInLayout *m_layout = nullptr;
    bool m_ready = false;
};
