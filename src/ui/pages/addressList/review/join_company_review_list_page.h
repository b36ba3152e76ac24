#pragma once

#include "model/entity/company_review_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CompanyApplyModel;
class QAbstractButton;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

// "申请历史" in the address book: the user's creation and join applications
// as cards; a card opens the application's result in a right-hand window.
class JoinCompanyReviewListPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardWidth = 275;
    static constexpr int kCardHeight = 88;

    explicit JoinCompanyReviewListPage(QWidget *parent = nullptr);
    ~JoinCompanyReviewListPage() override;

    CompanyApplyModel *model() const { return m_model; }
    QWidget *resultView() const { return m_view; }
    QList<QAbstractButton *> cards() const { return m_cards; }
    int columns() const { return m_columns; }
    // The badge text of a state: none and under review "审核中", ...
    static QString badgeText(std::optional<CompanyReviewStatus> status);

    [[nodiscard]] QCoro::Task<void> open(CompanyReviewInfo record);
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *buildGrid();
    QAbstractButton *buildCard(const CompanyReviewInfo &record, QWidget *parent);
    void placeCards();

    CompanyApplyModel *m_model;
    QVBoxLayout *m_host;
    QWidget *m_view = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QAbstractButton *> m_cards;
    int m_columns = 0;
};
