#pragma once

#include "model/entity/case_litigation_status.h"
#include "model/entity/case_review_count_info.h"
#include "model/entity/company.h"
#include "ui/pages/case/case_handle_type.h"
#include "view_model/base/base_refresh_list_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One card of the review list.
struct CaseReviewItemData
{
    QString id; // the review record's id; for mediation the mediation id
    std::optional<QString> debtorName;
    QString statusDesc; // the stage shown on the card
    std::optional<CaseReviewStatus> reviewStatus;

    bool operator==(const CaseReviewItemData &) const = default;
};

// The organisation's status updates submitted for review, for one kind, with
// the number per review state. Page 1 also fetches the counts, without
// waiting; only the counts of the newest page-1 load apply.
class CaseReviewListModel final : public BaseRefreshListModel<CaseReviewItemData>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaseReviewListModel)
public:
    using CompanyGetter = std::function<std::optional<Company>()>;

    CaseReviewListModel(CaseHandleType handleType, CompanyGetter companyGetter, QObject *parent = nullptr);

    CaseHandleType handleType() const { return m_handleType; }
    const QList<CaseReviewCountInfo> &countList() const { return m_countList; }
    std::optional<CaseReviewStatus> filterStatus() const { return m_filterStatus; }

    // Keeps the review state (none: all) and loads page 1 again.
    [[nodiscard]] QCoro::Task<void> filter(std::optional<CaseReviewStatus> status);
    [[nodiscard]] QCoro::Task<QList<CaseReviewItemData>> loadData(int pageNum) override;

Q_SIGNALS:
    // The counts changed (besides changed()).
    void countsChanged();

private:
    [[nodiscard]] QCoro::Task<void> loadCounts(QString lawyerCoId, quint64 epoch);

    CaseHandleType m_handleType;
    CompanyGetter m_companyGetter;
    QList<CaseReviewCountInfo> m_countList;
    std::optional<CaseReviewStatus> m_filterStatus;
    struct PageQuery
    {
        QString lawyerCoId;
        std::optional<QString> reviewStatus;
    };
    // The query of the newest page 1.
    std::optional<PageQuery> m_pageQuery;
};
