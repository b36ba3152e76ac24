#include "ui/pages/addressList/create/create_company_page.h"

#include "ui/pages/addressList/create/creation_info_review_widget.h"
#include "ui/pages/addressList/create/main_info_widget.h"
#include "ui/pages/addressList/view_model/company_create_model.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"

#include <QPointer>
#include <QStackedLayout>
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
    m_host = viewStack(card);
    m_host->setContentsMargins(0, 10, 0, 0);
    LivePage<CreateCompanyPage> self(this);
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
    // The waiting view holds nothing to act on: the keys that pressed 创建
    // go back to this page's menu entry, as the stack hands them over.
    if (qobject_cast<CreationInfoReviewWidget *>(view))
        view->setFocusProxy(m_menuEntry);
    QWidget *old = std::exchange(m_content, view);
    m_host->addWidget(view);
    m_host->setCurrentWidget(view);
    if (old) {
        m_host->removeWidget(old);
        // Gone at once, so the controller no longer reports its text.
        delete old;
    }
}

#include "moc_create_company_page.cpp"
