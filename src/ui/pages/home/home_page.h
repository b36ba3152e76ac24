#pragma once

#include "ui/pages/home/view_model/home_model.h"
#include "ui/util/replaceable_delay.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AdaptiveGridLayout;
class CaseStatusTile;
class HomeRemindWidget;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class ViewStateView;
class RefreshListView;
class RippleWidget;
class ShrinkingText;

// The home tab: the selected organisation's income, latest notices, hot news
// and case distribution, under a top bar that names the organisation and
// switches it. Reloads on an organisation change, on a return to tab 0 and on
// a pull-down. Two seconds after it opens it offers the profile reminder
// and, once, a newer version.
class HomePage final : public QWidget
{
    Q_OBJECT
public:
    // Tests step the offer delays by hand.
    using DelayStarter = ReplaceableDelay::Starter;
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
    RefreshListView *listView() const { return m_list; }
    RippleWidget *companyBar() const { return m_companyBar; }
    // Opens the todo calendar ("upcomingCalendar") on the tab's navigator.
    RippleWidget *calendarButton() const { return m_calendarButton; }
    QString companyBarText() const;
    ShrinkingText *paymentAmountLabel() const;
    ShrinkingText *allPaymentAmountLabel() const;
    RippleWidget *noticeHeading() const;
    // One row per notice shown (badge and title), or the empty view.
    QWidget *noticeBody() const;
    HomeRemindWidget *newsCard() const;
    QList<CaseStatusTile *> caseTiles() const;
    AdaptiveGridLayout *caseGrid() const;

    // What a pull-down does: reloads the organisations without waiting and
    // awaits the notices.
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildRow(int row);
    QWidget *buildIncomeCard();
    QWidget *buildNoticeCard();
    QWidget *buildNewsCard();
    QWidget *buildCaseCard();
    // The cards take the model's data in place.
    void showNotices();
    QStringList newsTitles() const;
    void showCaseNodes();
    void onModelReady();
    void reload();
    void onCompanyChanged();
    void updateCard(HomeModel::Card card);
    void updateCompanyBar();
    void offerReminder();
    void checkVersion();

    HomeModel *m_model;
    ViewStateView *m_stack = nullptr;
    QWidget *m_content = nullptr;
    RefreshListView *m_list = nullptr;
    RippleWidget *m_companyBar = nullptr;
    RippleWidget *m_calendarButton = nullptr;
    QLabel *m_companyName = nullptr;
    ShrinkingText *m_payment = nullptr;
    ShrinkingText *m_allPayment = nullptr;
    RippleWidget *m_noticeHeading = nullptr;
    QWidget *m_noticeBody = nullptr;
    QStackedLayout *m_noticePages = nullptr;
    QVBoxLayout *m_noticeRows = nullptr;
    HomeRemindWidget *m_newsCard = nullptr;
    AdaptiveGridLayout *m_caseGrid = nullptr;
    bool m_ready = false;
    // The organisation whose figures the cards were last asked for.
    std::optional<QString> m_loadedCompanyId;
};
