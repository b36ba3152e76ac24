#pragma once

#include "ui/pages/home/home_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class AdaptiveGridLayout;
class CaseStatusTile;
class HomeRemindWidget;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class RippleWidget;
class ScaleDownLabel;

// The home tab: the selected organisation's income, latest notices, hot news
// and case distribution, under a top bar that names the organisation and
// switches it. Reloads on an organisation change, on a return to tab 0 and on
// a pull-down. Two seconds after it opens it offers the profile reminder
// and, once, a newer version.
class HomePage final : public QWidget
{
    Q_OBJECT
public:
    // Runs action after ms unless context is gone. Tests install their own
    // to step the delays; an empty one restores the timer.
    using DelayStarter = std::function<void(int ms, QObject *context, std::function<void()> action)>;
    static void setDelayStarter(DelayStarter starter);
    static constexpr int kOfferDelayMs = 2000;
    // The case distribution's tile width: the columns are the inner width
    // divided by it.
    static constexpr int kCaseTileWidth = 120;

    explicit HomePage(QWidget *parent = nullptr);
    ~HomePage() override;

    HomeModel *model() const { return m_model; }
    // What shows: the busy view, the error view or the content.
    QWidget *currentView() const;
    QWidget *contentView() const { return m_content; }
    RippleWidget *companyBar() const { return m_companyBar; }
    QString companyBarText() const;
    ScaleDownLabel *paymentAmountLabel() const { return m_payment; }
    ScaleDownLabel *allPaymentAmountLabel() const { return m_allPayment; }
    RippleWidget *noticeHeading() const { return m_noticeHeading; }
    // One row per notice shown (badge and title), or the empty view.
    QWidget *noticeBody() const { return m_noticeBody; }
    HomeRemindWidget *newsCard() const { return m_newsCard; }
    QList<CaseStatusTile *> caseTiles() const { return m_tiles; }
    AdaptiveGridLayout *caseGrid() const { return m_caseGrid; }

    // What a pull-down does: reloads the organisations without waiting and
    // awaits the notices.
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildIncomeCard();
    QWidget *buildNoticeCard();
    QWidget *buildCaseCard();
    void onModelReady();
    void reload();
    void onCompanyChanged();
    void updateState();
    void updateCard(HomeModel::Card card);
    void updateCompanyBar();
    void updateNotices();
    void updateIncome();
    void updateNews();
    void updateCaseStatus();
    void offerReminder();
    void checkVersion();

    HomeModel *m_model;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_content = nullptr;
    RippleWidget *m_companyBar = nullptr;
    QLabel *m_companyName = nullptr;
    ScaleDownLabel *m_payment = nullptr;
    ScaleDownLabel *m_allPayment = nullptr;
    RippleWidget *m_noticeHeading = nullptr;
    QVBoxLayout *m_noticeHost = nullptr;
    QWidget *m_noticeBody = nullptr;
    HomeRemindWidget *m_newsCard = nullptr;
    AdaptiveGridLayout *m_caseGrid = nullptr;
    QList<CaseStatusTile *> m_tiles;
    bool m_ready = false;
};
