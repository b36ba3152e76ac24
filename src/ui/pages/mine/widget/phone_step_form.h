#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class MyButton;
class QLineEdit;
class QWidget;
class SmsCodeBtn;

// The shape of both phone number change steps on a light grey page: a card
// with the number row and the code row (with the SMS code button), and a
// full-width button fixed at the bottom.
struct PhoneStepForm
{
    QLineEdit *phone = nullptr;
    QLineEdit *code = nullptr;
    SmsCodeBtn *sms = nullptr;
    MyButton *submit = nullptr;

    static PhoneStepForm build(QWidget *page, const QString &phoneTitle, const QString &buttonText,
        std::function<QCoro::Task<bool>()> sendSmsCode, std::function<void()> onSubmit);
};

// Returns whether the field holds text, else shows the message and false.
bool requireText(const QLineEdit *field, const QString &message);
