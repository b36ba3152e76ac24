/*
 * Takes a new phone number and its SMS code and changes the login number. The form's two callbacks
 * lead to sendSmsCode and submit, which check their fields, then hold a PendingSubmit on this
 * widget while the model's request runs. A successful change shows a message and commits the
 * Logout event.
 */
#include "ui/pages/mine/update_phone_verify_new_page.h"

#include "ui/pages/mine/view_model/update_phone_model.h"
#include "ui/util/page_life.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/pending_submit.h"
#include "util/event_bus.h"
#include "util/start_detached.h"

#include <QLineEdit>
#include <QPointer>

UpdatePhoneVerifyNewPage::UpdatePhoneVerifyNewPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new UpdatePhoneModel(this))
{
    setObjectName(QStringLiteral("UpdatePhoneVerifyNewPage"));
    // The send callback hands its task back to the form; the confirm callback returns nothing, so
    // submit runs detached.
    m_form = PhoneStepForm::build(
        this, QStringLiteral("输入新的登录手机号"), QStringLiteral("确定"), [this] { return sendSmsCode(); },
        [this] { startDetached(submit()); });
}

UpdatePhoneVerifyNewPage::~UpdatePhoneVerifyNewPage()
{
    // QWidget's destructor deletes child objects later, so m_model is still valid here.
    m_model->dispose();
}

QCoro::Task<bool> UpdatePhoneVerifyNewPage::sendSmsCode()
{
    if (!requireText(m_form.phone, QStringLiteral("请输入手机号")))
        co_return false;
    std::optional<PendingSubmit> request = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!request)
        co_return false;
    co_return co_await m_model->sendSmsCode(m_form.phone->text());
}

QCoro::Task<void> UpdatePhoneVerifyNewPage::submit()
{
    if (PendingSubmit::isPending(this) || !requireText(m_form.phone, QStringLiteral("请输入手机号"))
        || !requireText(m_form.code, QStringLiteral("请输入验证码")))
        co_return;
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<UpdatePhoneVerifyNewPage> self(this);
    const bool changed = co_await m_model->updatePhone(m_form.phone->text(), m_form.code->text());
    // The guard lives in the coroutine frame, not in the page, so it can be ended before self is
    // tested.
    submit->end();
    if (!self || !changed)
        co_return;
    LoadingOverlay::showSuccess(QStringLiteral("修改成功，请重新登录"));
    // The root page replaces the whole stack, this panel included.
    EventBus::instance().commit(QStringLiteral("Logout"));
}

#include "moc_update_phone_verify_new_page.cpp"
