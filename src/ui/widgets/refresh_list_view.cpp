#include "ui/widgets/refresh_list_view.h"

#include "ui/access/keyboard_focus.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/list_footer.h"
#include "util/start_detached.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace refresh_list_view {

const QColor kStateText = QColor::fromRgba(0xFF999999);

// The refresh header above the rows: its height follows the pull.
class Header final : public QWidget
{
public:
    explicit Header(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("refreshHeader"));
        setFixedHeight(0);
    }

    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        AppStyle::setAccessible(this, text, QAccessible::StaticText);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(AppStyle::font(13));
        p.setPen(kStateText);
        // The text sits at the bottom of the opened area, just above the rows.
        const QRect band(0, height() - RefreshListView::kHeaderHeight, width(), RefreshListView::kHeaderHeight);
        p.drawText(band, Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace refresh_list_view

RefreshListView::RefreshListView(QWidget *parent)
    : QWidget(parent)
    , m_headerResult(new QTimer(this))
    , m_endCheck(new QTimer(this))
{
    setObjectName(QStringLiteral("refreshList"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_listPage = new QWidget(this);
    auto *column = new QVBoxLayout(m_listPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headerView = new refresh_list_view::Header(m_listPage);
    m_headerView->setText(headerText());
    // Shown only while open: a closed header is nothing for a reader.
    m_headerView->hide();
    column->addWidget(m_headerView);
    m_stack->addWidget(m_listPage);
    m_footerView = new ListFooter(kFooterHeight, m_listPage);
    // An empty list until the page hands over its view, which takes the
    // name given to this one.
    auto *empty = new QListView;
    empty->setFrameShape(QFrame::NoFrame);
    m_view = empty;
    static_cast<QVBoxLayout *>(m_listPage->layout())->addWidget(empty, 1);
    m_footerView->setText(footerText());
    connect(m_footerView, &QAbstractButton::clicked, this, &RefreshListView::requestLoadMore);
    m_gesture = new PullGesture(this, this);
    m_gesture->watch(m_footerView);

    m_headerResult->setSingleShot(true);
    m_headerResult->setInterval(kResultMs);
    connect(m_headerResult, &QTimer::timeout, this, [this] {
        if (m_header == HeaderState::completed || m_header == HeaderState::failed) {
            setHeader(HeaderState::idle);
            openHeader(0);
        }
    });
    // Checks for the end of the list after the current work, so a check
    // never runs inside a layout or a model's notification.
    m_endCheck->setSingleShot(true);
    m_endCheck->setInterval(0);
    connect(m_endCheck, &QTimer::timeout, this, &RefreshListView::loadMoreIfAtEnd);
}

RefreshListView::~RefreshListView()
{
    // What the view tells while it goes is no longer followed.
    if (m_view) {
        m_view->removeEventFilter(this);
        disconnect(m_view->verticalScrollBar(), nullptr, this, nullptr);
        if (auto *items = qobject_cast<QAbstractItemView *>(m_view); items && items->model())
            disconnect(items->model(), nullptr, this, nullptr);
    }
    m_footerView->attach(nullptr);
    m_gesture->attach(nullptr);
}

void RefreshListView::setView(QAbstractScrollArea *view)
{
    if (view == m_view)
        return;
    // A list names itself by its title or its page's, whichever view shows it.
    if (view && m_view && view->accessibleName().isEmpty())
        view->setAccessibleName(m_view->accessibleName());
    if (m_view) {
        m_gesture->attach(nullptr);
        m_footerView->attach(nullptr);
        m_view->removeEventFilter(this);
        disconnect(m_view->verticalScrollBar(), nullptr, this, nullptr);
        if (auto *old = qobject_cast<QAbstractItemView *>(m_view); old && old->model())
            disconnect(old->model(), nullptr, this, nullptr);
        delete m_view;
    }
    m_view = view;
    if (!view)
        return;
    view->setParent(m_listPage);
    static_cast<QVBoxLayout *>(m_listPage->layout())->addWidget(view, 1);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (auto *items = qobject_cast<QAbstractItemView *>(view)) {
        // The footer and the pull follow pixels, not items.
        items->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        if (QAbstractItemModel *model = items->model()) {
            // New rows (a refresh, another search) start at the top; rows
            // added keep what is on show where it is.
            connect(model, &QAbstractItemModel::modelReset, this, [this] {
                m_view->verticalScrollBar()->setValue(0);
                followModel();
            });
            // A page asked for by the footer came: the keys go on from the row
            // above the new ones, before the rows push the footer out of view
            // (so first).
            connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first) {
                if (QAbstractItemView *items = itemView(); items && parent == items->rootIndex())
                    footerFocusToRow(first - 1);
            });
            connect(model, &QAbstractItemModel::rowsInserted, this, &RefreshListView::followModel);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &RefreshListView::followModel);
            connect(model, &QAbstractItemModel::layoutChanged, this, &RefreshListView::followModel);
        }
        items->installEventFilter(this);
    }
    m_gesture->attach(view);
    m_footerView->attach(view);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_endCheck->start(); });
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateFooterShown(); });
    m_footerView->raise();
    followModel();
}

