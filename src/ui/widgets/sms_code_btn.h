#pragma once

#include "ui/widgets/my_button.h"

#include <QCoro/QCoroTask>

#include <functional>

class QTimer;

// "获取验证码" with its countdown: a tap asks the request to send a code;
// when it answers true the button stays disabled for `seconds` ticks, reading
// "获取验证码（n s）", and is enabled again at 0.
class SmsCodeBtn final : public MyButton
{
    Q_OBJECT
public:
    using Request = std::function<QCoro::Task<bool>()>;

    SmsCodeBtn(Request request, bool startAtOnce = false, int seconds = 60, QWidget *parent = nullptr);

    // One second unless a test says otherwise.
    void setTickInterval(int ms);
    int secondsLeft() const { return m_secondsLeft; }
    void startCountdown();

signals:
    void secondsLeftChanged(int secondsLeft);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> sendRequest();
    void tick();
    void refresh();

    Request m_request;
    bool m_startAtOnce;
    bool m_shown = false;
    int m_seconds;
    int m_secondsLeft = 0;
    QTimer *m_timer;
};
