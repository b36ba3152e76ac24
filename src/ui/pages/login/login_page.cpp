/*
 * Builds the sign-in form and ties it to a LoginModel that the page owns. Requests start from the
 * page, its fields or its button, and results come back through the model's changed signal, on
 * which updateFromModel() passes the picture and the busy state down. The first image code is
 * fetched when the page is first shown, not when it is built.
 */
#include "ui/pages/login/login_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/pages/login/login_button.h"
#include "ui/pages/login/my_text_field.h"
#include "ui/pages/login/sign_in_fields.h"
#include "ui/pages/login/sign_in_layout.h"
#include "ui/pages/login/view_model/login_model.h"
#include "ui/router/navigator.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "util/start_detached.h"
#include "view_model/user_model.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

LoginPage::LoginPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new LoginModel(UserModel::instance(), this))
{
    setObjectName(QStringLiteral("LoginPage"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_layout = new SignInLayout(SignInLayout::Options {}, buildForm(), this);
    root->addWidget(m_layout);
    // Connected after buildForm(), because updateFromModel() uses the image code field and the
    // button without a null check.
    connect(m_model, &BaseModel::changed, this, &LoginPage::updateFromModel);
}

LoginPage::~LoginPage()
{
    // The model is a child of the page and is deleted after this body, so it is still alive here.
    m_model->dispose();
}

QWidget *LoginPage::buildForm()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_phone = new MyTextField(SignInFields::phone(), form);

    m_imageCode = new MyTextField(SignInFields::imageCode(m_model), form);

    m_smsCode = new MyTextField(SignInFields::smsCode([this] { return getVCode(); }), form);

    // The three fields must exist by now, as the button takes their line edits.
    m_loginButton = new LoginButton(m_model, m_phone->lineEdit(), m_imageCode->lineEdit(), m_smsCode->lineEdit(), form);

    MyButton::Options reg;
    reg.key = QStringLiteral("register");
    reg.text = QStringLiteral("注册");
    reg.fontSize = 13;
    reg.height = 45;
    reg.radius = 22;
    reg.backgroundColor = QColor(Qt::white);
    reg.textColor = QColor::fromRgba(0x40000000);
    reg.borderSide = QPen(QColor::fromRgba(0xFFE5E5E5), 1);
    reg.onTap = [this] {
        // Looked up at the tap, since the page has no place in a route yet while the form is being
        // built. No navigator means no action.
        if (Navigator *navigator = Navigator::of(this))
            startDetached(navigator->pushNamed(QStringLiteral("register")));
    };
    m_registerButton = new MyButton(reg, form);

    column->addWidget(m_phone);
    column->addWidget(m_imageCode);
    column->addWidget(m_smsCode);
    column->addSpacing(30);
    column->addWidget(m_loginButton);
    column->addSpacing(15);
    column->addWidget(m_registerButton);
    KeyboardFocus::submitOnEnter(form, m_loginButton);
    return form;
}

void LoginPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes again whenever the page reappears; the flag keeps that from fetching
    // another picture.
    if (!m_ready) {
        m_ready = true;
        onModelReady();
    }
}

void LoginPage::onModelReady()
{
    startDetached(m_model->getImgCode());
}

void LoginPage::updateFromModel()
{
    m_imageCode->setBytes(m_model->imageBytes());
    m_loginButton->updateFromModel();
}

QCoro::Task<bool> LoginPage::getVCode()
{
    // Not a coroutine itself: both texts are read at the call and the task is handed on to the
    // field that awaits it.
    return SignInFields::requestSmsCode(m_model, m_phone->text(), m_imageCode->text(), SignInFields::SmsPurpose::login);
}

#include "moc_login_page.cpp"
