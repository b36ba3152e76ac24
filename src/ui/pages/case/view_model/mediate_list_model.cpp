/*
 * Fills in the mediation side of the shared receiving list: which organisations it serves, how a
 * page and the filter options are fetched, and which counters get cleared. Ticks live in the rows
 * themselves, in their selected flag, so there is no separate selection to keep in step with the
 * list. Accepting cases reads those flags and passes the request to the base's receive().
 */
#include "ui/pages/case/view_model/mediate_list_model.h"

#include "net/service/mediate_service.h"

#include <nlohmann/json.hpp>

#include <utility>

MediateListModel::MediateListModel(CaseStatus caseStatus, CompanyGetter getCompany, QObject *parent)
    : CaseReceivingListModel<MediateInfo>(caseStatus, std::move(getCompany), parent)
{
}

void MediateListModel::setSelected(int row, bool value)
{
    // A row outside the list is ignored before any tick is cleared, so the current selection
    // survives.
    if (row < 0 || row >= m_list.size())
        return;
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        // The exchange clears the flag and tells whether it was set, so only rows that really lose
        // a tick are announced. With row 1 ticked, ticking row 4 announces 1, then 4.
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
    // Stops before the service is asked, so a request always carries at least one id.
    if (ids.isEmpty()) {
        showErrorToast(nullptr, QStringLiteral("未勾选案件"));
        co_return false;
    }
    const std::optional<Company> company = selectedCompany();
    // With no organisation selected, id and name both go out as nullopt and the request is still
    // made.
    const std::optional<QString> coId = company ? std::optional<QString>(company->id) : std::nullopt;
    const std::optional<QString> coName = company ? company->companyName : std::nullopt;
    QCoro::Task<void> request = mediateService().mediateReceiving(ids, coId, coName);
    co_return co_await receive(std::move(request));
}

bool MediateListModel::serves(const Company &company) const
{
    return company.isMediationType() && !company.id.isEmpty();
}

QCoro::Task<QList<MediateInfo>> MediateListModel::fetchPage(int pageNum, const CaseSearchCondition &query)
{
    // The query is read before the first suspension.
    const Json criteria = query.toMediateJson();
    // An exception from the request passes through to the caller instead of turning into an empty
    // page.
    const MediateInfoResponse page = co_await mediateService().filterMediateInfo(pageNum, criteria);
    co_return page.content;
}

QCoro::Task<CaseSearchCondition> MediateListModel::fetchFilterCondition(QString coId, QString statusCode)
{
    return mediateService().getFilterCondition(coId, statusCode);
}

void MediateListModel::clearStatusNumbers(CaseSearchCondition &options) const
{
    options.mediateStatusNumbers.clear();
}

void MediateListModel::filterOptionsChanged()
{
    // A class template cannot carry Q_OBJECT, so the base calls this hook and the signal is
    // emitted from the concrete class.
    Q_EMIT filterConditionChanged();
}

#include "moc_mediate_list_model.cpp"
