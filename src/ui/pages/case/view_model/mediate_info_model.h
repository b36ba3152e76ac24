#pragma once

#include "model/entity/case_litigation_deal_time_line.h"
#include "model/entity/mediate_info_detail.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// A mediation case's detail and mediation history, loaded together.
class MediateInfoModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediateInfoModel)
public:
    explicit MediateInfoModel(QObject *parent = nullptr);

    const std::optional<MediateInfoDetail> &detail() const { return m_detail; }
    QList<CaseMediateDealTimeLine> &timeLines() { return m_timeLines; }

    // First-load mode (isFirst): busy, then the case or the error state
    // (toasted). Reload mode: the case, then idle; a failure reaches the
    // caller and what is shown stays. A failed history reads as empty. Only
    // the newest of overlapping loads applies its answer (or fails).
    [[nodiscard]] QCoro::Task<void> initData(QString caseId, QString mediateId, bool isFirst = true);
    // Starts litigation or execution; a failure is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> startLitigationProcess(QString caseId);

private:
    std::optional<MediateInfoDetail> m_detail;
    QList<CaseMediateDealTimeLine> m_timeLines;
    LoadSlot m_detailSlot;
};

// The litigation steps of a case that passed review ("诉讼状态").
class MediateCaseStatusModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediateCaseStatusModel)
public:
    explicit MediateCaseStatusModel(QObject *parent = nullptr);

    const QList<CaseLitigationDealTimeLine> &timeLines() const { return m_timeLines; }
    // Busy, then the steps; a failure sets the error state without a toast.
    [[nodiscard]] QCoro::Task<void> initData(QString caseId);

private:
    QList<CaseLitigationDealTimeLine> m_timeLines;
    LoadSlot m_timeLinesSlot;
};
