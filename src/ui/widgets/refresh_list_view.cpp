#include "ui/widgets/refresh_list_view.h"

#include "ui/util/keyboard_focus.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/press_holds_still.h"
#include "ui/widgets/row_keys.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <utility>

namespace refresh_list_view {

constexpr int kDragSlop = 8;
// A drag moves the header by half its distance, up to this height.
constexpr int kMaxPull = 2 * RefreshListView::kRefreshTrigger;
// A pull-up of at least this distance at the end asks for the next page.
constexpr int kPullUpDistance = 24;
// A pause of the wheel this long ends its turn: an armed pull refreshes, an
// unfinished one closes the header.
constexpr int kWheelIdleMs = 300;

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

// The item model behind the list: one item per row, and the footer last.
class Rows final : public QAbstractListModel
{
public:
    Rows(RefreshListView *owner)
        : QAbstractListModel(owner)
        , m_owner(owner)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        return m_owner->m_count + (m_owner->m_footerShown ? 1 : 0);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::CheckStateRole && !isFooter(index)) {
            const std::optional<bool> checked = m_owner->rowChecked(index.row());
            return checked ? QVariant(*checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        }
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const QString text = isFooter(index) ? m_owner->footerText() : m_owner->rowText(index.row());
        // A reader reads a line whole, whatever the screen breaks it at.
        return role == Qt::AccessibleTextRole ? StringUtils::withoutLayoutMarks(text) : text;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (index.isValid() && !isFooter(index) && m_owner->rowChecked(index.row()))
            return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
        return Qt::ItemIsEnabled;
    }

    bool isFooter(const QModelIndex &index) const { return index.isValid() && index.row() >= m_owner->m_count; }

    using QAbstractListModel::beginInsertRows;
    using QAbstractListModel::beginRemoveRows;
    using QAbstractListModel::beginResetModel;
    using QAbstractListModel::endInsertRows;
    using QAbstractListModel::endRemoveRows;
    using QAbstractListModel::endResetModel;

private:
    RefreshListView *m_owner;
};

class Delegate final : public QStyledItemDelegate
{
public:
    Delegate(RefreshListView *owner, Rows *rows)
        : QStyledItemDelegate(owner)
        , m_owner(owner)
        , m_rows(rows)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int width = m_owner->listView()->viewport()->width();
        if (m_rows->isFooter(index))
            return { width, RefreshListView::kFooterHeight };
        return { width, m_owner->rowHeight(index.row(), width) };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        if (m_rows->isFooter(index)) {
            painter->setFont(AppStyle::font(13));
            painter->setPen(kStateText);
            painter->drawText(option.rect, Qt::AlignCenter, m_owner->footerText());
        } else {
            painter->setClipRect(option.rect);
            m_owner->paintRow(*painter, option.rect, index.row());
            paintKeysMark(painter, option.rect, index.row());
        }
        painter->restore();
    }

    // Where the keys are, unless the page paints it: a ring around the row
    // or around its button they are on.
    void paintKeysMark(QPainter *painter, const QRect &rect, int row) const
    {
        const RowKeys *keys = m_owner->m_keys;
        if (!keys || m_owner->m_painter.ownKeysMark || !keys->marks(row))
            return;
        QRect ringed = rect.adjusted(2, 2, -2, -2);
        if (keys->currentButton() >= 0) {
            const QList<RefreshListView::RowButton> buttons = m_owner->rowButtons(row, rect);
            if (keys->currentButton() < buttons.size())
                ringed = buttons.at(keys->currentButton()).rect;
        }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(AppStyle::primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(ringed).adjusted(1, 1, -1, -1), 4, 4);
    }

protected:
    // The row's click is the list's; the page hit-tests what it paints.
    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        return false;
    }

private:
    RefreshListView *m_owner;
    Rows *m_rows;
};

