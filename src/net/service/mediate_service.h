#pragma once

#include "model/entity/case_annex.h"
#include "model/entity/case_review_count_info.h"
#include "model/entity/case_search_condition.h"
#include "model/entity/mediate_info.h"
#include "model/entity/mediate_info_detail.h"
#include "model/entity/repayment_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The mediation side of the cases tab: the list with its filter options and
// search, taking cases, the detail and history, the result, starting
// litigation or enforcement, and the review of results. Stateless; every
// failure reaches the caller unchanged.
class MediateService
{
public:
    // `criteria` goes out unchanged as the searchExample.
    [[nodiscard]] QCoro::Task<MediateInfoResponse> filterMediateInfo(int pageNumber, Json criteria);
    [[nodiscard]] QCoro::Task<CaseSearchCondition> getFilterCondition(QString lawyerCoId, QString mediateStatus);
    // The direct page reading: a null data fails.
    [[nodiscard]] QCoro::Task<QList<MediateInfo>> mediateSearch(QString lawyerCoId, int pageNumber, QString searchText);
    // The body is a bare JSON list, one object per id in order.
    [[nodiscard]] QCoro::Task<void> mediateReceiving(
        QStringList ids, std::optional<QString> mediatorCoId, std::optional<QString> mediatorCoName);

    [[nodiscard]] QCoro::Task<MediateInfoDetail> getMediateDetail(QString mediateId);
    // Anything but a list reads as an empty history.
    [[nodiscard]] QCoro::Task<QList<CaseMediateDealTimeLine>> getTimeLine(QString caseId);
    // "caseId" always goes out as null.
    [[nodiscard]] QCoro::Task<void> mediateRegister(QList<CaseAnnex> annexes, QString mediationDate, QString id,
        QString mediationStatus, std::optional<RepaymentInfo> repaymentInfo = std::nullopt,
        std::optional<QString> result = std::nullopt);
    // Data must be a text.
    [[nodiscard]] QCoro::Task<QString> startLitigationProcess(QString caseId);

    // Reviews of mediation results (mediateStatus "3").
    [[nodiscard]] QCoro::Task<MediateInfoResponse> getCaseReviewList(
        QString lawyerCoId, int pageNumber, std::optional<QString> reviewStatus);
    [[nodiscard]] QCoro::Task<QList<CaseReviewCountInfo>> getMediateReviewCondition(QString lawyerCoId);
    [[nodiscard]] QCoro::Task<MediateInfoDetail> getCaseReviewDetail(QString mediateId);
    [[nodiscard]] QCoro::Task<void> cancelReview(QString mediateId);
};

MediateService &mediateService();
