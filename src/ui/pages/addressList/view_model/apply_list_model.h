#pragma once

#include "model/entity/emp_apply_item.h"
#include "net/api/http_error.h" // failureText, used by the list base
#include "view_model/base/base_refresh_list_search_model.h"

// The pending join requests of one organisation, whose id travels as the
// keyword. The service answers them all at once, so every page after the
// first is empty.
class ApplyListModel final : public BaseRefreshListSearchModel<EmpApplyItem>
{
    Q_OBJECT
public:
    explicit ApplyListModel(QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<QList<EmpApplyItem>> loadData(int pageNum, QString keyword) override;

    // Accepts ("1") or refuses ("2") a request; false at once without an id;
    // a failure is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> handleApply(std::optional<QString> id, bool accept, QString remark);
};
