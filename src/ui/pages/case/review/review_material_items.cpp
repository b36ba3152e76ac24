/*
 * Turns the data submitted for one status step into label/value rows, and those rows into widgets.
 * A row function switches on the status, picks the fields that step reports and formats them with
 * the small helpers in the review_material namespace; a build function then wraps each row in a
 * TextCell. Attachments run alongside: a heading function names the documents for the status, and
 * a build function pairs that heading with the file list. Absent records give blank values or a
 * zero amount, so a known step keeps its rows.
 */
#include "ui/pages/case/review/review_material_items.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/text_cell.h"
#include "util/text_util.h"

#include <QLabel>

namespace review_material {

QString date(const std::optional<QString> &text)
{
    return StringUtils::getYMDDay(text);
}

// An absent record's amount reads "0元"; a present one its plain number.
template<typename Record> QString amount(const std::optional<Record> &record, double Record::*field)
{
    // The member pointer picks the field, so one template serves the fees of the litigation and
    // the execution record alike. Only a missing record is caught here; the field itself is a
    // plain double.
    return record ? StringUtils::plainNumber((*record).*field) + QStringLiteral("元") : QStringLiteral("0元");
}

// The agreed sum is not a double member and has to be converted, so amount() cannot take it; an
// absent repayment reads the same zero text as there.
QString agreedAmount(const std::optional<RepaymentInfo> &repayment)
{
    return repayment ? StringUtils::plainNumber(repayment->agreedRepaymentAmount.toDouble()) + QStringLiteral("元")
                     : QStringLiteral("0元");
}

// Without a repayment the value stays blank. Otherwise a repaymentMode that tests true gives the
// instalment text, where an instalmentCount of 12 reads 分12期还款; for a single payment the count is
// not looked at.
QString repaymentMode(const std::optional<RepaymentInfo> &repayment)
{
    if (!repayment)
        return {};
    if (repayment->repaymentMode)
        return QStringLiteral("分") + QString::number(repayment->instalmentCount) + QStringLiteral("期还款");
    return QStringLiteral("一次性还款");
}

QString agreedDate(const std::optional<RepaymentInfo> &repayment)
{
    return repayment ? date(repayment->agreedRepaymentDate) : QString();
}

// Two kinds of absence end in the same empty string: no record, and a record whose field is unset.
// The row itself is still there, with a blank value.
template<typename Record>
QString text(const std::optional<Record> &record, std::optional<QString> Record::*field)
{
    return record ? ((*record).*field).value_or(QString()) : QString();
}

template<typename Record>
QString dateOf(const std::optional<Record> &record, std::optional<QString> Record::*field)
{
    return record ? date((*record).*field) : QString();
}

QWidget *heading(const QString &text)
{
    auto *label = new QLabel(text);
    // A long heading wraps in a narrow panel instead of widening it.
    label->setWordWrap(true);
    // A minimum and not a fixed height: one line sits centred in 44 pixels, and wrapped text can
    // still make the label taller.
    label->setMinimumHeight(44);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AppStyle::setTextLook(label, AppStyle::secondaryText, 13);
    return label;
}

} // namespace review_material

// Each outcome reads only its own arguments: noResult ignores repaymentInfo, mediated ignores the
// note. Any other status gives no rows, and so no cells.
QList<ReviewMaterialRow> mediateReviewMaterialRows(const std::optional<QString> &mediationDate,
    const std::optional<QString> &note, const std::optional<RepaymentInfo> &repaymentInfo, MediateStatus status)
{
    using namespace review_material;
    switch (status) {
    case MediateStatus::noResult:
        return { { QStringLiteral("调解时间："), date(mediationDate) },
            { QStringLiteral("调解结果："), note.value_or(QString()) } };
    case MediateStatus::mediated:
        return { { QStringLiteral("调解时间："), date(mediationDate) },
            { QStringLiteral("约定还款金额："), agreedAmount(repaymentInfo) },
            { QStringLiteral("还款方式："), repaymentMode(repaymentInfo) },
            { QStringLiteral("约定还款时间："), agreedDate(repaymentInfo) } };
    default:
        return {};
    }
}

// Mediation always has an attachment heading, unlike litigation, where
// litigationReviewFileHeading() can answer none.
QString mediateReviewFileHeading(MediateStatus status)
{
    return status == MediateStatus::mediated ? QStringLiteral("附件上传（履行还款协议）") : QStringLiteral("附件上传");
}

