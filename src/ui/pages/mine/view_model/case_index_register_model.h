#pragma once

#include "model/entity/address_info.h"
#include "model/entity/case_index_info.h"
#include "view_model/base/base_refresh_list_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The case-index entries of the page's year and month (read from the page at
// every page load), the user's service areas (cached while non-empty) and the
// save of one entry.
class CaseIndexRegisterModel final : public BaseRefreshListModel<CaseIndexInfo>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaseIndexRegisterModel)
public:
    using Source = std::function<int()>;

    explicit CaseIndexRegisterModel(Source year = {}, Source month = {}, QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<QList<CaseIndexInfo>> loadData(int pageNum) override;
    using BaseRefreshListModel<CaseIndexInfo>::loadData;

    // The cached areas when there are some, else the service's (which become
    // the cache, even empty); duplicates removed. Failures reach the caller.
    [[nodiscard]] QCoro::Task<QList<AddressInfo>> getOwnArea();
    // The first record of each id (a missing id as the empty id), in order;
    // nested nodes are not looked at.
    static QList<AddressInfo> removeDuplicates(const QList<AddressInfo> &areas);
    // True when the service took it; shows nothing, changes no state.
    [[nodiscard]] QCoro::Task<bool> saveCaseIndex(AddressInfo city, std::optional<AddressInfo> county,
        std::optional<QString> id, AddressInfo province, int reportMonth, int reportNum, int reportYear);

    const std::optional<QList<AddressInfo>> &areaCache() const { return m_areaCache; }

private:
    Source m_year;
    Source m_month;
    std::optional<QList<AddressInfo>> m_areaCache;
};
