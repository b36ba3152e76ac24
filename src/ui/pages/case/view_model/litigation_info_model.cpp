#include "ui/pages/case/view_model/litigation_info_model.h"

#include "net/api/http_error.h"
#include "net/service/case_service.h"
#include "util/start_detached.h"

#include <QDebug>
#include <QPointer>

namespace litigation_info_model {

// A missing timeline never fails the page: it reads as no entries.
QCoro::Task<QList<CaseLitigationDealTimeLine>> timelineOrEmpty(QString caseId)
{
    try {
        co_return co_await caseService().getTimeline(caseId);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("timeline--->") << failureText(std::current_exception());
        co_return {};
    }
}

} // namespace litigation_info_model

LitigationInfoModel::LitigationInfoModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> LitigationInfoModel::initData(QString caseId, bool isFirst)
{
    QPointer<LitigationInfoModel> self(this);
    m_caseId = caseId;
    if (isFirst)
        setBusy();
    try {
        co_await load(caseId);
        if (self)
            setIdle();
    } catch (...) {
        if (!self)
            co_return;
        showErrorToast(std::current_exception());
        setError(std::current_exception());
    }
}

QCoro::Task<void> LitigationInfoModel::load(QString caseId)
{
    QPointer<LitigationInfoModel> self(this);
    // Both requests start before either is awaited.
    QCoro::Task<QList<CaseLitigationDealTimeLine>> timeline = litigation_info_model::timelineOrEmpty(caseId);
    QCoro::Task<CaseInfoDetail> detail = caseService().getCaseInfo(caseId);
    std::exception_ptr failure;
    std::optional<CaseInfoDetail> record;
    try {
        record = co_await std::move(detail);
    } catch (...) {
        failure = std::current_exception();
    }
    QList<CaseLitigationDealTimeLine> entries = co_await std::move(timeline);
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return;
    m_caseInfo = std::move(record);
    startDetached(loadMaterials(m_caseInfo->assetPkgId.value_or(QString()), caseId, m_caseInfo->projectEvidenceId));
    m_timeline.clear();
    m_timeline.append(entries);
}

QCoro::Task<void> LitigationInfoModel::loadMaterials(
    QString assetPkgId, QString caseId, std::optional<QString> projectEvidenceId)
{
    QPointer<LitigationInfoModel> self(this);
    QList<CaseDocTemplateInfo> nodes;
    try {
        nodes = co_await caseService().getCaseDocTemplateList(assetPkgId, caseId, projectEvidenceId);
    } catch (...) {
        // The list keeps what it had; nobody is told.
        qDebug().noquote() << QStringLiteral("caseTemplate--->") << failureText(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    m_materials.clear();
    for (const CaseDocTemplateInfo &node : std::as_const(nodes))
        m_materials.append(node.evidenceDetails);
    // Nothing is chosen after a load.
    for (CaseDocTemplateDetail &entry : m_materials)
        entry.need = false;
    notifyListeners();
}

void LitigationInfoModel::getCaseTemplateInfo()
{
    if (!m_caseInfo)
        return;
    startDetached(loadMaterials(m_caseInfo->assetPkgId.value_or(QString()), m_caseId.value_or(QString()),
        m_caseInfo->projectEvidenceId));
}

QCoro::Task<bool> LitigationInfoModel::startExecution()
{
    if (!m_caseId)
        co_return false;
    QPointer<LitigationInfoModel> self(this);
    const QString caseId = *m_caseId;
    try {
        co_await caseService().startExecution(caseId);
        co_return true;
    } catch (...) {
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}