// The scrolling list, of rows or of a grid's cells.
class ListBody : public QListView
{
public:
    ListBody(RefreshListView *owner, QWidget *parent)
        : QListView(parent)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("refreshListBody"));
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setResizeMode(QListView::Adjust);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        verticalScrollBar()->setSingleStep(20);
    }

    void layoutNow() { executeDelayedItemsLayout(); }
    void relayout() { scheduleDelayedItemsLayout(); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        pressHoldingStill(this, [this, event] { QListView::mousePressEvent(event); });
    }

    RefreshListView *m_owner;
};

// The list of rows. Row widgets follow every layout and scroll. Painted
// rows are read through Qt's table of the list, one node per row, named by
// the row's text; widget rows by RowWidgetsAccessible.
class Body final : public ListBody
{
public:
    Body(RefreshListView *owner, QWidget *parent)
        : ListBody(owner, parent)
    {
        installRowWidgetsAccessible();
    }

    bool widgetRows() const { return m_owner->m_widgetMode; }
    QList<QWidget *> rowWidgets() const { return m_owner->shownRowWidgets(); }

    static void installRowWidgetsAccessible();

protected:
    void updateGeometries() override
    {
        QListView::updateGeometries();
        m_owner->placeRowWidgets();
    }

    void scrollContentsBy(int dx, int dy) override
    {
        QListView::scrollContentsBy(dx, dy);
        m_owner->placeRowWidgets();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            m_owner->clickIndex(currentIndex(), QRect(QPoint(), visualRect(currentIndex()).size()).center());
            return;
        }
        QListView::keyPressEvent(event);
    }
};

// A list of widget rows to assistive technology: its children are the row
// widgets on show, which speak for themselves (their labels and buttons).
class RowWidgetsAccessible final : public QAccessibleWidget
{
public:
    explicit RowWidgetsAccessible(Body *body)
        : QAccessibleWidget(body, QAccessible::List)
    {
    }

