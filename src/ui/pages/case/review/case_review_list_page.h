#pragma once

#include "ui/pages/case/case_handle_type.h"
#include "ui/pages/case/case_tab_list.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CardDelegate;
class QPainter;
class CaseReviewFilterToolbar;
class CaseReviewListModel;
class RefreshListView;

// "案件审核": the organisation's status updates submitted for review, with
// the review-state chips and a grid of cards that open the review detail.
// It loads when it comes into view and when the organisation changes; the
// case tab's rebuilds with it on show leave it alone.
class CaseReviewListPage final : public QWidget, public CaseTabList
{
    Q_OBJECT
public:
    explicit CaseReviewListPage(CaseHandleType handleType, QWidget *parent = nullptr);
    ~CaseReviewListPage() override;

    CaseReviewListModel *model() const { return m_model; }
    CaseReviewFilterToolbar *toolbar() const { return m_toolbar; }
    RefreshListView *listView() const { return m_list; }
    CardDelegate *grid() const { return m_grid; }

    // Loads only when made.
    void hostRebuilt() override { }
    // Opens the detail of a card; a withdrawal there reloads the list.
    [[nodiscard]] QCoro::Task<void> openDetail(int item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString stateLabel() const;
    void paintCard(QPainter &painter, const QRect &card, int item) const;

    CaseHandleType m_handleType;
    CaseReviewListModel *m_model;
    CaseReviewFilterToolbar *m_toolbar;
    RefreshListView *m_list;
    CardDelegate *m_grid;
    bool m_started = false;
};
