#include "ui/pages/addressList/create/create_company_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/pages/addressList/create/creation_info_review_widget.h"
#include "ui/pages/addressList/create/main_info_widget.h"
#include "ui/pages/addressList/view_model/company_create_model.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"

#include <QPointer>
#include <QVBoxLayout>

#include <utility>

CreateCompanyPage::CreateCompanyPage(CompanyType companyType, CreateCompanyController *controller,
    std::optional<CompanyInfo> companyInfo, QWidget *parent)
    : QWidget(parent)
    , m_companyType(companyType)
    , m_controller(controller)
    , m_companyInfo(std::move(companyInfo))
    , m_model(new CompanyCreateModel(this))
{
    setObjectName(companyType == CompanyType::mediation ? QStringLiteral("mediation") : QStringLiteral("lawFirm"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(Qt::white, 5, this);
    outer->addWidget(card);
    m_host = new QVBoxLayout(card);
    m_host->setContentsMargins(0, 10, 0, 0);
    QPointer<CreateCompanyPage> self(this);
    ViewStateOptions states;
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->initDate());
    };
    // The form or the waiting view stands for every state but busy and error.
    states.hasContent = [] { return true; };
    new ViewStateSwitch(
        m_model, [this](QWidget *view) { view ? setContent(view) : showApplication(); }, std::move(states), this);
    startDetached(m_model->initDate());
}

CreateCompanyPage::~CreateCompanyPage()
{
    // The form goes first, taking its check off the controller.
    delete m_content;
    m_model->dispose();
}

MainInfoWidget *CreateCompanyPage::form() const
{
    return qobject_cast<MainInfoWidget *>(m_content);
}

void CreateCompanyPage::showApplication()
{
    const std::optional<CompanyInfo> &pending = m_model->companyInfo();
    if (pending && pending->companyType == m_companyType) {
        setContent(new CreationInfoReviewWidget(*pending));
    } else if (!form()) {
        // Once shown, the form stays with what was typed into it.
        std::optional<CompanyInfo> prefill;
        if (m_companyInfo && m_companyInfo->companyType == m_companyType)
            prefill = m_companyInfo;
        setContent(new MainInfoWidget(m_companyType, prefill, m_controller, m_model));
    }
}

void CreateCompanyPage::setContent(QWidget *view)
{
    // 创建 pressed by keys goes with the form; the waiting view holds nothing
    // to act on, so the keys go back to this page's menu entry.
    QWidget *old = std::exchange(m_content, view);
    if (old)
        m_host->removeWidget(old);
    m_host->addWidget(view);
    if (isVisible())
        KeyboardFocus::moveOn({ old }, { view }, m_menuEntry);
    if (old) {
        old->hide();
        // Gone at once, so the controller no longer reports its text.
        delete old;
    }
}

#include "moc_create_company_page.cpp"
