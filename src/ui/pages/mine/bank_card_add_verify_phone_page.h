#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class CountdownTicker;
class MyButton;
class SmsInputTextField;

// Confirms a mobile number with an SMS code: sends on open, counts 120 s,
// closes with {"smsCodeId", "smsCode"} (a QVariantMap). Route "bankCardAddVerifyPhone".
class BankCardAddVerifyPhonePage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 120;

    explicit BankCardAddVerifyPhonePage(QString mobile, QWidget *parent = nullptr);
    ~BankCardAddVerifyPhonePage() override;

    SmsInputTextField *codeField() const { return m_code; }
    MyButton *submitButton() const { return m_submit; }
    int secondsLeft() const { return m_currTime; }
    QString buttonText() const;

    // Sends a code; true once sent (the countdown then starts).
    [[nodiscard]] QCoro::Task<bool> getSmsCode();
    void submit();

private:
    void startTimeDown();
    void updateButton();
    bool isSubmitAction() const { return m_currTime != 0; }

    QString m_mobile;
    SmsInputTextField *m_code;
    MyButton *m_submit;
    int m_currTime = kCountdownSeconds;
    std::unique_ptr<CountdownTicker> m_timer;
    QString m_smsCodeId;
};
