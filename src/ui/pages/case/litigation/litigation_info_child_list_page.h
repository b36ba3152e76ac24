#pragma once

#include "model/entity/case_info.h"

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

// The sub-cases as a list model: per sub-case its four lines, its badges
// (the status and, for a case awaiting repayment, "待还款") and its id.
class SubCaseModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { LinesRole = Qt::UserRole + 1, BadgesRole, CaseIdRole };

    explicit SubCaseModel(const QList<CaseInfo> &subCases, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Card
    {
        QStringList lines;
        QStringList badges;
        QString caseId;
    };
    QList<Card> m_cards;
};

// Paints a sub-case's card: four grey lines on the left, the badges on the
// right; darker while the mouse holds it.
class SubCaseDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SubCaseDelegate(QListView *view);

    // The card within its cell of the grid.
    static QRect cardIn(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QListView *m_view;
};

// "子案件列表": the sub-cases of a case as a grid of cards 98 high, as many
// columns as the width takes by 360, in one item view: the cards are
// painted, only those on show. A click on a card (press and release on it;
// none for the second click of a double click) or Enter or Space on the
// current one pushes the sub-case's read-only detail; the other keys are
// the view's; the current card's ring shows once a key moved or pressed it,
// until the mouse presses. Assistive technology reads Qt's table of the
// view, one node per card named by its lines, described by its badges; the
// current card is told of also as a button read as the card, whose press
// opens the sub-case as a click does.
class LitigationInfoChildListPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardWidth = 360;
    static constexpr int kCardHeight = 98;
    static constexpr int kGap = 20;

    explicit LitigationInfoChildListPage(const QList<CaseInfo> &subCases, QWidget *parent = nullptr);

    QListView *view() const { return m_view; }
    int itemCount() const;
    int columnCount() const;
    // Where a card lies in the view's viewport.
    QRect cardRect(int item) const;
    QStringList lines(int item) const;

private:
    QListView *m_view;
    SubCaseModel *m_model;
};
