#pragma once

#include "model/entity/mediate_info.h"
#include "ui/pages/case/common/case_receiving_list_model.h"

#include <optional>

// The mediation cases of one status tab for the selected mediation
// organisation (a receiving list), one ticked at a time.
class MediateListModel final : public CaseReceivingListModel<MediateInfo>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediateListModel)
public:
    MediateListModel(CaseStatus caseStatus, CompanyGetter getCompany, QObject *parent = nullptr);

    // One tick at a time: clears every row, then sets this one.
    void setSelected(int row, bool value);
    bool hasSelection() const;
    std::optional<MediateInfo> firstSelected() const;
    // Accepts the ticked rows for the organisation; reports its own failures.
    [[nodiscard]] QCoro::Task<bool> mediateReceiving();

Q_SIGNALS:
    void filterConditionChanged();

private:
    bool serves(const Company &company) const override;
    [[nodiscard]] QCoro::Task<QList<MediateInfo>> fetchPage(int pageNum, const CaseSearchCondition &query) override;
    [[nodiscard]] QCoro::Task<CaseSearchCondition> fetchFilterCondition(QString coId, QString statusCode) override;
    void clearStatusNumbers(CaseSearchCondition &options) const override;
    void filterOptionsChanged() override;
};
