#pragma once

#include "ui/widgets/pull_gesture.h"
#include "view_model/base/refresh_controller.h"

#include <QCoro/QCoroTask>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;
class QAbstractScrollArea;
class QListView;
class QStackedLayout;
class QTimer;
class ListFooter;

namespace refresh_list_view {
class Header;
} // namespace refresh_list_view

// The pull-to-refresh piece every list page shows, apart from what shows
// the rows: a frame around any item view (over the page's own model) or
// scroll area. It follows a list model's RefreshController (header and
// footer states), refreshes on a drag past the top or a long wheel turn
// that began there (PullGesture), loads more when the end comes into view
// (a failed page once per wheel turn, drag up, press of the footer or key),
// and hides the footer while the rows do not fill the view (ListFooter). ↓,
// End or PageDown that leave the keys on the last line of an item view
// bring the footer into view as the wheel does. A pull reloads over the
// empty and error views too (not while busy). The view follows its model's
// own signals: a reset starts at the top, inserted rows keep the scroll
// position, and the footer's focus goes to the row above it when it has no
// more to do.
// See docs/ARCHITECTURE.md, "Pull-to-refresh list".
class RefreshListView : public QWidget, private PullGesture::Target
{
    Q_OBJECT
public:
    enum class HeaderState { idle, pulling, armed, refreshing, completed, failed };
    Q_ENUM(HeaderState)
    enum class FooterState { idle, loading, noMore, failed };
    Q_ENUM(FooterState)

    // What a pull runs; the header or footer spins until the task ends.
    using Action = std::function<QCoro::Task<void>()>;

    // Height of the open header while refreshing and of the footer.
    static constexpr int kHeaderHeight = 50;
    static constexpr int kFooterHeight = 44;
    static constexpr int kRefreshTrigger = PullGesture::kRefreshTrigger;
    static constexpr int kWheelPullAngle = PullGesture::kWheelPullAngle;
    // How long "刷新完成"/"刷新失败" stays before the header closes.
    static constexpr int kResultMs = 600;

    explicit RefreshListView(QWidget *parent = nullptr);
    ~RefreshListView() override;

    // Shows `view` under the header: an item view whose model is set (the
    // page's model or a proxy of it), or any scroll area. The frame takes
    // it; the previous one is deleted.
    void setView(QAbstractScrollArea *view);
    QAbstractScrollArea *scrollArea() const { return m_view; }
    // The view as an item view, and as a list view; null when it is not one.
    QAbstractItemView *itemView() const;
    QListView *listView() const;
    // The rows of the view's model (a scroll area that is no item view: 1).
    int rowCount() const;

    void setController(RefreshController *controller);
    void setOnRefresh(Action action);
    // The action, run only while its owner (the page that set it) lives;
    // once the owner is gone it does nothing.
    static Action whileAlive(QObject *owner, Action action);
    void setOnLoadMore(Action action);
    // A page that always shows its footer, even under a short list.
    void setFooterAlwaysShown(bool always);
    // A page that only refreshes: no load-more footer at all.
    void setFooterHidden(bool hidden);

    // A view shown in place of the rows (busy, error, empty); null shows the
    // rows. The view takes it; the previous one is deleted.
    void setStateView(QWidget *view);
    QWidget *stateView() const { return m_stateView; }
    // The rows are on show: no state view stands in their place.
    bool showsRows() const { return !m_stateView; }

    // What the gestures do, for code and tests.
    void requestRefresh();
    void requestLoadMore();

    HeaderState headerState() const { return m_header; }
    FooterState footerState() const { return m_footer; }
    QString headerText() const;
    QString footerText() const;
    bool isFooterShown() const;
    bool isRefreshing() const { return m_refreshRunning; }
    bool isLoadingMore() const { return m_loadMoreRunning; }

    QWidget *headerView() const;
    ListFooter *footerView() const { return m_footerView; }
    PullGesture *gesture() const { return m_gesture; }
    void scrollToEnd();

    // The view's rows, for pages and tests: scrolled to the top of the view,
    // their place in the row's own coordinates, uniform heights for speed.
    void scrollToRow(int row);
    QRect rowRect(int row) const;
    void setUniformRowHeights(bool uniform);

Q_SIGNALS:
    void headerStateChanged(RefreshListView::HeaderState state);
    void footerStateChanged(RefreshListView::FooterState state);
    // A state view took the rows' place, or the rows came back. What a page
    // shows beside the rows from the same load follows: a failed load's
    // error view stands for all that load fed.
    void rowsShownChanged(bool shown);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // PullGesture::Target
    bool atTop() const override;
    bool atEnd() const override;
    bool canPull() const override;
    void pullTo(int height, bool armed) override;
    void letGo(bool armed) override;
    void pullUp() override;

    void follow(RefreshController::Outcome outcome);
    void followModel();
    void setHeader(HeaderState state);
    void setFooter(FooterState state);
    // A page asked for failed: told to a reader.
    void tellFailedPage();
    void openHeader(int height);
    void startRefresh();
    void startLoadMore();
    [[nodiscard]] QCoro::Task<void> runAction(Action action, bool refresh);
    void refreshEnded();
    void loadMoreEnded();
    // Loads more when the end of the list is in view and more may follow.
    void loadMoreIfAtEnd();
    void updateFooterShown();
    // After a key that moves down: on the last line the footer comes into
    // view; a key pressed there again asks for a failed page once more.
    void keyedDown(const QPersistentModelIndex &before, bool repeated);
    // The footer has focus and nothing more to do: the keys go on from `row`.
    void footerFocusToRow(int row);

    QPointer<RefreshController> m_controller;
    Action m_onRefresh;
    Action m_onLoadMore;
    bool m_footerAlways = false;
    bool m_footerHidden = false;

    HeaderState m_header = HeaderState::idle;
    FooterState m_footer = FooterState::idle;
    bool m_refreshRunning = false;
    bool m_loadMoreRunning = false;
    FooterState m_footerBeforeLoad = FooterState::idle;

    QTimer *m_headerResult;
    QTimer *m_endCheck;
    refresh_list_view::Header *m_headerView;
    QWidget *m_listPage;
    QAbstractScrollArea *m_view = nullptr;
    ListFooter *m_footerView;
    PullGesture *m_gesture;
    QStackedLayout *m_stack;
    QWidget *m_stateView = nullptr;
};
