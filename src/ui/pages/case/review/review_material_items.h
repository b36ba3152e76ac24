#pragma once

#include "model/entity/case_litigation_status.h"
#include "model/entity/case_review_execution_info.h"
#include "model/entity/case_review_litigation_info.h"
#include "model/entity/file_upload_info.h"
#include "model/entity/mediate_status.h"
#include "model/entity/repayment_info.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// What was submitted for one status step, as label/value rows and the
// heading that names the documents the step requires. The row texts are
// separate from the views so that the screens and the tests read the same
// vocabulary.
struct ReviewMaterialRow
{
    QString label;
    QString value;

    bool operator==(const ReviewMaterialRow &) const = default;
};

QList<ReviewMaterialRow> mediateReviewMaterialRows(const std::optional<QString> &mediationDate,
    const std::optional<QString> &note, const std::optional<RepaymentInfo> &repaymentInfo, MediateStatus status);
QString mediateReviewFileHeading(MediateStatus status);

QList<ReviewMaterialRow> litigationReviewInfoRows(const std::optional<CaseReviewExecutionInfo> &executionInfo,
    const std::optional<CaseReviewLitigationInfo> &litigationInfo, const std::optional<RepaymentInfo> &repaymentInfo,
    std::optional<LitigationStatus> status);
// None: the step has no attachment part at all.
std::optional<QString> litigationReviewFileHeading(std::optional<LitigationStatus> status);

// The views. Each call answers new widgets without a parent; callers may
// append their own rows.
QList<QWidget *> buildMediateReviewMaterialItems(const std::optional<QString> &mediationDate,
    const std::optional<QString> &note, const std::optional<RepaymentInfo> &repaymentInfo, MediateStatus status,
    bool small = false);
QList<QWidget *> buildMediateReviewFileItems(const QList<FileUploadInfo> &fileIds, MediateStatus status);
QList<QWidget *> buildLitigationReviewInfoItems(const std::optional<CaseReviewExecutionInfo> &executionInfo,
    const std::optional<CaseReviewLitigationInfo> &litigationInfo, const std::optional<RepaymentInfo> &repaymentInfo,
    std::optional<LitigationStatus> status);
// Without a file list an empty box stands in for the thumbnails.
QList<QWidget *> buildLitigationReviewFileItems(
    const std::optional<QList<FileUploadInfo>> &fileIds, std::optional<LitigationStatus> status);
// The label/value views of rows; maxLines cuts long values.
QList<QWidget *> buildReviewMaterialCells(
    const QList<ReviewMaterialRow> &rows, bool small = false, std::optional<int> maxLines = std::nullopt);
