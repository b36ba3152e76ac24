#pragma once

#include "model/entity/case_info_detail.h"
#include "ui/pages/case/review/review_material_items.h"

#include <QList>
#include <QString>
#include <QWidget>

class CellGrid;
class QVBoxLayout;

// One titled group of the case grid and its rows, absent values left out.
struct LitigationInfoSection
{
    QString title;
    QList<ReviewMaterialRow> rows;
};

// Every known fact of one case, read-only: label/value cells in the titled
// sections creditor, each debtor, guarantor and debt, in one vertical
// scroll. Cells are 280 wide (the page's width ÷ 280 columns, at least one),
// with at most two lines of value. A section without rows is not drawn.
class LitigationInfoDetailPage final : public QWidget
{
    Q_OBJECT
public:
    explicit LitigationInfoDetailPage(const CaseInfoDetail &infoDetail, QWidget *parent = nullptr);

    // Draws another (or a reloaded) case in place; the scroll stays where it was.
    void setInfoDetail(const CaseInfoDetail &infoDetail);
    const CaseInfoDetail &infoDetail() const { return m_infoDetail; }

    // The sections in drawing order, empty ones left out.
    static QList<LitigationInfoSection> sections(const CaseInfoDetail &infoDetail);
    static QList<ReviewMaterialRow> creditorInformation(const CaseInfoDetail &infoDetail);
    static QList<QList<ReviewMaterialRow>> debtorInformation(const CaseInfoDetail &infoDetail);
    static QList<ReviewMaterialRow> guarantorInformation(const CaseInfoDetail &infoDetail);
    static QList<ReviewMaterialRow> debtInformation(const CaseInfoDetail &infoDetail);

    // The drawn sections' grids, in order.
    QList<CellGrid *> grids() const { return m_grids; }

private:
    void build();

    CaseInfoDetail m_infoDetail;
    QVBoxLayout *m_column;
    QList<QWidget *> m_drawn;
    QList<CellGrid *> m_grids;
};
