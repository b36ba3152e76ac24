/*
 * Keeps the case counts as three fixed rows and refills them from the case service. initData()
 * starts loadCaseStatus(), whose answer replaces the whole tree and is then told through
 * dataChanged. Views reading data() and delegates calling groupAt() both go through group(), so a
 * row means the same group to each.
 */
#include "ui/pages/home/view_model/case_status_model.h"

#include "net/service/case_service.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

CaseStatusModel::CaseStatusModel(QObject *parent)
    : BaseModel(parent)
    , m_caseStatusInfo(convertPageCaseStatus())
{
}

CaseStatusModel::~CaseStatusModel() = default;

const PageCaseStatus &CaseStatusModel::group(int row) const
{
    // Any row other than 0 and 1 yields the completed group, so callers check the range first, as
    // data() does.
    return row == 0 ? m_caseStatusInfo.pending : row == 1 ? m_caseStatusInfo.process : m_caseStatusInfo.completed;
}

const PageCaseStatus &CaseStatusModel::groupAt(const QModelIndex &index)
{
    // The cast is unchecked: the index must come straight from this model, not from a proxy over
    // it.
    return static_cast<const CaseStatusModel *>(index.model())->group(index.row());
}

int CaseStatusModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kGroupCount;
}

QVariant CaseStatusModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= kGroupCount)
        return {};
    const PageCaseStatus &node = group(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return node.label;
    case Qt::AccessibleDescriptionRole: {
        QStringList stages;
        // Children "A" with 2 and "B" with 5 read as "A 2，B 5".
        for (const PageCaseStatus &child : node.children)
            stages << child.label + QLatin1Char(' ') + QString::number(child.count);
        return stages.join(QStringLiteral("，"));
    }
    default:
        return {};
    }
}

QCoro::Task<void> CaseStatusModel::initData()
{
    startDetached(loadCaseStatus());
    co_return;
}

QCoro::Task<void> CaseStatusModel::loadCaseStatus()
{
    const std::optional<Company> company = CompanySelectModel::sCompany();
    if (!company)
        co_return;
    const auto apply = [this](CaseStatusInfo &&counts) {
        m_caseStatusInfo = convertPageCaseStatus(counts);
        // The number of rows is fixed, so no model reset is needed and views keep their indexes.
        Q_EMIT dataChanged(index(0), index(kGroupCount - 1));
    };
    static_cast<void>(
        co_await load(m_countsSlot, Reload::pull, caseStatusService().getCaseInfoByEmployee(company->id), apply));
}

#include "moc_case_status_model.cpp"
