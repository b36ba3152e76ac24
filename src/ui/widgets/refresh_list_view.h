#pragma once

#include "view_model/base/refresh_controller.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class QPainter;
class QStackedLayout;
class QTimer;
class QWheelEvent;
class RowKeys;

namespace refresh_list_view {
class Body;
class Delegate;
class GridBody;
class Header;
class ListBody;
class Rows;
} // namespace refresh_list_view

// The pull-to-refresh list every list page shows. It follows a list model's
// RefreshController (header and footer states), refreshes on a drag past
// the top or a long wheel turn that began there, loads more when the end comes into view (a failed
// page only on the next pull-up or a click on the footer), and hides the
// footer while the rows do not fill the view. Only the visible rows are
// painted or exist as widgets; appending keeps the scroll position.
// See docs/ARCHITECTURE.md, "Pull-to-refresh list".
class RefreshListView : public QWidget
{
    Q_OBJECT
public:
    enum class HeaderState { idle, pulling, armed, refreshing, completed, failed };
    Q_ENUM(HeaderState)
    enum class FooterState { idle, loading, noMore, failed };
    Q_ENUM(FooterState)

    // What a pull runs; the header or footer spins until the task ends.
    using Action = std::function<QCoro::Task<void>()>;

    // A button painted on a row, for the keys and assistive technology:
    // pressing it is a click at its centre.
    struct RowButton {
        QString name;
        QRect rect;
        bool enabled = true;
        // A tick reads as checked or not; other buttons have no such state.
        std::optional<bool> checked = std::nullopt;
    };
    // Rows painted by the page.
    struct RowPainter {
        // Height of a row at the given width (required).
        std::function<int(int row, int width)> height;
        // Paints one row into rect; pressed while the mouse holds it.
        std::function<void(QPainter &painter, const QRect &rect, int row, bool pressed)> paint;
        // What a screen reader reads for the row: its lines in reading order,
        // one per line.
        std::function<QString(int row)> text;
        // The buttons painted on a row spanning rect, in reading order.
        std::function<QList<RowButton>(int row, const QRect &rect)> buttons = {};
        // A row that is chosen or not (a chosen entry), read as checked;
        // none: rows are not checkable.
        std::function<bool(int row)> checked = {};
        // The row the keys start on when they come into the list; none: the first.
        std::function<int()> keysStart = {};
        // The page paints where the keys are (rowKeys()->marks); else the
        // list rings the current row, or its button the keys are on.
        bool ownKeysMark = false;
    };
    // Rows as widgets, made only while visible.
    struct RowWidgets {
        // A new widget for the row; the view parents, places, sizes and deletes it.
        std::function<QWidget *(int row)> create;
        // Height of a row at the given width; without it each row is measured
        // once from a widget made for it (heightForWidth, else sizeHint).
        std::function<int(int row, int width)> height;
        // What a screen reader reads for the row (the widget speaks for itself too).
        std::function<QString(int row)> text;
    };

    // Drag distance past the top (half the mouse's way) that arms a refresh.
    static constexpr int kRefreshTrigger = 56;
    // Wheel turn past the top that arms a refresh, in eighths of a degree:
    // six notches of a common wheel, one turn that began at the top. A turn
    // that scrolled the list up to the top never pulls, nor do two or three
    // quick notches at the top; the refresh starts when the wheel rests.
    static constexpr int kWheelPullAngle = 6 * 120;
    // Height of the open header while refreshing and of the footer.
    static constexpr int kHeaderHeight = 50;
    static constexpr int kFooterHeight = 44;
    // How long "刷新完成"/"刷新失败" stays before the header closes.
    static constexpr int kResultMs = 600;

    explicit RefreshListView(QWidget *parent = nullptr);
    ~RefreshListView() override;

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
    // Every row has the same height (a speed hint for long lists).
    void setUniformRowHeights(bool uniform);

    void setRows(RowPainter painter);
    void setRows(RowWidgets widgets);
    // In place of rows, the items of an item model as the cells of a grid
    // (CardDelegate's cards): the list shows the model itself in a wrapping
    // left-to-right flow, its cells of cellSize(width) for the width the
    // flow fills, painted by the delegate; the footer lies under the last
    // line. The count then follows the model (sync asks nothing more).
    void setItemGrid(
        QAbstractItemModel *items, QAbstractItemDelegate *delegate, std::function<QSize(int width)> cellSize);

    // The number of rows; sync after every model change: rows added at the
    // end are appended, after a refresh (or fewer rows) the rows are reset.
    int rowCount() const { return m_count; }
    void sync(int count);
    // New rows start at the top.
    void resetRows(int count);
    // Repaints (or remakes the widget of) one row, or every visible row.
    void updateRow(int row);
    void updateVisibleRows();
    // Measures one row's height again and keeps its widget (and whatever the
    // person holds pressed in it).
    void remeasureRow(int row);

    // A view shown in place of the rows (busy, error, empty); null shows the
    // rows. The view takes it; the previous one is deleted.
    void setStateView(QWidget *view);
    QWidget *stateView() const { return m_stateView; }

