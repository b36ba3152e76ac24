/*
 * Lists the case counts in groups, each row drawn whole by a delegate: a heading and a grid of
 * tiles that are not widgets. Row height, painting and the reported tile positions go through
 * gridInner and tileRects with the same column count, so the three agree as long as none gets a
 * geometry of its own. The model is asked to load on the first show and again by a pull-down; the
 * page stores no counts itself.
 */
#include "ui/pages/home/case_status_page.h"

#include "res/dimens.h"
#include "ui/pages/home/case_status_tile.h"
#include "ui/pages/home/view_model/case_status_model.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"

#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace case_status_page {

// The group's heading row, and the half disc against the block's left edge.
constexpr int kHeadingHeight = 56;
constexpr qreal kMarker = 8;
constexpr qreal kAspect = 1.8;

// The count's colour follows the group.
QColor countColor(int group)
{
    return group == 0 ? CaseStatusTile::kPendingColor
        : group == 1  ? CaseStatusTile::kProcessColor
                      : CaseStatusTile::kCompletedColor;
}

// The pointer is passed by value, so the coroutine keeps its own copy; with the model gone the
// refresh ends at once.
QCoro::Task<void> pullDown(QPointer<CaseStatusModel> model)
{
    if (model)
        co_await model->initData();
}

int gap10()
{
    return int(Dimens::gap_w10());
}

int gap15()
{
    return int(Dimens::gap_w15());
}

// The tiles of a grid of `count` in `columns` within `inner` (the grid less
// its margins), the tiles sharing each row's width; the grid's height last.
QList<QRect> tileRects(const QRect &inner, qsizetype count, int columns, int *height = nullptr)
{
    // columns divides here and must be at least 1. An inner width of 376 in 3 columns with a
    // spacing of 15 gives tiles 115.33 wide and 64 high.
    const int spacing = gap15();
    const qreal tileWidth = std::max<qreal>(0, qreal(inner.width() - (columns - 1) * spacing) / columns);
    const int tileHeight = int(std::lround(tileWidth / kAspect));
    QList<QRect> rects;
    for (qsizetype i = 0; i < count; ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        // Both edges are rounded, not the width, so no error adds up along a row: in that example
        // the tiles span 0 to 115, 130 to 246 and 261 to 376, the last ending on the inner edge.
        const int left = inner.left() + int(std::lround(column * (tileWidth + spacing)));
        const int right = inner.left() + int(std::lround(column * (tileWidth + spacing) + tileWidth));
        rects << QRect(left, inner.top() + row * (tileHeight + spacing), right - left, tileHeight);
    }
    // Rounded up: 7 tiles in 3 columns take 3 rows, so 3 * 64 + 2 * 15 plus 15 above and below
    // makes 252. Without tiles just the two outer gaps are left.
    const int rows = int((count + columns - 1) / columns);
    if (height)
        *height = (rows > 0 ? rows * tileHeight + (rows - 1) * spacing : 0) + 2 * spacing;
    return rects;
}

// Where a group's grid lies in its row: under the gap and the heading,
// inset left and right; its tiles below and above by gap15.
QRect gridInner(const QRect &row)
{
    const int top = row.top() + int(Dimens::gap_h10()) + kHeadingHeight + gap15();
    // Height 0 is enough, as tileRects reads only the left, top and width.
    return QRect(row.left() + gap10(), top, row.width() - 2 * gap10(), 0);
}

} // namespace case_status_page

CaseStatusPage::CaseStatusPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CaseStatusModel(this))
{
    using namespace case_status_page;
    setObjectName(QStringLiteral("CaseStatusPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("案件状态")));
    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("案件状态"));
    m_list->setFooterHidden(true);
    // The list shows the model's three groups, painted; their tiles react
    // to nothing, and the columns follow the window's width.
    QListView *rows = RowDelegate::newList(m_model);
    RowDelegate::Options options;
    // Only the width matters to the height, so a row at 0, 0 will do. The grid's height already
    // holds the gaps above and below the tiles.
    options.height = [this](const QModelIndex &index, int width) {
        int grid = 0;
        tileRects(gridInner(QRect(0, 0, width, 0)), CaseStatusModel::groupAt(index).children.size(), columns(), &grid);
        return int(Dimens::gap_h10()) + kHeadingHeight + grid;
    };
    options.paint = [this](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
        paintGroup(painter, rect, index.row());
    };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    QPointer<CaseStatusModel> model(m_model);
    m_list->setOnRefresh([model] { return case_status_page::pullDown(model); });
    column->addWidget(m_list, 1);
}

CaseStatusPage::~CaseStatusPage()
{
    // The model is a child and goes with the base class; it is disposed here while the page is
    // still whole.
    m_model->dispose();
}

void CaseStatusPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    // Later shows, such as coming back to the page, load nothing.
    m_ready = true;
    startDetached(m_model->initData());
}

int CaseStatusPage::columns() const
{
    return adaptiveColumnCount(window()->width(), kTileWidth);
}

QList<CaseStatusPage::Tile> CaseStatusPage::tiles() const
{
    QList<Tile> all;
    QListView *view = m_list->listView();
    for (int group = 0; group < CaseStatusModel::kGroupCount; ++group) {
        const PageCaseStatus &node = m_model->group(group);
        // visualRect is in viewport coordinates, so the tiles' places move as the list scrolls.
        const QRect row = view->visualRect(m_model->index(group));
        const QList<QRect> rects
            = case_status_page::tileRects(case_status_page::gridInner(row), node.children.size(), columns());
        for (qsizetype i = 0; i < node.children.size(); ++i) {
            const PageCaseStatus &child = node.children.at(i);
            all << Tile { child.label, child.count, case_status_page::countColor(group), rects.at(i) };
        }
    }
    return all;
}

void CaseStatusPage::paintGroup(QPainter &painter, const QRect &rect, int group) const
{
    using namespace case_status_page;
    const PageCaseStatus &node = m_model->group(group);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The gap above the block stays unpainted and parts the groups.
    const QRect block = rect.adjusted(0, int(Dimens::gap_h10()), 0, 0);
    painter.fillRect(block, Qt::white);
    // The heading: a blue half disc against the block's edge, the label after it.
    const QRect heading(block.left(), block.top(), block.width(), kHeadingHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppStyle::primary);
    // Qt counts sixteenths of a degree anticlockwise from three o'clock: 180 degrees from -90 is
    // the right half, its flat side on the block's edge.
    painter.drawPie(QRectF(heading.left() - kMarker, heading.center().y() + 0.5 - kMarker, 2 * kMarker, 2 * kMarker),
        -90 * 16, 180 * 16);
    painter.setFont(AppStyle::font(13));
    painter.setPen(Qt::black);
    painter.drawText(heading.adjusted(int(kMarker), 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter, node.label);
    const QList<QRect> rects = tileRects(gridInner(rect), node.children.size(), columns());
    for (qsizetype i = 0; i < node.children.size(); ++i) {
        const PageCaseStatus &child = node.children.at(i);
        CaseStatusTile::paint(painter, rects.at(i), child.label, child.count, countColor(group));
    }
    painter.restore();
}

#include "moc_case_status_page.cpp"
