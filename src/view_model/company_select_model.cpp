#include "view_model/company_select_model.h"

#include "manager/sp_helper.h"
#include "net/api/http_error.h"
#include "net/service/address_service.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"

#include <QPointer>

#include <exception>

namespace {

std::optional<Company> &mirror()
{
    static std::optional<Company> company;
    return company;
}

// The model whose selection the mirror holds: it goes with that model.
const CompanySelectModel *&mirrorOwner()
{
    static const CompanySelectModel *owner = nullptr;
    return owner;
}

} // namespace

CompanySelectModel::CompanySelectModel(QObject *parent)
    : BaseModel(parent)
{
}

CompanySelectModel::~CompanySelectModel()
{
    if (mirrorOwner() == this) {
        mirror().reset();
        mirrorOwner() = nullptr;
    }
}

CompanySelectModel *CompanySelectModel::instance()
{
    AppModels *models = AppModels::instance();
    return models ? models->companySelectModel() : nullptr;
}

void CompanySelectModel::startPreLoad()
{
    if (CompanySelectModel *model = instance())
        startDetached(model->preLoad());
}

const std::optional<Company> &CompanySelectModel::sCompany()
{
    return mirror();
}

std::optional<QString> CompanySelectModel::sCompanyId()
{
    const std::optional<Company> &company = mirror();
    return company ? std::optional<QString>(company->id) : std::nullopt;
}

QCoro::Task<void> CompanySelectModel::preLoad()
{
    QPointer<CompanySelectModel> self(this);
    const quint64 generation = ++m_loadGeneration;
    m_loading = generation;
    try {
        setSelectedCompanies(SpHelper::getCompanyList(), false);
        QList<Company> companies = co_await addressService().getMyCompanyData();
        if (!self || generation != m_loadGeneration)
            co_return;
        m_loading = 0;
        setSelectedCompanies(companies, true);
    } catch (...) {
        // Silent by design: the cached list (if any) stays.
        if (self && generation == m_loadGeneration)
            m_loading = 0;
    }
}

QCoro::Task<void> CompanySelectModel::loadData()
{
    QPointer<CompanySelectModel> self(this);
    const quint64 generation = ++m_loadGeneration;
    m_loading = generation;
    std::exception_ptr failure;
    try {
        QList<Company> companies = co_await addressService().getMyCompanyData();
        if (!self || generation != m_loadGeneration)
            co_return;
        m_loading = 0;
        setSelectedCompanies(companies, true);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && generation == m_loadGeneration)
        m_loading = 0;
    // A newer load has taken over: its outcome is the one the user sees.
    if (!self || generation != m_loadGeneration)
        co_return;
    showErrorToast(failure);
    printErrorStack(failureText(failure));
}

void CompanySelectModel::setSelectedCompanies(const QList<Company> &list, bool notify)
{
    m_listUnchanged = m_companies == list;
    m_companies = list;
    startDetached(SpHelper::setCompanyList(m_companies));
    std::optional<Company> candidate;
    if (!m_companies.isEmpty()) {
        if (m_selectedCompany)
            candidate = m_selectedCompany;
        else if (auto last = lastSelected(m_companies))
            candidate = last;
        else
            candidate = m_companies.first();
    }
    upSelectedCompany(candidate, notify);
}

void CompanySelectModel::clear()
{
    ++m_loadGeneration;
    m_companies.clear();
    m_selectedCompany.reset();
    mirror().reset();
    m_listUnchanged = false;
}

std::optional<Company> CompanySelectModel::lastSelected(const QList<Company> &list) const
{
    const QString storedId = SpHelper::getSelectCompanyId();
    for (const Company &company : list) {
        if (company.id == storedId)
            return company;
    }
    return std::nullopt;
}

std::optional<Company> CompanySelectModel::checkValid(const std::optional<Company> &company) const
{
    if (!company || m_companies.isEmpty())
        return std::nullopt;
    for (const Company &element : m_companies) {
        if (element.id == company->id)
            return company;
    }
    return m_companies.first();
}

void CompanySelectModel::upSelectedCompany(const std::optional<Company> &company, bool notify)
{
    const std::optional<Company> valid = checkValid(company);
    if (!company)
        startDetached(SpHelper::setSelectCompanyId(QString()));
    if (valid == m_selectedCompany && m_listUnchanged)
        return;
    m_selectedCompany = valid;
    mirror() = valid;
    mirrorOwner() = this;
    startDetached(SpHelper::setSelectCompanyId(valid ? valid->id : QString()));
    if (notify)
        notifyListeners();
}

#include "moc_company_select_model.cpp"
