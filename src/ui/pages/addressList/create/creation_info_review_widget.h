#pragma once

#include "model/entity/company_info.h"

#include <QWidget>

class QGridLayout;

// What the creation page shows while its kind's application waits for
// review: "等待审核" and what was applied for.
class CreationInfoReviewWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCellWidth = 260;

    explicit CreationInfoReviewWidget(CompanyInfo companyInfo, QWidget *parent = nullptr);

    const CompanyInfo &companyInfo() const { return m_companyInfo; }
    int columns() const { return m_columns; }
    // The value shown beside a label ("超管姓名：", ...).
    QString shownValue(const QString &label) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeGrids();

    CompanyInfo m_companyInfo;
    QGridLayout *m_mainGrid = nullptr;
    QGridLayout *m_adminGrid = nullptr;
    QList<QWidget *> m_mainCells;
    QList<QWidget *> m_adminCells;
    int m_columns = 0;
};
