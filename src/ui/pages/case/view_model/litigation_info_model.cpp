/*
 * Loads a case with its timeline and, once those are applied, the document entries of the same
 * case. Each load takes a ticket from its slot before its requests start. The case and the
 * materials have separate slots, so reloading the materials alone does not outdate a running case
 * load.
 */
#include "ui/pages/case/view_model/litigation_info_model.h"

#include "net/api/http_error.h"
#include "net/service/case_service.h"
#include "ui/pages/case/common/case_detail_load.h"
#include "util/start_detached.h"
#include "view_model/base/request_or_toast.h"

#include <QDebug>
#include <QPointer>

LitigationInfoModel::LitigationInfoModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> LitigationInfoModel::initData(QString caseId, bool isFirst)
{
    using Answer = CaseDetailAnswer<CaseInfoDetail, CaseLitigationDealTimeLine>;
    QPointer<LitigationInfoModel> self(this);
    // Set before the first suspension, so startExecution can use the id while the case is still
    // loading or after that load has failed.
    m_caseId = caseId;
    const auto apply = [this](Answer &&answer) {
        m_caseInfo = std::move(answer.detail);
        m_timeline.clear();
        m_timeline.append(answer.timeline);
        // The package and evidence project ids come from the case detail, so this request cannot
        // start alongside the first two.
        startDetached(loadMaterials(
            m_caseInfo->assetPkgId.value_or(QString()), m_caseId.value_or(QString()), m_caseInfo->projectEvidenceId));
    };
    const quint64 ticket = m_detailSlot.begin();
    QCoro::Task<QList<CaseLitigationDealTimeLine>> timeline = caseService().getTimeline(caseId);
    QCoro::Task<CaseInfoDetail> detail = caseService().getCaseInfo(caseId);
    QCoro::Task<Answer> fetch = detailWithTimeline(std::move(detail), std::move(timeline));
    const KeepShown keep;
    std::exception_ptr failure;
    // A failure comes back as LoadEnd::failed with its exception in `failure`, which is why no try
    // block surrounds the await.
    const LoadEnd end = co_await loadStep<Answer>(
        m_detailSlot, ticket, isFirst ? Reload::first : Reload::pull, std::move(fetch), apply, keep, true, &failure);
    // The model may have been destroyed during the await, so self is tested before the toast.
    if (end == LoadEnd::failed && self)
        showErrorToast(failure);
}

QCoro::Task<void> LitigationInfoModel::loadMaterials(
    QString assetPkgId, QString caseId, std::optional<QString> projectEvidenceId)
{
    const auto apply = [this](QList<CaseDocTemplateInfo> &&nodes) {
        // The list is rebuilt in node order, so an order or choice made on the page does not
        // survive a reload.
        m_materials.clear();
        for (const CaseDocTemplateInfo &node : std::as_const(nodes))
            m_materials.append(node.evidenceDetails);
        // Nothing is chosen after a load.
        for (CaseDocTemplateDetail &entry : m_materials)
            entry.need = false;
    };
    const quint64 ticket = m_materialsSlot.begin();
    QCoro::Task<QList<CaseDocTemplateInfo>> fetch
        = caseService().getCaseDocTemplateList(assetPkgId, caseId, projectEvidenceId);
    const KeepShown keep;
    std::exception_ptr failure;
    // A failure keeps the list as it was; nobody is told.
    const LoadEnd end = co_await loadStep<QList<CaseDocTemplateInfo>>(
        m_materialsSlot, ticket, Reload::pull, std::move(fetch), apply, keep, false, &failure);
    if (end == LoadEnd::failed)
        qDebug().noquote() << QStringLiteral("caseTemplate--->") << failureText(failure);
}

void LitigationInfoModel::getCaseTemplateInfo()
{
    if (!m_caseInfo)
        return;
    startDetached(loadMaterials(
        m_caseInfo->assetPkgId.value_or(QString()), m_caseId.value_or(QString()), m_caseInfo->projectEvidenceId));
}

QCoro::Task<bool> LitigationInfoModel::startExecution()
{
    if (!m_caseId)
        co_return false;
    co_return co_await requestOrToast(this, caseService().startExecution(*m_caseId));
}

#include "moc_litigation_info_model.cpp"
