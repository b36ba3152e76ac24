/*
 * Keeps one organisation's record and its count of join requests in step with the service. The
 * record is replaced whole, either by a reload or by the answer to an edit. Record and count load
 * through separate slots, and a change of the phone switch is followed by a reload instead of a
 * local edit of the record.
 */
#include "ui/pages/addressList/view_model/company_info_model.h"

#include "manager/sp_helper.h"
#include "net/service/address_service.h"
#include "util/start_detached.h"
#include "view_model/base/request_or_toast.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

CompanyInfoModel::CompanyInfoModel(Company company, QObject *parent)
    : BaseModel(parent)
    , m_company(std::move(company))
{
}

void CompanyInfoModel::initData()
{
    if (m_company.id.isEmpty())
        return;
    startDetached(getCompanyInfo(m_company.id));
    startDetached(getApplyNum(m_company.id));
}

void CompanyInfoModel::applyAnswered()
{
    // Keeps the count from going below zero, for example when a request is answered before the
    // count has been read.
    if (m_applyNum <= 0)
        return;
    --m_applyNum;
    notifyListeners();
}

namespace {

// Turns the raw answer into a number before load sees it. It uses no model state, so it needs no
// check that the model still exists.
QCoro::Task<qint64> companyInfoModelApplyCount(QString id)
{
    const Json data = co_await addressService().getApplyNum(id);
    if (!data.is_number_integer())
        throw std::runtime_error("新成员数量不是整数");
    co_return data.get<qint64>();
}

} // namespace

// Both loads keep what is shown until their answer (no busy view).
QCoro::Task<void> CompanyInfoModel::getCompanyInfo(QString id)
{
    auto apply = [this](Company company) { m_company = std::move(company); };
    static_cast<void>(co_await load(m_companySlot, Reload::pull, addressService().getCompanyInfo(id), apply));
}

QCoro::Task<void> CompanyInfoModel::getApplyNum(QString id)
{
    auto apply = [this](qint64 count) { m_applyNum = count; };
    static_cast<void>(co_await load(m_applyNumSlot, Reload::pull, companyInfoModelApplyCount(id), apply));
}

bool CompanyInfoModel::isManager(const QList<Emp> &members)
{
    const QString mobile = SpHelper::getUserMobile();
    for (const Emp &emp : members) {
        // The first member with the stored mobile decides; a user who is not in the list is no
        // manager.
        if (emp.mobile == mobile)
            return emp.role == QLatin1String("-1") || emp.role == QLatin1String("0");
    }
    return false;
}

QCoro::Task<bool> CompanyInfoModel::editCompany(std::optional<QString> companyDescription,
    std::optional<QString> nickName, std::optional<QList<AddressInfo>> serviceAreasList)
{
    std::optional<QString> serviceAreas;
    std::optional<QString> serviceAreasName;
    // No list leaves both values unset, while an empty list sets both to empty text. Areas with
    // ids 3 and 7 give "3,7".
    if (serviceAreasList) {
        QStringList ids;
        QStringList names;
        for (const AddressInfo &area : *serviceAreasList) {
            // A missing id or text still adds an empty entry, so ids and names keep matching
            // positions.
            ids.append(area.id.value_or(QString()));
            names.append(area.text.value_or(QString()));
        }
        serviceAreas = ids.join(u',');
        serviceAreasName = names.join(u',');
    }
    QCoro::Task<Company> edit
        = addressService().editOrganization(m_company.id, nickName, companyDescription, serviceAreas, serviceAreasName);
    // Storing the answer is part of the awaited request, so the record is already replaced when
    // the request finishes normally.
    QCoro::Task<void> request = keepCompany(std::move(edit));
    co_return co_await requestOrToast(this, std::move(request));
}

QCoro::Task<void> CompanyInfoModel::keepCompany(QCoro::Task<Company> request)
{
    QPointer<CompanyInfoModel> self(this);
    Company company = co_await std::move(request);
    if (!self)
        co_return;
    m_company = std::move(company);
    setIdle();
}

QCoro::Task<bool> CompanyInfoModel::hidePhoneChange(bool hide)
{
    QPointer<CompanyInfoModel> self(this);
    // Copied before the wait, since a load may replace m_company meanwhile; the reload must ask
    // for the same organisation.
    const QString id = m_company.id;
    try {
        static_cast<void>(co_await addressService().hidePhoneChange(id, hide));
    } catch (...) {
        co_return false;
    }
    if (!self)
        co_return false;
    // True stands for the switch request alone; getCompanyInfo discards the result of its load.
    co_await getCompanyInfo(id);
    co_return true;
}

QString CompanyInfoModel::badgeText(qint64 count)
{
    // Negative counts give no text either, and 99 is the last count shown as a number.
    if (count <= 0)
        return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

#include "moc_company_info_model.cpp"
