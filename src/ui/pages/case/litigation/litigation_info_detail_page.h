#pragma once

#include "model/entity/case_info_detail.h"
#include "ui/pages/case/review/review_material_items.h"

#include <QList>
#include <QString>
#include <QWidget>

class LazyColumn;

// One titled group of the case grid and its rows, absent values left out.
struct LitigationInfoSection
{
    QString title;
    QList<ReviewMaterialRow> rows;
};

// Every known fact of one case, read-only: label/value cells in the titled
// sections creditor, each debtor, guarantor and debt, in one vertical
// scroll. Cells are 280 wide (the page's width ÷ 280 columns, at least one),
// 40 high, with at most two lines of value. A section without rows is not
// drawn. Only the rows on show exist as widgets.
class LitigationInfoDetailPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCellWidth = 280;
    static constexpr int kCellHeight = 40;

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

    int columnCount() const { return m_columns; }
    LazyColumn *column() const { return m_column; }

private:
    // One line of the scroll: a section's title (first < 0) or a row of its cells.
    struct Line
    {
        int section;
        int first;
    };

    void redraw();
    int arrange(int width);
    QWidget *createLine(int line) const;

    CaseInfoDetail m_infoDetail;
    QList<LitigationInfoSection> m_sections;
    QList<Line> m_lines;
    int m_columns = 0;
    LazyColumn *m_column = nullptr;
};

// One label/value cell of the grid, painted: the grey label, then the value
// in black on at most two lines, cut with an ellipsis. A screen reader reads
// both.
class LitigationInfoCell final : public QWidget
{
    Q_OBJECT
public:
    LitigationInfoCell(const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    // The value as drawn at the current width.
    QString shownValue() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int labelWidth() const;

    QString m_label;
    QString m_value;
    mutable int m_labelWidth = -1;
    mutable int m_valueWidth = -1;
    mutable int m_shownWidth = -1;
    mutable QString m_shown;
};
