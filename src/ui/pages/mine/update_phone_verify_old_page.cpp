/*
 * Confirms the current phone number by SMS code before a new one may be entered. The number comes
 * from the signed-in user and fills a read-only field; sendSmsCode and submit both pass
 * checkNumber before they ask the model. An accepted code swaps this page for
 * UpdatePhoneVerifyNewPage.
 */
#include "ui/pages/mine/update_phone_verify_old_page.h"

#include "ui/pages/mine/update_phone_verify_new_page.h"
#include "ui/pages/mine/view_model/update_phone_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/router/organisation_scope.h"
#include "ui/util/page_life.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/pending_submit.h"
#include "util/start_detached.h"
#include "view_model/user_model.h"

#include <QLineEdit>
#include <QPointer>

namespace {
// Empty when there is no user model, no signed-in user or no mobile in the record.
QString signedInMobile()
{
    UserModel *users = UserModel::instance();
    return users && users->user() ? users->user()->mobile.value_or(QString()) : QString();
}
} // namespace

UpdatePhoneVerifyOldPage::UpdatePhoneVerifyOldPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new UpdatePhoneModel(this))
{
    OrganisationScope::markPersonal(this);
    setObjectName(QStringLiteral("UpdatePhoneVerifyOldPage"));
    m_form = PhoneStepForm::build(
        this, QStringLiteral("当前登录手机号"), QStringLiteral("下一步"), [this] { return sendSmsCode(); },
        [this] { startDetached(submit()); });
    m_form.phone->setText(signedInMobile());
    m_form.phone->setReadOnly(true);
}

UpdatePhoneVerifyOldPage::~UpdatePhoneVerifyOldPage()
{
    m_model->dispose();
}

bool UpdatePhoneVerifyOldPage::checkNumber() const
{
    if (!requireText(m_form.phone, QStringLiteral("请输入手机号")))
        return false;
    // The user's number is read again here, not remembered from the constructor. If the record
    // changed while the page was open, the read-only field still holds the old number and the
    // request stops with this message.
    if (m_form.phone->text() != signedInMobile()) {
        LoadingOverlay::showInfo(QStringLiteral("手机号与原手机号不一致"));
        return false;
    }
    return true;
}

QCoro::Task<bool> UpdatePhoneVerifyOldPage::sendSmsCode()
{
    if (!checkNumber())
        co_return false;
    std::optional<PendingSubmit> request = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!request)
        co_return false;
    co_return co_await m_model->sendSmsCode(m_form.phone->text());
}

QCoro::Task<void> UpdatePhoneVerifyOldPage::submit()
{
    // The pending test comes first, so a tap during a running check ends without any prompt.
    if (PendingSubmit::isPending(this) || !checkNumber()
        || !requireText(m_form.code, QStringLiteral("请输入验证码")))
        co_return;
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<UpdatePhoneVerifyOldPage> self(this);
    // Whatever the method's name suggests, true is taken here to mean that the code was accepted.
    const bool accepted = co_await m_model->invalidSmsCode(m_form.code->text());
    submit->end();
    // The wait may outlive the page, so self must be tested before this is handed on.
    if (self && accepted)
        MinePanels::replace(this, new UpdatePhoneVerifyNewPage, QStringLiteral("输入新的手机号"));
}

#include "moc_update_phone_verify_old_page.cpp"
