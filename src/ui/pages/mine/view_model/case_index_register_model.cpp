/*
 * Lists case-index entries page by page, supplies the user's areas and saves an entry. The year
 * and month are not stored but asked from two callbacks whenever a page is loaded. Failures of the
 * two fetches reach the caller, while saveCaseIndex turns its own into false.
 */
#include "ui/pages/mine/view_model/case_index_register_model.h"

#include "net/service/address_service.h"
#include "net/service/case_service.h"

#include <QPointer>
#include <QSet>

CaseIndexRegisterModel::CaseIndexRegisterModel(Source year, Source month, QObject *parent)
    : BaseRefreshListModel<CaseIndexInfo>(parent)
    , m_year(std::move(year))
    , m_month(std::move(month))
{
}

QCoro::Task<QList<CaseIndexInfo>> CaseIndexRegisterModel::loadData(int pageNum)
{
    // A callback that was not given counts as 0. The service takes the month before the year, and
    // as both are int a swap would still compile.
    const int month = m_month ? m_month() : 0;
    const int year = m_year ? m_year() : 0;
    return caseService().getCaseIndexList(pageNum, month, year);
}

QCoro::Task<QList<AddressInfo>> CaseIndexRegisterModel::getOwnArea()
{
    // The cache holds the list as the service sent it, so duplicates are removed on each return.
    // An empty cached list counts as no cache and is asked for again.
    if (m_areaCache && !m_areaCache->isEmpty())
        co_return removeDuplicates(*m_areaCache);
    // The model may be destroyed while the request runs, so the cache is written only if it still
    // exists; the static removeDuplicates needs no model.
    QPointer<CaseIndexRegisterModel> self(this);
    QList<AddressInfo> areas = co_await addressService().getOwnArea();
    if (self)
        m_areaCache = areas;
    co_return removeDuplicates(areas);
}

QList<AddressInfo> CaseIndexRegisterModel::removeDuplicates(const QList<AddressInfo> &areas)
{
    QList<AddressInfo> kept;
    QSet<QString> seen;
    for (const AddressInfo &area : areas) {
        // Areas without an id share the empty one, so just the first of them is kept.
        const QString id = area.id.value_or(QString());
        if (seen.contains(id))
            continue;
        seen.insert(id);
        kept.append(area);
    }
    return kept;
}

QCoro::Task<bool> CaseIndexRegisterModel::saveCaseIndex(AddressInfo city, std::optional<AddressInfo> county,
    std::optional<QString> id, AddressInfo province, int reportMonth, int reportNum, int reportYear)
{
    try {
        QCoro::Task<void> saving
            = caseService().saveCaseIndex(city, county, id, province, reportMonth, reportNum, reportYear);
        // Awaiting inside the try is what brings a failed request into the catch; a task handed
        // back unawaited would throw at the caller instead.
        co_await std::move(saving);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

#include "moc_case_index_register_model.cpp"
