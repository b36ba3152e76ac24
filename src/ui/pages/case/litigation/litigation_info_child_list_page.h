#pragma once

#include "model/entity/case_info.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class AdaptiveGridLayout;

// One sub-case: four grey lines on the left, the status badge and, for a
// case awaiting repayment, "待还款" on the right. Painted in one piece, so a
// long list stays light; a tap opens the sub-case.
class SubCaseCard final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SubCaseCard(const CaseInfo &subCase, QWidget *parent = nullptr);

    QStringList lines() const { return m_lines; }
    QStringList badges() const { return m_badges; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_lines;
    QStringList m_badges;
};

// "子案件列表": the sub-cases of a case as a grid of 360-wide, 98-high cards;
// a tap pushes the sub-case's read-only detail.
class LitigationInfoChildListPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardWidth = 360;
    static constexpr int kCardHeight = 98;

    explicit LitigationInfoChildListPage(const QList<CaseInfo> &subCases, QWidget *parent = nullptr);

    QList<SubCaseCard *> cards() const { return m_cards; }
    int columnCount() const;

private:
    AdaptiveGridLayout *m_grid;
    QList<SubCaseCard *> m_cards;
};
