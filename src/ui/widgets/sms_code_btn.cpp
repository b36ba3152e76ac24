/*
 * Sends a request on a tap and then counts down before the next one. The seconds left decide both
 * the text and whether the button is enabled: a true answer sets them to the full count, each
 * timer tick takes one off, and refresh() shows and signals the value. Zero means ready to send.
 */
#include "ui/widgets/sms_code_btn.h"

#include <QPointer>
#include <QTimer>

namespace {
MyButton::Options smsOptions()
{
    MyButton::Options o;
    o.key = QStringLiteral("getVerificationCode");
    o.text = QStringLiteral("获取验证码");
    o.fontSize = 12;
    o.textColor = QColor(Qt::white);
    o.disabledTextColor = QColor(Qt::white);
    o.backgroundColor = QColor::fromRgba(0xFF62B9F6);
    o.disabledBackgroundColor = QColor::fromRgba(0xFF999999);
    o.width = 86;
    o.height = 32;
    o.padding = QMargins(12, 0, 12, 0);
    o.radius = 20;
    o.borderSide = QPen(Qt::transparent, 0.8);
    return o;
}
} // namespace

SmsCodeBtn::SmsCodeBtn(Request request, bool startAtOnce, int seconds, QWidget *parent)
    : MyButton(smsOptions(), parent)
    , m_request(std::move(request))
    , m_startAtOnce(startAtOnce)
    , m_seconds(seconds)
    , m_timer(new QTimer(this))
{
    setFixedSize(86, 32);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &SmsCodeBtn::tick);
    setOnTap([this] { sendRequest(); });
    refresh();
}

void SmsCodeBtn::setTickInterval(int ms)
{
    m_timer->setInterval(ms);
}

void SmsCodeBtn::showEvent(QShowEvent *event)
{
    MyButton::showEvent(event);
    // Only the first show starts the countdown, so hiding and showing the button again does not
    // restart it.
    if (!m_shown && m_startAtOnce)
        startCountdown();
    m_shown = true;
}

QCoro::Task<void> SmsCodeBtn::sendRequest()
{
    if (m_secondsLeft != 0 || !m_request)
        co_return;
    // The button may be deleted while the request runs, so after the wait it is reached only
    // through this pointer.
    QPointer self(this);
    bool sent = false;
    try {
        sent = co_await m_request();
    } catch (...) {
        co_return; // a failed request leaves the button as it was
    }
    if (self && sent)
        self->startCountdown();
}

void SmsCodeBtn::startCountdown()
{
    // A call during a countdown begins it anew from the full count.
    m_secondsLeft = m_seconds;
    m_timer->start();
    refresh();
}

void SmsCodeBtn::tick()
{
    // With 2 seconds, the first two ticks show 1 and then 0, which enables the button; the third
    // only stops the timer.
    if (m_secondsLeft == 0) {
        m_timer->stop();
        return;
    }
    --m_secondsLeft;
    refresh();
}

void SmsCodeBtn::refresh()
{
    setText(
        m_secondsLeft == 0 ? QStringLiteral("获取验证码") : QStringLiteral("获取验证码（%1 s）").arg(m_secondsLeft));
    setEnabled(m_secondsLeft == 0);
    update();
    emit secondsLeftChanged(m_secondsLeft);
}

#include "moc_sms_code_btn.cpp"
