#pragma once

#include "model/entity/case_annex.h"
#include "model/entity/mediate_info_detail.h"
#include "model/entity/repayment_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The case whose mediation result is reported, and the two reports.
class MediateStatusUpdateModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediateStatusUpdateModel)
public:
    explicit MediateStatusUpdateModel(QString mediateId, QObject *parent = nullptr);

    const QString &mediateId() const { return m_mediateId; }
    const std::optional<MediateInfoDetail> &mediateInfoDetail() const { return m_detail; }
    bool hasCase() const { return m_detail.has_value(); }

    // Busy, then the case; a failure is toasted and sets the error state.
    [[nodiscard]] QCoro::Task<void> initData();
    // 达成调解 ("391") and 调解未果 ("380"); a failure is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> mediateSuccess(
        QList<CaseAnnex> annexes, QString mediationDate, RepaymentInfo repaymentInfo);
    [[nodiscard]] QCoro::Task<bool> mediateNoResult(QList<CaseAnnex> annexes, QString mediationDate, QString result);

private:
    QString m_mediateId;
    std::optional<MediateInfoDetail> m_detail;
    LoadSlot m_detailSlot;
};
