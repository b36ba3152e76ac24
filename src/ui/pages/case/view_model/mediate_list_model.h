#pragma once

#include "model/entity/case_status.h"
#include "model/entity/company.h"
#include "model/entity/mediate_info.h"
#include "ui/pages/case/filter/case_filter_state.h"
#include "view_model/base/base_refresh_list_search_model.h"

#include <functional>
#include <memory>
#include <optional>

// The mediation cases of one status tab for the selected mediation
// organisation, with the filter options the service offers for the tab.
// Page 1 also fetches the options, without waiting; only the options of the
// newest page-1 load apply. The query is the filter panel's, else the status
// chip's, else an empty one, with the tab's status, organisation and keyword.
class MediateListModel final : public BaseRefreshListSearchModel<MediateInfo>, public CaseFilterState
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediateListModel)
public:
    using CompanyGetter = std::function<std::optional<Company>()>;

    MediateListModel(CaseStatus caseStatus, CompanyGetter getCompany, QObject *parent = nullptr);

    CaseStatus caseStatus() const { return m_caseStatus; }

    // One tick at a time: clears every row, then sets this one.
    void setSelected(int row, bool value);
    bool hasSelection() const;
    std::optional<MediateInfo> firstSelected() const;
    // Accepts the ticked rows for the organisation; reports its own failures.
    [[nodiscard]] QCoro::Task<bool> mediateReceiving();

    [[nodiscard]] QCoro::Task<QList<MediateInfo>> loadData(int pageNum, QString keyword) override;

Q_SIGNALS:
    void filterConditionChanged();

private:
    [[nodiscard]] QCoro::Task<void> loadFilterCondition(QString lawyerCoId, quint64 epoch);

    CaseStatus m_caseStatus;
    CompanyGetter m_getCompany;
};
