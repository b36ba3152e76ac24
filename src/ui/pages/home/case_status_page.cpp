#include "ui/pages/home/case_status_page.h"

#include "res/dimens.h"
#include "ui/pages/home/case_status_tile.h"
#include "ui/pages/home/view_model/case_status_model.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/list_cell_title.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/semicircle_widget.h"
#include "util/start_detached.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace case_status_page {

constexpr int kGroupCount = 3;

const PageCaseStatus &groupNode(const PageCaseStatusInfo &info, int group)
{
    return group == 0 ? info.pending : group == 1 ? info.process : info.completed;
}

// The count's colour follows the group.
QColor countColor(int group)
{
    return group == 0 ? CaseStatusTile::kPendingColor
        : group == 1  ? CaseStatusTile::kProcessColor
                      : CaseStatusTile::kCompletedColor;
}

QCoro::Task<void> pullDown(QPointer<CaseStatusModel> model)
{
    if (model)
        co_await model->initData();
}

} // namespace case_status_page

CaseStatusPage::CaseStatusPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CaseStatusModel(this))
{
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
    QPointer<CaseStatusPage> self(this);
    m_list->setRows(RefreshListView::RowWidgets {
        [self](int row) { return self ? self->buildGroup(row) : nullptr; },
        {},
        [self](int row) {
            return self ? case_status_page::groupNode(self->model()->caseStatusInfo(), row).label : QString();
        },
    });
    QPointer<CaseStatusModel> model(m_model);
    m_list->setOnRefresh([model] { return case_status_page::pullDown(model); });
    m_list->sync(case_status_page::kGroupCount);
    column->addWidget(m_list, 1);
    connect(m_model, &BaseModel::changed, m_list, &RefreshListView::updateVisibleRows);
}

CaseStatusPage::~CaseStatusPage()
{
    m_model->dispose();
}

void CaseStatusPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    startDetached(m_model->initData());
}

QWidget *CaseStatusPage::buildGroup(int group)
{
    const PageCaseStatus &node = case_status_page::groupNode(m_model->caseStatusInfo(), group);
    auto *holder = new RoundedCard(AppStyle::rule);
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, int(Dimens::gap_h10()), 0, 0);
    auto *block = new RoundedCard(Qt::white);
    block->setObjectName(QStringLiteral("caseStatusGroup"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ListCellTitle::Options heading;
    auto *marker = new SemicircleWidget(SemicircleWidget::Direction::right, AppStyle::primary, 8);
    heading.leading = marker;
    auto *title = new QLabel(node.label);
    AppStyle::setTextLook(title, Qt::black, 13);
    heading.title = title;
    heading.contentPadding = QMargins(0, 0, 16, 0);
    column->addWidget(new ListCellTitle(heading));

    auto *grid = new QWidget;
    auto *layout = new AdaptiveGridLayout(kTileWidth, grid);
    layout->setAspectRatio(1.8);
    const int gap15 = int(Dimens::gap_w15());
    const int gap10 = int(Dimens::gap_w10());
    layout->setHorizontalSpacing(gap15);
    layout->setVerticalSpacing(gap15);
    layout->setContentsMargins(gap10, gap15, gap10, gap15);
    // The columns follow the window, not the block.
    QPointer<CaseStatusPage> self(this);
    layout->setColumnWidthSource([self] { return self ? self->window()->width() : 0; });
    for (const PageCaseStatus &child : node.children) {
        auto *tile = new CaseStatusTile;
        tile->setNode(child.label, child.count, case_status_page::countColor(group));
        layout->addWidget(tile);
    }
    column->addWidget(grid);
    holderLayout->addWidget(block);
    return holder;
}

#include "moc_case_status_page.cpp"