    int childCount() const override { return int(body()->rowWidgets().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> widgets = body()->rowWidgets();
        return index >= 0 && index < widgets.size() ? QAccessible::queryAccessibleInterface(widgets.at(index))
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(body()->rowWidgets().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    Body *body() const { return static_cast<Body *>(widget()); }
};

void Body::installRowWidgetsAccessible()
{
    static const bool installed = [] {
        // Painted rows: none made here, so Qt's own table of the list reads them.
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            auto *body = dynamic_cast<Body *>(object);
            return body && body->widgetRows() ? new RowWidgetsAccessible(body) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

// The list of a grid: the items of the owner's item model in a wrapping
// left-to-right flow of cells of one size, which follows the width the flow
// fills; the footer is a band under the last line of cells. Its own Qt
// accessible table reads it, one node per item.
class GridBody final : public ListBody
{
public:
    GridBody(RefreshListView *owner, QWidget *parent, std::function<QSize(int width)> cellSize)
        : ListBody(owner, parent)
        , m_cellSize(std::move(cellSize))
    {
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setUniformItemSizes(true);
    }

    // The width the flow wraps at: Qt leaves room for a scroll bar that may
    // come, so the cells need not move when it does.
    int flowWidth() const
    {
        int width = maximumViewportSize().width();
        const QScrollBar *bar = verticalScrollBar();
        if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
            && !style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, bar)) {
            int frame = 0;
            if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this)) {
                QStyleOption option;
                option.initFrom(this);
                frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option);
            }
            width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) + frame;
        }
        return width;
    }

    // The cells' height, the footer left out.
    int contentHeight()
    {
        layoutNow();
        return contentsSize().height();
    }

    QRect footerBand() const
    {
        if (!m_owner->m_footerShown)
            return {};
        return QRect(
            0, contentsSize().height() - verticalOffset(), viewport()->width(), RefreshListView::kFooterHeight);
    }

    void footerChanged()
    {
        updateGeometries();
        viewport()->update();
    }

    // The cells for the width the flow now fills. Another column count lays
    // every line out anew: the first item on show before (top) stays on top.
    void fitCells(const QModelIndex &top = QModelIndex())
    {
        const int width = flowWidth();
        const QSize cell = m_cellSize(width);
        if (cell == gridSize() || cell.isEmpty())
            return;
        const int before = std::exchange(m_columns, std::max(1, width / cell.width()));
        setGridSize(cell);
        if (top.isValid() && m_columns != before) {
            layoutNow();
            scrollTo(top, QAbstractItemView::PositionAtTop);
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // Read before Qt looks at the new width with the old cells.
        const QModelIndex top = verticalOffset() > 0 ? indexAt(QPoint(1, 1)) : QModelIndex();
        ListBody::resizeEvent(event);
        fitCells(top);
        // The new lines now, not after a paint of the old ones: the cards
        // on show are painted once.
        layoutNow();
    }

    void updateGeometries() override
    {
        ListBody::updateGeometries();
        if (m_owner->m_footerShown) {
            const int end = contentsSize().height() + RefreshListView::kFooterHeight - viewport()->height();
            verticalScrollBar()->setRange(0, std::max(0, end));
        }
    }

    void paintEvent(QPaintEvent *event) override
    {
        ListBody::paintEvent(event);
        const QRect band = footerBand();
        if (band.isEmpty() || !band.intersects(event->rect()))
            return;
        QPainter painter(viewport());
        painter.setFont(AppStyle::font(13));
        painter.setPen(kStateText);
        painter.drawText(band, Qt::AlignCenter, m_owner->footerText());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressOnFooter = event->button() == Qt::LeftButton && footerBand().contains(event->position().toPoint());
        ListBody::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ListBody::mouseReleaseEvent(event);
        // A click on the footer asks for the page again, as its row does in a list.
        const bool footer = event->button() == Qt::LeftButton && std::exchange(m_pressOnFooter, false)
            && footerBand().contains(event->position().toPoint());
        if (footer)
            m_owner->requestLoadMore();
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // Without a current item the first key (or the focus) takes the
        // first item on show, not the first of the list.
        if (!currentIndex().isValid()) {
            const QModelIndex shown = indexAt(QPoint(1, 1));
            if (shown.isValid())
                return shown;
        }
        return ListBody::moveCursor(action, modifiers);
    }

private:
    std::function<QSize(int width)> m_cellSize;
    int m_columns = 0;
    bool m_pressOnFooter = false;
};

} // namespace refresh_list_view

using refresh_list_view::Body;
using refresh_list_view::GridBody;
using refresh_list_view::Header;
using refresh_list_view::Rows;