// The status decides which of the three records is read, and a step can mix them:
// executionOfJudgment puts the judgment amount next to the repayment terms. A new status needs a
// case here and, unless the general heading suits it, one in litigationReviewFileHeading().
QList<ReviewMaterialRow> litigationReviewInfoRows(const std::optional<CaseReviewExecutionInfo> &executionInfo,
    const std::optional<CaseReviewLitigationInfo> &litigationInfo, const std::optional<RepaymentInfo> &repaymentInfo,
    std::optional<LitigationStatus> status)
{
    using namespace review_material;
    using L = CaseReviewLitigationInfo;
    using E = CaseReviewExecutionInfo;
    const auto &l = litigationInfo;
    const auto &e = executionInfo;
    const auto &r = repaymentInfo;
    if (!status)
        return {};
    switch (*status) {
    case LitigationStatus::mediateFirst:
        return { { QStringLiteral("先调案号："), text(l, &L::casePreNo) },
            { QStringLiteral("先调时间："), dateOf(l, &L::preMediateDate) } };
    case LitigationStatus::register_:
        return { { QStringLiteral("立案号："), text(l, &L::caseLitigationNo) },
            { QStringLiteral("立案时间："), dateOf(l, &L::caseReceivingDate) },
            { QStringLiteral("立案费："), amount(l, &L::courtFilingFee) } };
    // The type row is fixed text. It tells this announcement from judgmentAnnouncement, which has
    // the same labels but reads its own date, fee and remark fields.
    case LitigationStatus::filingAnnouncement:
        return { { QStringLiteral("公告类型："), QStringLiteral("立案后送达公告") },
            { QStringLiteral("公告时间："), dateOf(l, &L::announceTime) },
            { QStringLiteral("公告费金额："), amount(l, &L::announceFee) },
            { QStringLiteral("备注："), text(l, &L::announceRemark) } };
    case LitigationStatus::noticeOfCourtOpening:
        // The hearing uses getYMDHMDateString() in place of dateOf(), so the record has to be
        // checked here before its field is read.
        return { { QStringLiteral("开庭时间"),
            l ? StringUtils::getYMDHMDateString(l->trialSessionsDate) : QString() } };
    case LitigationStatus::inCourt:
        // Without a record the attendance stays blank; 否 would claim that the defendant stayed
        // away.
        return { { QStringLiteral("被告是否出席："),
                     l ? (l->defendantPresent ? QStringLiteral("是") : QStringLiteral("否")) : QString() },
            { QStringLiteral("开庭结果："), text(l, &L::trialSessionsResult) } };
    case LitigationStatus::win:
        return { { QStringLiteral("判决时间："), dateOf(l, &L::judgmentDate) },
            { QStringLiteral("判决金额："), amount(l, &L::judgmentAmount) } };
    case LitigationStatus::failed:
        return { { QStringLiteral("败诉原因："), text(l, &L::loseTheLawsuitReason) } };
    case LitigationStatus::judgmentAnnouncement:
        return { { QStringLiteral("公告类型："), QStringLiteral("判决后送达公告") },
            { QStringLiteral("公告时间："), dateOf(l, &L::judgmentAnnounceTime) },
            { QStringLiteral("公告费金额："), amount(l, &L::judgmentAnnounceFee) },
            { QStringLiteral("备注："), text(l, &L::judgmentAnnounceRemark) } };
    case LitigationStatus::judgmentTakesEffect:
        return { { QStringLiteral("生效时间："), dateOf(l, &L::judgmentEffectiveDate) } };
    case LitigationStatus::disagreeToRegister:
        return { { QStringLiteral("原因："), text(l, &L::dismissSuitReason) } };
    case LitigationStatus::lawsuitRejected:
        return { { QStringLiteral("驳回原因："), text(l, &L::lawsuitRejectedReason) } };
    case LitigationStatus::withdrawalOfNonRepayment:
        return { { QStringLiteral("原因："), text(l, &L::nolleProsequiReason) },
            { QStringLiteral("撤诉时间："), dateOf(l, &L::nolleProsequiDate) } };
    // The withdrawal date is the same field as in the case above; the repayment terms take the
    // place of the reason.
    case LitigationStatus::withdrawalOfRepayment:
        return { { QStringLiteral("还款金额："), agreedAmount(r) }, { QStringLiteral("还款方式："), repaymentMode(r) },
            { QStringLiteral("还款时间："), agreedDate(r) },
            { QStringLiteral("撤诉时间："), dateOf(l, &L::nolleProsequiDate) } };
    case LitigationStatus::executionOfJudgment:
        return { { QStringLiteral("判决金额："), amount(l, &L::judgmentAmount) },
            { QStringLiteral("还款金额："), agreedAmount(r) }, { QStringLiteral("还款时间："), agreedDate(r) },
            { QStringLiteral("还款方式："), repaymentMode(r) } };
    case LitigationStatus::executeCase:
        return { { QStringLiteral("执行立案号："), text(e, &E::caseExecutionNo) },
            { QStringLiteral("执行立案时间："), dateOf(e, &E::settlementDate) },
            { QStringLiteral("执行立案费："), amount(e, &E::executionFilingFee) } };
    case LitigationStatus::notExecuteCase:
        return { { QStringLiteral("原因："), text(e, &E::refuseExecuteReason) } };
    case LitigationStatus::executionEnd:
        return { { QStringLiteral("终本日期："), dateOf(e, &E::executionEndDate) } };
    case LitigationStatus::executionRepayment:
        return { { QStringLiteral("还款金额："), agreedAmount(r) }, { QStringLiteral("还款方式："), repaymentMode(r) },
            { QStringLiteral("还款时间："), agreedDate(r) },
            { QStringLiteral("执结日期："), dateOf(e, &E::executionRepaymentDate) } };
    // The settled sum comes from the litigation record, not from agreedRepaymentAmount; only the
    // date and the mode of payment are the repayment's.
    case LitigationStatus::compromise:
        return { { QStringLiteral("调解金额："), amount(l, &L::mediationAmount) },
            { QStringLiteral("调解时间："), dateOf(l, &L::mediationDate) },
            { QStringLiteral("还款时间："), agreedDate(r) }, { QStringLiteral("还款方式："), repaymentMode(r) } };
    default:
        return {};
    }
}

