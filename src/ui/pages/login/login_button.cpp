/*
 * Runs a sign-in from the tap to the change of route. A tap starts login() detached, which checks
 * the inputs, awaits the model and then reports the outcome. The spinner is not set there:
 * updateFromModel() has to be called when the model changes, and it derives the look from the busy
 * state.
 */
#include "ui/pages/login/login_button.h"

#include "ui/access/keyboard_util.h"
#include "ui/pages/login/sign_in_checks.h"
#include "ui/pages/login/view_model/login_model.h"
#include "ui/router/navigator.h"
#include "ui/widgets/button_progress_indicator.h"
#include "ui/widgets/loading_overlay.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QLineEdit>

namespace {

MyButton::Options loginOptions()
{
    MyButton::Options o;
    o.key = QStringLiteral("login");
    o.text = QStringLiteral("登录");
    o.fontSize = 13;
    o.height = 45;
    o.radius = 22;
    o.backgroundColor = QColor::fromRgba(0xFF62B9F6);
    o.disabledBackgroundColor = QColor::fromRgba(0xFF62B9F6);
    o.textColor = QColor(Qt::white);
    return o;
}

} // namespace

LoginButton::LoginButton(LoginModel *model, QLineEdit *phone, QLineEdit *imageCode, QLineEdit *smsCode, QWidget *parent)
    : MyButton(loginOptions(), parent)
    , m_model(model)
    , m_phone(phone)
    , m_imageCode(imageCode)
    , m_smsCode(smsCode)
{
    setOnTap([this] { startDetached(login()); });
}

void LoginButton::updateFromModel()
{
    const bool busy = m_model && m_model->isBusy();
    // Notices that leave the busy state as it was stop here, so a running spinner is not replaced
    // by a new one.
    if (busy == m_busyShown)
        return;
    m_busyShown = busy;
    setChild(busy ? new ButtonProgressIndicator() : nullptr);
    setAccessibleName(busy ? QStringLiteral("登录中") : QString());
}

QCoro::Task<void> LoginButton::login()
{
    // The guarded pointers turn null once their objects are destroyed, so they are tested before
    // use.
    if (!m_model || m_model->isBusy() || !m_phone || !m_imageCode || !m_smsCode)
        co_return;
    KeyboardUtil::closeKeyboard(this);
    const QList<SignInCheck> checks = {
        { m_phone->text(), QStringLiteral("请输入手机号！") },
        { m_imageCode->text(), QStringLiteral("请输入图形验证码！") },
        { m_smsCode->text(), QStringLiteral("请输入手机验证码！") },
    };
    if (const auto message = firstEmpty(checks)) {
        LoadingOverlay::showInfo(*message);
        co_return;
    }
    // The button may be destroyed during the wait. This copy lives in the coroutine, so it can be
    // tested afterwards without touching a member.
    QPointer<LoginModel> model = m_model;
    // The page goes away on success; only the navigator is used afterwards.
    QPointer<Navigator> navigator = Navigator::of(this);
    const bool ok = co_await model->loginByCode(m_phone->text(), m_smsCode->text(), m_imageCode->text());
    if (!model)
        co_return;
    if (!ok) {
        model->showErrorMessage();
        co_return;
    }
    LoadingOverlay::showSuccess(QStringLiteral("登录成功"));
    CompanySelectModel::startPreLoad();
    // Without a navigator the sign-in still counts; just the change of route is left out.
    if (navigator)
        startDetached(navigator->pushNamedAndRemoveUntil(QStringLiteral("/")));
}

#include "moc_login_button.cpp"
