#include "ui/pages/case/view_model/mediate_list_model.h"

#include "net/service/mediate_service.h"
#include "util/start_detached.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <utility>

MediateListModel::MediateListModel(CaseStatus caseStatus, CompanyGetter getCompany, QObject *parent)
    : BaseRefreshListSearchModel<MediateInfo>(parent)
    , m_caseStatus(caseStatus)
    , m_getCompany(std::move(getCompany))
{
}

void MediateListModel::setSelected(int row, bool value)
{
    if (row < 0 || row >= m_list.size())
        return;
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (std::exchange(m_list[i].selected, false))
            itemChanged(int(i));
    }
    m_list[row].selected = value;
    itemChanged(row);
    notifyListeners();
}

bool MediateListModel::hasSelection() const
{
    return firstSelected().has_value();
}

std::optional<MediateInfo> MediateListModel::firstSelected() const
{
    for (const MediateInfo &info : m_list) {
        if (info.selected)
            return info;
    }
    return std::nullopt;
}

QCoro::Task<bool> MediateListModel::mediateReceiving()
{
    QStringList ids;
    for (const MediateInfo &info : std::as_const(m_list)) {
        if (info.selected)
            ids << info.mediateId;
    }
    if (ids.isEmpty()) {
        showErrorToast(nullptr, QStringLiteral("未勾选案件"));
        co_return false;
    }
    const std::optional<Company> company = m_getCompany ? m_getCompany() : std::nullopt;
    const std::optional<QString> coId = company ? std::optional<QString>(company->id) : std::nullopt;
    const std::optional<QString> coName = company ? company->companyName : std::nullopt;
    QPointer<MediateListModel> self(this);
    try {
        co_await mediateService().mediateReceiving(ids, coId, coName);
        co_return true;
    } catch (...) {
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}

QCoro::Task<QList<MediateInfo>> MediateListModel::loadData(int pageNum, QString keyword)
{
    const std::optional<Company> company = m_getCompany ? m_getCompany() : std::nullopt;
    if (!company || !company->isMediationType() || company->id.isEmpty()) {
        if (clearFilterOptions())
            Q_EMIT filterConditionChanged();
        co_return {};
    }
    const QString lawyerCoId = company->id;
    if (pageNum == 1)
        startDetached(loadFilterCondition(lawyerCoId, refreshEpoch()));
    const CaseSearchCondition &query = searchQuery(m_caseStatus, lawyerCoId, keyword);
    const Json criteria = query.toMediateJson();
    const MediateInfoResponse page = co_await mediateService().filterMediateInfo(pageNum, criteria);
    co_return page.content;
}

QCoro::Task<void> MediateListModel::loadFilterCondition(QString lawyerCoId, quint64 epoch)
{
    QPointer<MediateListModel> self(this);
    const CaseStatus status = m_caseStatus;
    try {
        CaseSearchCondition options
            = co_await mediateService().getFilterCondition(lawyerCoId, getCaseStatusCode(status));
        if (!self || !isLatestRefresh(epoch))
            co_return;
        if (status == CaseStatus::pending)
            options.mediateStatusNumbers.clear();
        setFilterOptions(std::move(options), status);
        Q_EMIT filterConditionChanged();
        notifyListeners();
    } catch (...) {
        // The toolbar keeps its options.
    }
}
