#pragma once

#include "model/entity/case_review_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// One submitted status update and its withdrawal: a litigation or execution
// step report, or a mediation result (read as the same record).
class CaseReviewModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaseReviewModel)
public:
    explicit CaseReviewModel(bool isLitigation, QObject *parent = nullptr);

    bool isLitigation() const { return m_isLitigation; }
    const std::optional<CaseReviewInfo> &info() const { return m_info; }

    // First-load mode (isFirst): busy, then the record or the error state.
    // Reload mode: the record, then a notification; a failure reaches the
    // caller and the held record stays.
    [[nodiscard]] QCoro::Task<void> loadReviewInfo(QString id, bool isFirst = false);
    // Withdraws the update under review; a failure is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> cancelReview(
        std::optional<QString> caseId, std::optional<QString> mediateId, LitigationStatus caseStage);

private:
    [[nodiscard]] QCoro::Task<CaseReviewInfo> fetch(QString id);

    bool m_isLitigation;
    std::optional<CaseReviewInfo> m_info;
    LoadSlot m_infoSlot;
};