QAbstractItemView *RefreshListView::itemView() const
{
    return qobject_cast<QAbstractItemView *>(m_view);
}

QListView *RefreshListView::listView() const
{
    return qobject_cast<QListView *>(m_view);
}

int RefreshListView::rowCount() const
{
    if (const QAbstractItemView *view = itemView())
        return view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    return m_view ? 1 : 0;
}

void RefreshListView::followModel()
{
    updateFooterShown();
    m_endCheck->start();
}

void RefreshListView::setController(RefreshController *controller)
{
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (!controller)
        return;
    connect(controller, &RefreshController::told, this, &RefreshListView::follow);
    switch (controller->footerState()) {
    case RefreshController::FooterState::idle:
        setFooter(FooterState::idle);
        break;
    case RefreshController::FooterState::noMore:
        setFooter(FooterState::noMore);
        break;
    case RefreshController::FooterState::failed:
        setFooter(FooterState::failed);
        break;
    }
}

RefreshListView::Action RefreshListView::whileAlive(QObject *owner, Action action)
{
    return [owner = QPointer<QObject>(owner), action = std::move(action)]() -> QCoro::Task<void> {
        if (!owner)
            return []() -> QCoro::Task<void> { co_return; }();
        return action();
    };
}

void RefreshListView::setOnRefresh(Action action)
{
    m_onRefresh = std::move(action);
}

void RefreshListView::setOnLoadMore(Action action)
{
    m_onLoadMore = std::move(action);
}

void RefreshListView::setFooterAlwaysShown(bool always)
{
    m_footerAlways = always;
    updateFooterShown();
}

void RefreshListView::setFooterHidden(bool hidden)
{
    m_footerHidden = hidden;
    updateFooterShown();
}

void RefreshListView::setStateView(QWidget *view)
{
    if (view == m_stateView)
        return;
    const bool rowsWereShown = !m_stateView;
    QWidget *leaving = std::exchange(m_stateView, view);
    QWidget *going = leaving ? leaving : m_listPage;
    QWidget *coming = view ? view : m_listPage;
    if (view) {
        m_stack->addWidget(view);
        // A pull over the empty or error view reloads as one over the rows.
        m_gesture->watch(view);
    }
    // The keys held in what goes (its "重试", the rows) go on while both show.
    KeyboardFocus::handOver(going, coming);
    if (view) {
        m_stack->setCurrentWidget(view);
    } else {
        // The rows laid out while out of sight: the footer follows them now.
        m_stack->setCurrentIndex(0);
        followModel();
    }
    if (leaving) {
        m_stack->removeWidget(leaving);
        leaving->hide();
        leaving->deleteLater();
    }
    if (showsRows() != rowsWereShown)
        Q_EMIT rowsShownChanged(showsRows());
}

void RefreshListView::requestRefresh()
{
    if (m_view)
        m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
    startRefresh();
}

void RefreshListView::requestLoadMore()
{
    startLoadMore();
}

QString RefreshListView::headerText() const
{
    switch (m_header) {
    case HeaderState::idle:
    case HeaderState::pulling:
        return QStringLiteral("下拉刷新");
    case HeaderState::armed:
        return QStringLiteral("释放立即刷新");
    case HeaderState::refreshing:
        return QStringLiteral("正在刷新…");
    case HeaderState::completed:
        return QStringLiteral("刷新完成");
    case HeaderState::failed:
        return QStringLiteral("刷新失败");
    }
    return {};
}

QString RefreshListView::footerText() const
{
    switch (m_footer) {
    case FooterState::idle:
        return QStringLiteral("上拉加载更多");
    case FooterState::loading:
        return QStringLiteral("正在加载…");
    case FooterState::noMore:
        return QStringLiteral("没有更多数据了");
    case FooterState::failed:
        return QStringLiteral("加载失败，点击重试");
    }
    return {};
}

