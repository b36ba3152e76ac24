#pragma once

#include "model/entity/company_review_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CompanyApplyModel;
class QAbstractButton;
class RefreshListView;

// "申请历史" in the address book: the user's creation and join applications
// as cards, a row of the pull-to-refresh list per row of cards (pull-down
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
    // The cards of the rows on show, in order.
    QList<QAbstractButton *> cards() const;
    int columns() const { return m_columns; }
    // The badge text of a state: none and under review "审核中", ...
    static QString badgeText(std::optional<CompanyReviewStatus> status);

    [[nodiscard]] QCoro::Task<void> open(CompanyReviewInfo record);
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    QWidget *buildRow(int row);
    QAbstractButton *buildCard(const CompanyReviewInfo &record, QWidget *parent);
    static QString cardName(const CompanyReviewInfo &record);
    static QString kindText(const CompanyReviewInfo &record);
    int rowsFor(int entries) const;

    CompanyApplyModel *m_model;
    RefreshListView *m_list;
    int m_columns = 1;
};
