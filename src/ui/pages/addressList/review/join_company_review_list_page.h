#pragma once

#include "model/entity/company_review_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CardDelegate;
class CompanyApplyModel;
class QPainter;
class QPixmap;
class QRect;
class RefreshListView;

// "申请历史" in the address book: the user's creation and join applications
// as cards, a grid over the model in the pull-to-refresh list (pull-down
// only); a card opens the application's result in a right-hand window.
class JoinCompanyReviewListPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardWidth = 275;
    static constexpr int kCardHeight = 88;

    explicit JoinCompanyReviewListPage(QWidget *parent = nullptr);
    ~JoinCompanyReviewListPage() override;

    CompanyApplyModel *model() const { return m_model; }
    RefreshListView *resultView() const { return m_list; }
    // The cards, one per application of the model.
    CardDelegate *grid() const { return m_grid; }
    // The whole part of the page's width by the card's, at least 1.
    int columns() const;
    // The badge text of a state: none and under review "审核中", ...
    static QString badgeText(std::optional<CompanyReviewStatus> status);

    [[nodiscard]] QCoro::Task<void> open(CompanyReviewInfo record);
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

private:
    static void paintCard(QPainter &painter, const QRect &card, const CompanyReviewInfo &record, const QPixmap &arrow);
    static QString cardName(const CompanyReviewInfo &record);
    static QString kindText(const CompanyReviewInfo &record);

    CompanyApplyModel *m_model;
    RefreshListView *m_list;
    CardDelegate *m_grid = nullptr;
};