bool RefreshListView::isFooterShown() const
{
    return m_footerView->isShown();
}

QWidget *RefreshListView::headerView() const
{
    return m_headerView;
}

void RefreshListView::scrollToEnd()
{
    if (QAbstractItemView *view = itemView())
        view->scrollToBottom();
    if (m_view)
        m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
}

void RefreshListView::follow(RefreshController::Outcome outcome)
{
    using Outcome = RefreshController::Outcome;
    switch (outcome) {
    case Outcome::refreshCompletedFooterReset:
        if (m_footer != FooterState::loading)
            setFooter(FooterState::idle);
        [[fallthrough]];
    case Outcome::refreshCompleted:
        if (m_header == HeaderState::refreshing) {
            setHeader(HeaderState::completed);
            m_headerResult->start();
        }
        break;
    case Outcome::refreshFailed:
        if (m_header == HeaderState::refreshing) {
            setHeader(HeaderState::failed);
            m_headerResult->start();
        }
        break;
    case Outcome::loadComplete:
        setFooter(FooterState::idle);
        break;
    case Outcome::loadNoData:
        setFooter(FooterState::noMore);
        break;
    case Outcome::loadFailed:
        setFooter(FooterState::failed);
        tellFailedPage();
        break;
    }
}

void RefreshListView::tellFailedPage()
{
    // The footer's new text stands beside the rows the keys are on: a reader
    // is told it once, as a message. On the footer itself the change of its
    // name tells it.
    if (!m_footerView->hasFocus())
        m_footerView->tell();
}

void RefreshListView::setHeader(HeaderState state)
{
    if (state == m_header)
        return;
    m_header = state;
    m_headerView->setText(headerText());
    Q_EMIT headerStateChanged(state);
}

void RefreshListView::setFooter(FooterState state)
{
    if (state == m_footer)
        return;
    m_footer = state;
    m_footerView->setText(footerText());
    m_footerView->setPressable(state == FooterState::failed);
    // Tab meets the footer after the rows, as a reader reads them (Qt
    // orders only a widget that takes the focus).
    if (state == FooterState::failed && m_view)
        QWidget::setTabOrder(m_view, m_footerView);
    if (state == FooterState::idle || state == FooterState::noMore)
        footerFocusToRow(rowCount() - 1);
    Q_EMIT footerStateChanged(state);
}

void RefreshListView::openHeader(int height)
{
    height = std::max(height, 0);
    m_headerView->setFixedHeight(height);
    m_headerView->setVisible(height > 0);
}

bool RefreshListView::atTop() const
{
    // A state view has no rows to scroll: it is its own top.
    if (m_stateView)
        return true;
    const QScrollBar *bar = m_view ? m_view->verticalScrollBar() : nullptr;
    return !bar || bar->value() <= bar->minimum();
}

bool RefreshListView::atEnd() const
{
    if (m_stateView)
        return false;
    const QScrollBar *bar = m_view ? m_view->verticalScrollBar() : nullptr;
    return !bar || bar->value() >= bar->maximum();
}

bool RefreshListView::canPull() const
{
    // Busy: the load on its way is the refresh.
    return !m_refreshRunning && !qobject_cast<ViewStateBusyWidget *>(m_stateView);
}

void RefreshListView::pullTo(int height, bool armed)
{
    setHeader(armed ? HeaderState::armed : HeaderState::pulling);
    openHeader(height);
}

void RefreshListView::letGo(bool armed)
{
    if (armed && canPull()) {
        startRefresh();
    } else if (m_header == HeaderState::pulling || m_header == HeaderState::armed) {
        setHeader(HeaderState::idle);
        openHeader(0);
    }
}

void RefreshListView::pullUp()
{
    startLoadMore();
}

void RefreshListView::startRefresh()
{
    if (!canPull())
        return;
    m_gesture->reset();
    if (!m_onRefresh) {
        setHeader(HeaderState::idle);
        openHeader(0);
        return;
    }
    m_refreshRunning = true;
    m_headerResult->stop();
    setHeader(HeaderState::refreshing);
    openHeader(kHeaderHeight);
    startDetached(runAction(m_onRefresh, true));
}

void RefreshListView::startLoadMore()
{
    if (m_loadMoreRunning || m_refreshRunning || !m_onLoadMore || rowCount() == 0 || m_stateView)
        return;
    if (m_footer != FooterState::idle && m_footer != FooterState::failed)
        return;
    m_loadMoreRunning = true;
    m_footerBeforeLoad = m_footer;
    setFooter(FooterState::loading);
    startDetached(runAction(m_onLoadMore, false));
}