RefreshListView::RefreshListView(QWidget *parent)
    : QWidget(parent)
    , m_wheelIdle(new QTimer(this))
    , m_headerResult(new QTimer(this))
    , m_endCheck(new QTimer(this))
    , m_rows(new Rows(this))
{
    setObjectName(QStringLiteral("refreshList"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    auto *listPage = new QWidget(this);
    auto *column = new QVBoxLayout(listPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headerView = new Header(listPage);
    m_headerView->setText(headerText());
    column->addWidget(m_headerView);
    m_body = new Body(this, listPage);
    m_body->setItemDelegate(new refresh_list_view::Delegate(this, m_rows));
    m_body->setModel(m_rows);
    column->addWidget(m_body, 1);
    m_stack->addWidget(listPage);
    attachBody();

    m_wheelIdle->setSingleShot(true);
    m_wheelIdle->setInterval(refresh_list_view::kWheelIdleMs);
    connect(m_wheelIdle, &QTimer::timeout, this, &RefreshListView::wheelRested);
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

void RefreshListView::attachBody()
{
    m_body->viewport()->installEventFilter(this);
    // Qt's click rule: press and release on the same index; the release was
    // just seen by the filter. Qt takes the second press of a double click
    // for a new one when the first click changed the rows: none here.
    connect(m_body, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (!m_secondOfDouble)
            clickIndex(index, m_releaseAt - m_body->visualRect(index).topLeft());
    });
    connect(m_body->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_endCheck->start(); });
}

void RefreshListView::setItemGrid(
    QAbstractItemModel *items, QAbstractItemDelegate *delegate, std::function<QSize(int width)> cellSize)
{
    dropRowWidgets();
    delete std::exchange(m_keys, nullptr);
    QWidget *listPage = m_body->parentWidget();
    auto *grid = new GridBody(this, listPage, std::move(cellSize));
    delete listPage->layout()->replaceWidget(m_body, grid);
    delete m_body;
    m_body = grid;
    m_grid = grid;
    m_items = items;
    m_footerShown = false;
    grid->setItemDelegate(delegate);
    grid->setModel(items);
    attachBody();
    // The count follows the model; new rows (a refresh, another search)
    // start at the top.
    const auto follow = [this](bool toTop) {
        m_count = m_items ? m_items->rowCount() : 0;
        if (toTop)
            m_body->scrollToTop();
        updateFooterShown();
        m_endCheck->start();
    };
    connect(items, &QAbstractItemModel::modelReset, this, [follow] { follow(true); });
    connect(items, &QAbstractItemModel::rowsInserted, this, [follow] { follow(false); });
    connect(items, &QAbstractItemModel::rowsRemoved, this, [follow] { follow(false); });
    follow(true);
}

RefreshListView::~RefreshListView()
{
    // The keys watch the list, which goes with this view's children.
    delete std::exchange(m_keys, nullptr);
    // Row widgets belong to the viewport; drop them before the rows' functions go.
    dropRowWidgets();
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

void RefreshListView::setUniformRowHeights(bool uniform)
{
    m_body->setUniformItemSizes(uniform);
}

void RefreshListView::setRows(RowPainter painter)
{
    dropRowWidgets();
    m_painter = std::move(painter);
    m_widgets = {};
    if (std::exchange(m_widgetMode, false))
        forgetAccessible();
    delete m_keys;
    m_keys = new RowKeys(this,
        RowKeys::Options {
            [this](int row, int button) { pressRow(row, button); },
            [this](int row) { return rowButtons(row, m_body->visualRect(m_rows->index(row))); },
            m_painter.keysStart,
        });
    resetRows(m_count);
}

void RefreshListView::setRows(RowWidgets widgets)
{
    dropRowWidgets();
    m_widgets = std::move(widgets);
    m_painter = {};
    const bool changed = !std::exchange(m_widgetMode, true);
    delete std::exchange(m_keys, nullptr);
    if (changed)
        forgetAccessible();
    resetRows(m_count);
}

void RefreshListView::sync(int count)
{
    if (m_grid) {
        // The grid follows its model by itself.
        m_count = m_items ? m_items->rowCount() : 0;
        m_resetPending = false;
        updateFooterShown();
        m_endCheck->start();
        return;
    }
    count = std::max(count, 0);
    if (m_resetPending || count < m_count) {
        resetRows(count);
    } else if (count > m_count) {
        // New rows go in before the footer; what is on show stays where it is.
        m_rows->beginInsertRows(QModelIndex(), m_count, count - 1);
        m_count = count;
        m_rows->endInsertRows();
        updateFooterShown();
    } else {
        updateVisibleRows();
    }
    m_resetPending = false;
    m_endCheck->start();
}

void RefreshListView::resetRows(int count)
{
    if (m_grid) {
        sync(count);
        return;
    }
    dropRowWidgets();
    m_rows->beginResetModel();
    m_count = std::max(count, 0);
    m_measured.clear();
    m_footerShown = false;
    m_rows->endResetModel();
    m_resetPending = false;
    // New rows (a refresh, another search) start at the top.
    m_body->scrollToTop();
    updateFooterShown();
    m_endCheck->start();
}

void RefreshListView::updateRow(int row)
{
    if (row < 0 || row >= m_count)
        return;
    if (m_grid) {
        m_body->update(m_body->model()->index(row, 0));
        return;
    }
    m_measured.remove(row);
    if (QWidget *widget = m_rowWidgets.take(row))
        widget->deleteLater();
    const QModelIndex index = m_rows->index(row);
    Q_EMIT m_rows->dataChanged(index, index);
    // Its height may have changed.
    m_body->relayout();
}

void RefreshListView::remeasureRow(int row)
{
    if (row < 0 || row >= m_count)
        return;
    if (m_grid) {
        updateRow(row);
        return;
    }
    m_measured.remove(row);
    const QModelIndex index = m_rows->index(row);
    Q_EMIT m_rows->dataChanged(index, index);
    m_body->relayout();
}

void RefreshListView::updateVisibleRows()
{
    const QList<int> shown = m_rowWidgets.keys();
    for (int row : shown)
        m_measured.remove(row);
    dropRowWidgets();
    m_body->relayout();
    m_body->viewport()->update();
}

void RefreshListView::setStateView(QWidget *view)
{
    if (view == m_stateView)
        return;
    if (m_stateView) {
        m_stack->removeWidget(m_stateView);
        m_stateView->hide();
        m_stateView->deleteLater();
    }
    m_stateView = view;
    if (view) {
        m_stack->addWidget(view);
        m_stack->setCurrentWidget(view);
    } else {
        m_stack->setCurrentIndex(0);
        m_endCheck->start();
    }
}

void RefreshListView::requestRefresh()
{
    m_body->verticalScrollBar()->setValue(m_body->verticalScrollBar()->minimum());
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

QListView *RefreshListView::listView() const
{
    return m_body;
}

QWidget *RefreshListView::headerView() const
{
    return m_headerView;
}

void RefreshListView::scrollToRow(int row)
{
    if (row >= 0 && row < m_count)
        m_body->scrollTo(m_body->model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

void RefreshListView::scrollToEnd()
{
    m_body->layoutNow();
    m_body->scrollToBottom();
}

QRect RefreshListView::rowRect(int row) const
{
    if (row < 0 || row >= m_count)
        return {};
    return QRect(QPoint(), m_body->visualRect(m_body->model()->index(row, 0)).size());
}

void RefreshListView::clickIndex(const QModelIndex &index, QPoint at)
{
    if (!m_grid && m_rows->isFooter(index))
        requestLoadMore();
    else if (index.isValid())
        Q_EMIT rowClicked(index.row(), at);
}

bool RefreshListView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_cancellingPress)
        return false;
    if (event->type() == QEvent::Wheel && watched == m_body->viewport())
        return turnWheel(static_cast<QWheelEvent *>(event));
    if (event->type() == QEvent::FocusIn && m_widgetMode)
        showRowTakingFocus(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
    return dragEvent(watched, event);
}

void RefreshListView::showRowTakingFocus(QWidget *widget, Qt::FocusReason reason)
{
    // Tab moving into a row below or above the edge brings it into view,
    // which makes the rows after it for the next Tab. A click never scrolls.
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    while (widget && widget->parentWidget() != m_body->viewport())
        widget = widget->parentWidget();
    const int row = widget ? m_rowWidgets.key(widget, -1) : -1;
    if (row >= 0)
        m_body->scrollTo(m_rows->index(row));
}

void RefreshListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateFooterShown();
    m_endCheck->start();
}

int RefreshListView::rowHeight(int row, int width) const
{
    if (!m_widgetMode)
        return m_painter.height ? m_painter.height(row, width) : 0;
    if (m_widgets.height)
        return m_widgets.height(row, width);
    if (width != m_measuredWidth) {
        m_measured.clear();
        m_measuredWidth = width;
    }
    if (auto found = m_measured.constFind(row); found != m_measured.cend())
        return *found;
    int height = 0;
    if (m_widgets.create) {
        const std::unique_ptr<QWidget> probe(m_widgets.create(row));
        if (probe) {
            probe->ensurePolished();
            height = probe->hasHeightForWidth() ? probe->heightForWidth(width) : probe->sizeHint().height();
        }
    }
    m_measured.insert(row, height);
    return height;
}

void RefreshListView::paintRow(QPainter &painter, const QRect &rect, int row) const
{
    if (!m_widgetMode && m_painter.paint)
        m_painter.paint(painter, rect, row, row == m_pressedRow);
}

QString RefreshListView::rowText(int row) const
{
    const auto &text = m_widgetMode ? m_widgets.text : m_painter.text;
    return text ? text(row) : QString();
}

QList<RefreshListView::RowButton> RefreshListView::rowButtons(int row, const QRect &rect) const
{
    return !m_widgetMode && m_painter.buttons ? m_painter.buttons(row, rect) : QList<RowButton>();
}

void RefreshListView::forgetAccessible()
{
    // Rows of the other kind are read by another interface: the next
    // question makes it. Qt makes and keeps a node even while no reader
    // listens (naming the list does), so it goes whether one listens or not.
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(m_body))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

std::optional<bool> RefreshListView::rowChecked(int row) const
{
    if (m_widgetMode || !m_painter.checked)
        return std::nullopt;
    return m_painter.checked(row);
}

void RefreshListView::pressRow(int row, int button)
{
    if (row < 0 || row >= m_count)
        return;
    const QModelIndex index = m_rows->index(row);
    const QRect rect = m_body->visualRect(index);
    if (button < 0) {
        clickIndex(index, QRect(QPoint(), rect.size()).center());
        return;
    }
    const QList<RowButton> buttons = rowButtons(row, rect);
    if (button < buttons.size() && buttons.at(button).enabled)
        clickIndex(index, buttons.at(button).rect.center() - rect.topLeft());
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
        m_resetPending = true;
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
        break;
    }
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
    if (m_footerShown && m_grid) {
        m_grid->viewport()->update(m_grid->footerBand());
    } else if (m_footerShown) {
        const QModelIndex footer = m_rows->index(m_count);
        Q_EMIT m_rows->dataChanged(footer, footer);
    }
    Q_EMIT footerStateChanged(state);
}

void RefreshListView::openHeader(int height)
{
    m_headerView->setFixedHeight(std::max(height, 0));
}

void RefreshListView::startRefresh()
{
    if (m_refreshRunning || m_stateView)
        return;
    m_wheelIdle->stop();
    m_wheelPull = 0;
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
    if (m_loadMoreRunning || m_refreshRunning || !m_onLoadMore || m_count == 0 || m_stateView)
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

bool RefreshListView::atTop() const
{
    const QScrollBar *bar = m_body->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

bool RefreshListView::atEnd() const
{
    const QScrollBar *bar = m_body->verticalScrollBar();
    return bar->value() >= bar->maximum();
}

void RefreshListView::loadMoreIfAtEnd()
{
    if (m_footer != FooterState::idle || m_count == 0 || m_stateView || !isVisible())
        return;
    m_body->layoutNow();
    if (m_footerShown) {
        const QRect footer = m_grid ? m_grid->footerBand() : m_body->visualRect(m_rows->index(m_count));
        if (!footer.intersects(m_body->viewport()->rect()))
            return;
    } else if (!atEnd()) {
        return;
    }
    startLoadMore();
}

void RefreshListView::updateFooterShown()
{
    bool shown = m_count > 0 && m_footerAlways && !m_footerHidden;
    if (m_count > 0 && !shown && !m_footerHidden) {
        const int available = m_body->viewport()->height();
        const int width = m_body->viewport()->width();
        int used = 0;
        if (m_grid)
            used = m_grid->contentHeight();
        for (int row = 0; !m_grid && row < m_count && used < available; ++row)
            used += rowHeight(row, width);
        shown = used >= available;
    }
    if (shown == m_footerShown)
        return;
    if (m_grid) {
        m_footerShown = shown;
        m_grid->footerChanged();
        return;
    }
    if (shown) {
        m_rows->beginInsertRows(QModelIndex(), m_count, m_count);
        m_footerShown = true;
        m_rows->endInsertRows();
    } else {
        m_rows->beginRemoveRows(QModelIndex(), m_count, m_count);
        m_footerShown = false;
        m_rows->endRemoveRows();
    }
}

void RefreshListView::placeRowWidgets()
{
    if (m_grid)
        return;
    if (!m_widgetMode || !m_widgets.create)
        return;
    if (m_count == 0) {
        dropRowWidgets();
        return;
    }
    const QRect view = m_body->viewport()->rect();
    const QModelIndex top = m_body->indexAt(QPoint(1, view.top()));
    const QModelIndex bottom = m_body->indexAt(QPoint(1, view.bottom()));
    // One row beyond each edge, so a small scroll shows no blank.
    const int first = std::max(0, (top.isValid() ? top.row() : 0) - 1);
    const int last = std::min(m_count - 1, (bottom.isValid() ? bottom.row() : m_count - 1) + 1);
    for (auto it = m_rowWidgets.begin(); it != m_rowWidgets.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            it.value()->deleteLater();
            it = m_rowWidgets.erase(it);
        } else {
            ++it;
        }
    }
    bool made = false;
    for (int row = first; row <= last; ++row) {
        const QRect rect = m_body->visualRect(m_rows->index(row));
        QWidget *widget = m_rowWidgets.value(row);
        if (!widget) {
            widget = m_widgets.create(row);
            if (!widget)
                continue;
            widget->setParent(m_body->viewport());
            watchRowWidget(widget);
            m_rowWidgets.insert(row, widget);
            made = true;
        }
        widget->setGeometry(rect);
        widget->show();
    }
    // A row made now would come last in the window's Tab order: the rows'
    // stops go where the list stands, top to bottom.
    if (made)
        KeyboardFocus::placeStopsBefore(shownRowWidgets(), m_body);
}

QList<QWidget *> RefreshListView::shownRowWidgets() const
{
    QList<int> rows = m_rowWidgets.keys();
    std::sort(rows.begin(), rows.end());
    QList<QWidget *> widgets;
    for (int row : std::as_const(rows))
        widgets << m_rowWidgets.value(row);
    return widgets;
}

void RefreshListView::dropRowWidgets()
{
    for (QWidget *widget : std::as_const(m_rowWidgets)) {
        widget->hide();
        widget->deleteLater();
    }
    m_rowWidgets.clear();
}

void RefreshListView::watchRowWidget(QWidget *widget)
{
    widget->installEventFilter(this);
    const QList<QWidget *> inner = widget->findChildren<QWidget *>();
    for (QWidget *child : inner) {
        // A list inside a row pulls by itself.
        bool nested = false;
        for (QWidget *up = child; up && up != widget && !nested; up = up->parentWidget())
            nested = qobject_cast<RefreshListView *>(up);
        if (!nested)
            child->installEventFilter(this);
    }
}

bool RefreshListView::turnWheel(QWheelEvent *wheel)
{
    const int dy = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->pixelDelta().y();
    // A turn is the wheel's events with no pause between them; only one that
    // began at the top may pull, so scrolling up to the top never does.
    if (!m_wheelIdle->isActive())
        m_wheelFromTop = atTop();
    m_wheelIdle->start();
    if (dy > 0 && atTop()) {
        // Momentum is the scroll's, not the person's.
        if (m_wheelFromTop && wheel->phase() != Qt::ScrollMomentum)
            wheelPull(dy);
        return true;
    }
    if (dy < 0 && m_wheelPull > 0) {
        // Turning back lets go of the pull, for the rest of this turn.
        m_wheelFromTop = false;
        m_wheelPull = 0;
        setHeader(HeaderState::idle);
        openHeader(0);
        return true;
    }
    if (dy < 0 && atEnd())
        startLoadMore();
    return false;
}

void RefreshListView::wheelPull(int delta)
{
    if (m_refreshRunning || m_stateView)
        return;
    m_wheelPull += delta;
    const bool armed = m_wheelPull >= kWheelPullAngle;
    setHeader(armed ? HeaderState::armed : HeaderState::pulling);
    openHeader(std::min(refresh_list_view::kMaxPull, m_wheelPull * kRefreshTrigger / kWheelPullAngle));
}

void RefreshListView::wheelRested()
{
    // The wheel's pause is a drag's release.
    const bool armed = m_wheelPull > 0 && m_header == HeaderState::armed;
    m_wheelPull = 0;
    if (armed) {
        startRefresh();
    } else if (m_header == HeaderState::pulling || m_header == HeaderState::armed) {
        setHeader(HeaderState::idle);
        openHeader(0);
    }
}

bool RefreshListView::dragEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == m_body->viewport())
            m_secondOfDouble = true;
        return false;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_body->viewport())
            m_secondOfDouble = false;
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        m_dragging = false;
        m_pressCancelled = false;
        m_pullingUp = false;
        m_pressAt = mouse->globalPosition();
        m_pressAtTop = atTop();
        m_pressAtEnd = atEnd();
        if (watched == m_body->viewport()) {
            m_pressedRow = m_body->indexAt(mouse->position().toPoint()).row();
            if (m_pressedRow >= m_count)
                m_pressedRow = -1;
            m_body->viewport()->update();
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF moved = mouse->globalPosition() - m_pressAt;
        if (!m_dragging) {
            const bool vertical = std::abs(moved.y()) > std::abs(moved.x());
            if (vertical && moved.y() > refresh_list_view::kDragSlop && m_pressAtTop && !m_refreshRunning
                && !m_stateView) {
                m_dragging = true;
            } else if (vertical && moved.y() < -refresh_list_view::kDragSlop && m_pressAtEnd) {
                m_dragging = true;
                m_pullingUp = true;
            } else {
                // A painted row pressed and dragged is no click either.
                if (watched == m_body->viewport() && !m_pressCancelled
                    && moved.manhattanLength() > refresh_list_view::kDragSlop) {
                    m_pressCancelled = true;
                    cancelPress(watched);
                }
                return false;
            }
            cancelPress(watched);
        }
        if (!m_pullingUp) {
            const int pull = std::clamp(int(moved.y() / 2), 0, refresh_list_view::kMaxPull);
            setHeader(pull >= kRefreshTrigger ? HeaderState::armed : HeaderState::pulling);
            openHeader(pull);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_body->viewport())
            m_releaseAt = mouse->position().toPoint();
        if (mouse->button() != Qt::LeftButton || !m_pressed)
            return false;
        m_pressed = false;
        if (m_pressedRow >= 0) {
            m_pressedRow = -1;
            m_body->viewport()->update();
        }
        // A drag that was no pull ends here too, as no click.
        const bool cancelled = std::exchange(m_pressCancelled, false);
        if (!m_dragging)
            return cancelled;
        m_dragging = false;
        if (m_pullingUp) {
            if (mouse->globalPosition().y() - m_pressAt.y() <= -refresh_list_view::kPullUpDistance)
                startLoadMore();
        } else if (m_header == HeaderState::armed) {
            startRefresh();
        } else {
            setHeader(HeaderState::idle);
            openHeader(0);
        }
        // The press was a pull, not a click.
        return true;
    }
    default:
        return false;
    }
}

void RefreshListView::cancelPress(QObject *watched)
{
    // The pressed row or button lets go without a click: a release far
    // outside it.
    if (m_pressedRow >= 0) {
        m_pressedRow = -1;
        m_body->viewport()->update();
    }
    const QPointF outside(-100000, -100000);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, outside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    m_cancellingPress = true;
    QCoreApplication::sendEvent(watched, &release);
    m_cancellingPress = false;
}

#include "moc_refresh_list_view.cpp"
