/*
 * Asks for an SMS code and hands it back together with the id of the message it belongs to. One
 * button serves two actions, and m_currTime alone decides which: above zero it submits the code,
 * at zero it requests a new one. A successful send stores the id and restarts the ticker, whose
 * callback lowers m_currTime and redraws the button until it turns into the resend button.
 */
#include "ui/pages/mine/bank_card_add_verify_phone_page.h"

#include "net/api/http_error.h"
#include "net/service/user_service.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/countdown_ticker.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/sms_input_text_field.h"
#include "util/start_detached.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcVerifyPhone, "chengxi.bankcard")

BankCardAddVerifyPhonePage::BankCardAddVerifyPhonePage(QString mobile, QWidget *parent)
    : QWidget(parent)
    , m_mobile(std::move(mobile))
{
    setObjectName(QStringLiteral("BankCardAddVerifyPhonePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("添加银行卡")));
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(24, 30, 24, 24);
    bodyColumn->setSpacing(24);
    auto *title = new QLabel(QStringLiteral("请输入手机号验证码"));
    AppStyle::setTextLook(title, Qt::black, 16, true);
    bodyColumn->addWidget(title);
    m_code = new SmsInputTextField(6);
    m_code->setObjectName(QStringLiteral("smsCode"));
    // The typed code is never printed.
    bodyColumn->addWidget(m_code, 0, Qt::AlignLeft);
    MyButton::Options options;
    options.key = QStringLiteral("submit");
    options.fontSize = 15;
    options.radius = 6;
    LivePage<BankCardAddVerifyPhonePage> self(this);
    options.onTap = [self] {
        if (self)
            self->submit();
    };
    m_submit = new MyButton(options);
    bodyColumn->addWidget(m_submit);
    bodyColumn->addStretch(1);
    column->addWidget(body, 1);
    updateButton();
    // Comes last because a successful send ends in updateButton(), which needs m_submit to exist.
    startDetached(getSmsCode());
}

BankCardAddVerifyPhonePage::~BankCardAddVerifyPhonePage()
{
    // The ticker's callback holds a bare pointer to this page, so it must not fire after the page
    // has gone.
    if (m_timer)
        m_timer->cancel();
}

QString BankCardAddVerifyPhonePage::buttonText() const
{
    return isSubmitAction() ? QStringLiteral("确认提交(%1s)").arg(m_currTime) : QStringLiteral("重新获取验证码");
}

void BankCardAddVerifyPhonePage::updateButton()
{
    m_submit->setText(buttonText());
    m_submit->update();
}

QCoro::Task<bool> BankCardAddVerifyPhonePage::getSmsCode()
{
    LivePage<BankCardAddVerifyPhonePage> self(this);
    try {
        QString id = co_await userService().sendVerificationCode(m_mobile);
        if (!self)
            co_return false;
        // The id is replaced only after a successful send, so a failed resend keeps the earlier
        // one.
        m_smsCodeId = std::move(id);
        startTimeDown();
        co_return true;
    } catch (...) {
        // Only the kind of the failure: the number stays out of the log.
        qCWarning(lcVerifyPhone).noquote() << QStringLiteral("短信验证码发送失败：") + failureKind(std::current_exception());
    }
    co_return false;
}

void BankCardAddVerifyPhonePage::startTimeDown()
{
    m_currTime = kCountdownSeconds;
    // An earlier ticker is stopped before it is replaced, otherwise two callbacks could write
    // m_currTime in turn.
    if (m_timer)
        m_timer->cancel();
    m_timer = CountdownTicker::create();
    updateButton();
    m_timer->start(kCountdownSeconds, [this](int index) {
        // Index 0 gives 119 and index 119 gives 0, which is the moment the button changes from
        // "确认提交" to "重新获取验证码".
        m_currTime = kCountdownSeconds - 1 - index;
        updateButton();
    });
}

void BankCardAddVerifyPhonePage::submit()
{
    if (isSubmitAction()) {
        const QString code = m_code->text();
        // At least six characters are needed, matching the six of the input; with fewer the press
        // has no effect and the page stays open.
        if (code.size() > 5)
            MinePanels::close(this, QVariantMap { { QStringLiteral("smsCodeId"), m_smsCodeId },
                                        { QStringLiteral("smsCode"), code } });
        return;
    }
    // What was typed belongs to the previous message, so it is cleared before a new one is
    // requested. If that request fails, m_currTime stays at zero and the button still offers a
    // resend.
    m_code->field()->clear();
    startDetached(getSmsCode());
}

#include "moc_bank_card_add_verify_phone_page.cpp"
