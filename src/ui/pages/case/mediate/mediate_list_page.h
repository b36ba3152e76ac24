#pragma once

#include "view_model/base/load_step.h"

#include "ui/pages/case/case_tab_list.h"
#include "ui/widgets/card_delegate.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class AppBottomButton;
class CaseFilterToolbar;
class MediateListModel;
class RefreshListView;
struct MediateInfo;

// The mediation cases of one status tab of the case tab: the status chips
// and filter, a grid of cards, and on the pending tab one tick at a time and
// "接单" after the agreement. Every host rebuild reloads page 1 with the
// case tab's search text.
class MediateListPage final : public QWidget, public CaseTabList
{
    Q_OBJECT
public:
    explicit MediateListPage(CaseTabListHost host, QWidget *parent = nullptr);
    ~MediateListPage() override;

    MediateListModel *model() const { return m_model; }
    CaseFilterToolbar *toolbar() const { return m_toolbar; }
    RefreshListView *listView() const { return m_list; }
    CardDelegate *grid() const { return m_grid; }
    bool isReceiveButtonShown() const;
    AppBottomButton *receiveButton() const { return m_receive; }

    void hostRebuilt() override;
    // The "接单" action.
    [[nodiscard]] QCoro::Task<void> receive();

    // "调解费：0元" or "风险提成比例：" with the percentage.
    static QString mediationFeeText(const MediateInfo &info);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Page 1 with the host's keyword; a failure is also toasted.
    [[nodiscard]] QCoro::Task<void> reload(Reload reload);
    static QStringList cardLines(const MediateInfo &info);
    void paintCard(QPainter &painter, const QRect &card, int item) const;
    QList<CardDelegate::Button> cardButtons(int item, const QRect &card);
    // Pending: ticks or unticks; otherwise opens the case until it returns.
    [[nodiscard]] QCoro::Task<void> tapCard(int item);
    void select(int item, bool value);
    void setReceiveButtonShown(bool shown);
    void placeReceiveButton();

    CaseTabListHost m_host;
    MediateListModel *m_model;
    CaseFilterToolbar *m_toolbar;
    RefreshListView *m_list;
    CardDelegate *m_grid;
    AppBottomButton *m_receive;
    bool m_started = false;
    bool m_receiving = false;
};
