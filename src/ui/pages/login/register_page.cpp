/*
 * Builds the registration form and carries a registration through to the home route. The page owns
 * its LoginModel: requests go to it from the page and its fields, and its changed signal brings
 * the picture and the busy state back through updateFromModel(). doRegister() passes its checks in
 * order, first the busy state, then the required inputs, then the agreement, and sends nothing
 * until they hold. The organisation ID is optional and can be filled in by the field's own search
 * link.
 */
#include "ui/pages/login/register_page.h"

#include "config/build_config.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/keyboard_util.h"
#include "ui/pages/login/my_text_field.h"
#include "ui/pages/login/sign_in_checks.h"
#include "ui/pages/login/sign_in_fields.h"
#include "ui/pages/login/sign_in_layout.h"
#include "ui/pages/login/view_model/login_model.h"
#include "ui/router/navigator.h"
#include "ui/util/web_view_page.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/button_progress_indicator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "util/start_detached.h"
#include "view_model/user_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton *linkButton(const QString &text, const QString &key, QWidget *parent)
{
    auto *link = new QPushButton(text, parent);
    link->setObjectName(key);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: %1; font-size: 12px; }")
                            .arg(AppStyle::primary.name(QColor::HexArgb)));
    return link;
}

} // namespace

RegisterPage::RegisterPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new LoginModel(UserModel::instance(), this))
{
    setObjectName(QStringLiteral("RegisterPage"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new MyAppBar(QString(), Qt::white, this));
    SignInLayout::Options options;
    options.topSpace = 20;
    options.titleGap = 15;
    options.bottomExtra = 10;
    options.scrollOffset = 146;
    m_layout = new SignInLayout(options, buildForm(), this);
    // The stretch gives the form the height left under the app bar.
    root->addWidget(m_layout, 1);
    // Connected once the form exists, because updateFromModel() uses its fields without a null
    // check.
    connect(m_model, &BaseModel::changed, this, &RegisterPage::updateFromModel);
}

RegisterPage::~RegisterPage()
{
    // Runs while the model is still alive; as a child of the page it is deleted after this body.
    m_model->dispose();
}

QWidget *RegisterPage::buildForm()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    MyTextField::Options name;
    name.key = QStringLiteral("name");
    name.hintText = QStringLiteral("请输入真实姓名");
    name.maxLength = 10;
    m_name = new MyTextField(name, form);

    m_phone = new MyTextField(SignInFields::phone(), form);

    m_imageCode = new MyTextField(SignInFields::imageCode(m_model), form);

    m_smsCode = new MyTextField(SignInFields::smsCode([this] { return getVCode(); }), form);

    MyTextField::Options organ;
    organ.key = QStringLiteral("organId");
    organ.keyboardType = Qt::ImhDigitsOnly;
    organ.hintText = QStringLiteral("机构ID（非必填）");
    organ.maxLength = 11;
    // The keyboard type is merely a hint to input methods; this flag is what adds the number
    // filter.
    organ.digitsOnly = true;
    organ.onSearchOrganId = true;
    m_organId = new MyTextField(organ, form);

    MyButton::Options reg;
    reg.key = QStringLiteral("register");
    reg.text = QStringLiteral("立即注册");
    reg.fontSize = 13;
    reg.height = 45;
    reg.radius = 22;
    reg.backgroundColor = AppStyle::primary;
    // Same colour as when enabled, so a disabled button does not change its background.
    reg.disabledBackgroundColor = AppStyle::primary;
    reg.textColor = QColor(Qt::white);
    reg.onTap = [this] { startDetached(doRegister()); };
    m_registerButton = new MyButton(reg, form);

    column->addWidget(m_name);
    column->addWidget(m_phone);
    column->addWidget(m_imageCode);
    column->addWidget(m_smsCode);
    column->addWidget(m_organId);
    column->addSpacing(30);
    column->addWidget(m_registerButton);
    column->addSpacing(15);
    column->addWidget(buildAgreement(form), 0, Qt::AlignHCenter);
    KeyboardFocus::submitOnEnter(form, m_registerButton);
    return form;
}