QCoro::Task<void> RefreshListView::runAction(Action action, bool refresh)
{
    QPointer<RefreshListView> self(this);
    try {
        co_await action();
    } catch (...) {
        // Pages' actions report through their models; nothing is raised here.
    }
    if (!self)
        co_return;
    if (refresh)
        refreshEnded();
    else
        loadMoreEnded();
}

void RefreshListView::refreshEnded()
{
    m_refreshRunning = false;
    // Nothing was told (the model refused or was gone): just close.
    if (m_header == HeaderState::refreshing) {
        setHeader(HeaderState::idle);
        openHeader(0);
    }
    m_endCheck->start();
}

void RefreshListView::loadMoreEnded()
{
    m_loadMoreRunning = false;
    if (m_footer == FooterState::loading) {
        // Refused without an answer (a refresh was running): no new attempt
        // until the next scroll or change.
        setFooter(m_footerBeforeLoad);
        return;
    }
    m_endCheck->start();
}

void RefreshListView::loadMoreIfAtEnd()
{
    if (m_footer != FooterState::idle || rowCount() == 0 || m_stateView || !isVisible() || !m_view)
        return;
    updateFooterShown();
    if (m_footerView->isShown()) {
        if (!m_footerView->band().intersects(m_view->viewport()->rect()))
            return;
    } else if (!atEnd()) {
        return;
    }
    startLoadMore();
}

void RefreshListView::updateFooterShown()
{
    bool shown = false;
    if (m_view && rowCount() > 0 && !m_footerHidden) {
        shown = m_footerAlways || m_footerView->contentHeight() >= m_view->viewport()->height();
    }
    m_footerView->setShown(shown);
}

void RefreshListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateFooterShown();
    m_endCheck->start();
}

bool RefreshListView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_view)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (key->key() != Qt::Key_Down && key->key() != Qt::Key_End && key->key() != Qt::Key_PageDown)
        return false;
    QAbstractItemView *items = itemView();
    if (!items)
        return false;
    // Looked at once the view has moved its current item.
    const QPersistentModelIndex before = items->currentIndex();
    const bool repeated = key->isAutoRepeat();
    QTimer::singleShot(0, this, [this, before, repeated] { keyedDown(before, repeated); });
    return false;
}

void RefreshListView::keyedDown(const QPersistentModelIndex &before, bool repeated)
{
    QAbstractItemView *items = itemView();
    if (!items || !items->model() || m_stateView || !items->hasFocus())
        return;
    const QModelIndex current = items->currentIndex();
    const int rows = rowCount();
    if (!current.isValid() || rows == 0)
        return;
    const QModelIndex last = items->model()->index(rows - 1, 0, items->rootIndex());
    // The last line of a grid may hold fewer items: a key that moved nothing
    // is past the end too.
    const bool stayed = current == before;
    if (!stayed && items->visualRect(current).bottom() < items->visualRect(last).top())
        return;
    QScrollBar *bar = items->verticalScrollBar();
    bar->setValue(bar->maximum());
    if (m_footer == FooterState::failed && stayed && !repeated)
        startLoadMore();
    else
        m_endCheck->start();
}

void RefreshListView::footerFocusToRow(int row)
{
    QAbstractItemView *items = itemView();
    if (!m_footerView->hasFocus() || !items || !items->model() || !items->selectionModel() || row < 0
        || row >= rowCount())
        return;
    // What is on show stays where it is.
    const bool autoScroll = items->hasAutoScroll();
    items->setAutoScroll(false);
    items->selectionModel()->setCurrentIndex(
        items->model()->index(row, 0, items->rootIndex()), QItemSelectionModel::NoUpdate);
    items->setAutoScroll(autoScroll);
    items->setFocus(Qt::TabFocusReason);
}

void RefreshListView::scrollToRow(int row)
{
    QAbstractItemView *view = itemView();
    if (view && view->model() && row >= 0 && row < rowCount())
        view->scrollTo(view->model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

QRect RefreshListView::rowRect(int row) const
{
    QAbstractItemView *view = itemView();
    if (!view || !view->model() || row < 0 || row >= rowCount())
        return {};
    return QRect(QPoint(), view->visualRect(view->model()->index(row, 0)).size());
}

void RefreshListView::setUniformRowHeights(bool uniform)
{
    if (QListView *list = listView())
        list->setUniformItemSizes(uniform);
}

#include "moc_refresh_list_view.cpp"