    // What the gestures do, for code and tests.
    void requestRefresh();
    void requestLoadMore();

    HeaderState headerState() const { return m_header; }
    FooterState footerState() const { return m_footer; }
    QString headerText() const;
    QString footerText() const;
    bool isFooterShown() const { return m_footerShown; }
    bool isRefreshing() const { return m_refreshRunning; }
    bool isLoadingMore() const { return m_loadMoreRunning; }

    QListView *listView() const;
    QWidget *headerView() const;
    // The keys of painted rows (where they are, for the page's mark); null
    // with widget rows or a grid.
    RowKeys *rowKeys() const { return m_keys; }
    // The widget on show for a row, or null; and how many exist.
    QWidget *rowWidget(int row) const { return m_rowWidgets.value(row); }
    int rowWidgetCount() const { return int(m_rowWidgets.size()); }
    void scrollToRow(int row);
    void scrollToEnd();
    // A row's rect in its own coordinates: (0,0), its width and height.
    QRect rowRect(int row) const;

Q_SIGNALS:
    // A click on a row: press and release on the same row with no drag in
    // between, not the release that ends a double click; Enter on the current
    // row. `at` is in the row's own coordinates (Enter gives its centre), so
    // a page hit-tests the inner targets it paints (a tick, a fold).
    void rowClicked(int row, QPoint at);
    void headerStateChanged(RefreshListView::HeaderState state);
    void footerStateChanged(RefreshListView::FooterState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class refresh_list_view::Body;
    friend class refresh_list_view::Delegate;
    friend class refresh_list_view::GridBody;
    friend class refresh_list_view::Rows;

    void attachBody();
    void forgetAccessible();
    int rowHeight(int row, int width) const;
    void paintRow(QPainter &painter, const QRect &rect, int row) const;
    QString rowText(int row) const;
    QList<RowButton> rowButtons(int row, const QRect &rect) const;
    std::optional<bool> rowChecked(int row) const;
    // As a click on the row's centre (button -1) or on its button's.
    void pressRow(int row, int button);

    void follow(RefreshController::Outcome outcome);
    void setHeader(HeaderState state);
    void setFooter(FooterState state);
    void openHeader(int height);
    void closeHeaderLater();
    void startRefresh();
    void startLoadMore();
    [[nodiscard]] QCoro::Task<void> runAction(Action action, bool refresh);
    void refreshEnded();
    void loadMoreEnded();
    bool atTop() const;
    bool atEnd() const;
    // Loads more when the end of the list is in view and more may follow.
    void loadMoreIfAtEnd();
    void updateFooterShown();
    void placeRowWidgets();
    void dropRowWidgets();
    // The row widgets on show, top to bottom.
    QList<QWidget *> shownRowWidgets() const;
    void showRowTakingFocus(QWidget *widget, Qt::FocusReason reason);
    void watchRowWidget(QWidget *widget);
    bool turnWheel(QWheelEvent *wheel);
    void wheelPull(int delta);
    void wheelRested();
    bool dragEvent(QObject *watched, QEvent *event);
    void cancelPress(QObject *watched);
    void clickIndex(const QModelIndex &index, QPoint at);

    QPointer<RefreshController> m_controller;
    Action m_onRefresh;
    Action m_onLoadMore;
    RowPainter m_painter;
    RowWidgets m_widgets;
    RowKeys *m_keys = nullptr;
    bool m_widgetMode = false;
    bool m_footerAlways = false;
    bool m_footerHidden = false;
    bool m_footerShown = false;
    int m_count = 0;
    bool m_resetPending = false;
    mutable QHash<int, int> m_measured;
    mutable int m_measuredWidth = -1;

    HeaderState m_header = HeaderState::idle;
    FooterState m_footer = FooterState::idle;
    bool m_refreshRunning = false;
    bool m_loadMoreRunning = false;
    FooterState m_footerBeforeLoad = FooterState::idle;
    int m_pressedRow = -1;

    // Gestures.
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_pullingUp = false;
    QPointF m_pressAt;
    bool m_pressAtTop = false;
    bool m_pressAtEnd = false;
    bool m_cancellingPress = false;
    // A drag that is no pull still lets go of the pressed row.
    bool m_pressCancelled = false;
    bool m_secondOfDouble = false;
    QPoint m_releaseAt;
    // The turn of the wheel now going on (events less than kWheelIdleMs
    // apart): whether it began with the list at the top, and how far it
    // turned past the top since.
    bool m_wheelFromTop = false;
    int m_wheelPull = 0;
    QTimer *m_wheelIdle;
    QTimer *m_headerResult;
    QTimer *m_endCheck;

    refresh_list_view::Header *m_headerView;
    refresh_list_view::ListBody *m_body;
    // The grid's list, else null.
    refresh_list_view::GridBody *m_grid = nullptr;
    QPointer<QAbstractItemModel> m_items;
    refresh_list_view::Rows *m_rows;
    QStackedLayout *m_stack;
    QWidget *m_stateView = nullptr;
    QHash<int, QWidget *> m_rowWidgets;
};