// Builds the consent row and leaves its radio button in m_agreeRadio, which doRegister() reads;
// the form must therefore be built before a registration can start.
QWidget *RegisterPage::buildAgreement(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *radio = new QRadioButton(row);
    radio->setObjectName(QStringLiteral("agree"));
    // The visible wording sits in a separate label and two links, so the radio button has no text
    // of its own for a screen reader to announce.
    radio->setAccessibleName(QStringLiteral("我已阅读并同意：服务协议、隐私政策"));
    // Once chosen it stays chosen.
    radio->setAutoExclusive(false);
    // With exclusivity off, a click on the chosen button would clear it. The handler sets it
    // again, which emits toggled(true) and enters here once more, where the test ends the chain.
    connect(radio, &QRadioButton::toggled, radio, [radio](bool on) {
        if (!on)
            radio->setChecked(true);
    });
    m_agreeRadio = radio;
    auto *read = new QLabel(QStringLiteral("我已阅读并同意："), row);
    AppStyle::setTextLook(read, AppStyle::secondaryText, 12);
    auto *service = linkButton(QStringLiteral("服务协议"), QStringLiteral("serviceAgreement"), row);
    // The address is asked for at the click, not when the row is built.
    connect(service, &QPushButton::clicked, this, [this] { WebViewPage::nav(this, buildConfig().userAgreementUrl()); });
    auto *privacy = linkButton(QStringLiteral("隐私政策"), QStringLiteral("privacyPolicy"), row);
    connect(
        privacy, &QPushButton::clicked, this, [this] { WebViewPage::nav(this, buildConfig().privacyAgreementUrl()); });
    layout->addWidget(radio);
    layout->addWidget(read);
    layout->addWidget(service);
    layout->addSpacing(6);
    layout->addWidget(privacy);
    return row;
}

void RegisterPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later show events, such as coming back to the page, keep the picture already fetched.
    if (!m_ready) {
        m_ready = true;
        startDetached(m_model->getImgCode());
    }
}

void RegisterPage::updateFromModel()
{
    // Passed on before the busy test below, since a notice can bring a new picture while the busy
    // state stays the same.
    m_imageCode->setBytes(m_model->imageBytes());
    const bool busy = m_model->isBusy();
    if (busy == m_busyShown)
        return;
    m_busyShown = busy;
    // Reached just when the busy state flips, so one spinner is made for each busy spell.
    m_registerButton->setChild(busy ? new ButtonProgressIndicator() : nullptr);
}

QCoro::Task<bool> RegisterPage::getVCode()
{
    // The texts are read at the call, and the field that asked awaits the returned task.
    return SignInFields::requestSmsCode(
        m_model, m_phone->text(), m_imageCode->text(), SignInFields::SmsPurpose::registration);
}

QCoro::Task<void> RegisterPage::doRegister()
{
    if (m_model->isBusy())
        co_return;
    KeyboardUtil::closeKeyboard(this);
    // The organisation ID is left out because it may be empty; it is sent as it stands.
    const QList<SignInCheck> checks = {
        { m_name->text(), QStringLiteral("请输入真实姓名！") },
        { m_phone->text(), QStringLiteral("请输入手机号！") },
        { m_imageCode->text(), QStringLiteral("请输入图形验证码！") },
        { m_smsCode->text(), QStringLiteral("请输入手机验证码！") },
    };
    if (const auto message = firstEmpty(checks)) {
        LoadingOverlay::showInfo(*message);
        co_return;
    }
    // Comes after the inputs, so a missing input is reported before a missing consent.
    if (!m_agreeRadio->isChecked()) {
        LoadingOverlay::showInfo(QStringLiteral("请阅读并同意协议！"));
        co_return;
    }
    // The page can be destroyed during the wait, and the model with it. From the wait on, the code
    // uses these two guarded locals and no member.
    QPointer<LoginModel> model = m_model;
    QPointer<Navigator> navigator = Navigator::of(this);
    // The arguments are read before the coroutine suspends, so later edits do not reach this
    // request.
    const bool ok = co_await model->registerUser(
        m_name->text(), m_phone->text(), m_smsCode->text(), m_organId->text(), m_imageCode->text());
    if (!model)
        co_return;
    // A failure leaves the page and its inputs in place for another try.
    if (!ok) {
        model->showErrorMessage();
        co_return;
    }
    LoadingOverlay::showSuccess(QStringLiteral("注册成功"));
    // A missing navigator skips the change of route; the registration has succeeded all the same.
    if (navigator)
        startDetached(navigator->pushNamedAndRemoveUntil(QStringLiteral("/")));
}

#include "moc_register_page.cpp"