std::optional<QString> litigationReviewFileHeading(std::optional<LitigationStatus> status)
{
    // Has to come before the switch, which dereferences the status. None means no attachment part,
    // which is not the same as the general heading at the end.
    if (!status || *status == LitigationStatus::mediateFirst)
        return std::nullopt;
    switch (*status) {
    case LitigationStatus::register_:
        return QStringLiteral("附件上传（受理通知书、缴费通知书、立案费收款票据）");
    case LitigationStatus::filingAnnouncement:
    case LitigationStatus::judgmentAnnouncement:
        return QStringLiteral("附件上传（公告费凭证）");
    case LitigationStatus::noticeOfCourtOpening:
        return QStringLiteral("附件上传（开庭传票）");
    case LitigationStatus::win:
    case LitigationStatus::failed:
        return QStringLiteral("附件上传（判决书）");
    case LitigationStatus::judgmentTakesEffect:
        return QStringLiteral("附件上传（生效凭证）");
    case LitigationStatus::disagreeToRegister:
        return QStringLiteral("附件上传（不予受理裁定书）");
    case LitigationStatus::lawsuitRejected:
    case LitigationStatus::executionEnd:
    case LitigationStatus::executionRepayment:
        return QStringLiteral("附件上传（裁定书）");
    case LitigationStatus::withdrawalOfNonRepayment:
    case LitigationStatus::withdrawalOfRepayment:
        return QStringLiteral("附件上传（撤诉文书）");
    case LitigationStatus::executionOfJudgment:
        return QStringLiteral("附件上传（履行还款协议）");
    case LitigationStatus::executeCase:
        return QStringLiteral("附件上传（执行立案受理通知书、执行立案缴费通知书）");
    case LitigationStatus::compromise:
        return QStringLiteral("附件上传（调解书、裁定书、履行还款协议）");
    // Steps without documents of their own, such as inCourt and notExecuteCase, still get an
    // attachment part under the general heading.
    default:
        return QStringLiteral("附件上传");
    }
}

// Makes one cell per row in the same order; a row without a value gets its cell too.
QList<QWidget *> buildReviewMaterialCells(
    const QList<ReviewMaterialRow> &rows, bool small, std::optional<int> maxLines)
{
    QList<QWidget *> cells;
    for (const ReviewMaterialRow &row : rows) {
        TextCell::Options options;
        options.content = row.value;
        options.small = small;
        options.contentTextMaxLines = maxLines;
        cells.append(new TextCell(row.label, options));
    }
    return cells;
}

QList<QWidget *> buildMediateReviewMaterialItems(const std::optional<QString> &mediationDate,
    const std::optional<QString> &note, const std::optional<RepaymentInfo> &repaymentInfo, MediateStatus status,
    bool small)
{
    return buildReviewMaterialCells(mediateReviewMaterialRows(mediationDate, note, repaymentInfo, status), small);
}

QList<QWidget *> buildMediateReviewFileItems(const QList<FileUploadInfo> &fileIds, MediateStatus status)
{
    return { review_material::heading(mediateReviewFileHeading(status)), new FileListReviewWidget(fileIds) };
}

QList<QWidget *> buildLitigationReviewInfoItems(const std::optional<CaseReviewExecutionInfo> &executionInfo,
    const std::optional<CaseReviewLitigationInfo> &litigationInfo, const std::optional<RepaymentInfo> &repaymentInfo,
    std::optional<LitigationStatus> status)
{
    return buildReviewMaterialCells(litigationReviewInfoRows(executionInfo, litigationInfo, repaymentInfo, status));
}

QList<QWidget *> buildLitigationReviewFileItems(
    const std::optional<QList<FileUploadInfo>> &fileIds, std::optional<LitigationStatus> status)
{
    const std::optional<QString> title = litigationReviewFileHeading(status);
    // Checked before a widget is made, as the widgets have no parent yet and one left out of the
    // result would have no owner.
    if (!title)
        return {};
    // An absent list gets the empty box, a present but empty one still gets a
    // FileListReviewWidget; either way the result has two entries.
    QWidget *files = fileIds ? static_cast<QWidget *>(new FileListReviewWidget(*fileIds)) : new QWidget;
    return { review_material::heading(*title), files };
}
