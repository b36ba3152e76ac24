#include "ui/pages/case/litigation/litigation_info_process_page.h"

#include "ui/pages/case/review/review_material_items.h"
#include "ui/pages/case/review/review_timeline.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/lazy_column.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/step_container.h"
#include "ui/widgets/text_cell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace litigation_info_process {

// Fixed heights, so that a row's height follows from its data and width.
constexpr int kHeaderHeight = 24;
constexpr int kCellHeight = 44;
constexpr int kRowGap = 20;
constexpr int kStepIndent = 30; // the step's dot and line
constexpr int kCardOuterV = 10;
constexpr int kCardOuterRight = 20;
constexpr int kCardPaddingH = 20;
constexpr int kCardPaddingV = 10;

int cardInnerWidth(int rowWidth)
{
    return rowWidth - LitigationInfoProcessPage::kTimeColumnWidth - 20 - kStepIndent - kCardOuterRight
        - 2 * kCardPaddingH;
}

QList<ReviewMaterialRow> submittedRows(const CaseLitigationDealTimeLine &entry)
{
    return litigationReviewInfoRows(
        entry.caseExecutionEntity, entry.litigationEntity, entry.repaymentInfoEntity, entry.status);
}

// The submitted cells and "代理律师：".
int gridCellCount(const CaseLitigationDealTimeLine &entry)
{
    return int(submittedRows(entry).size()) + 1;
}

} // namespace litigation_info_process

LitigationInfoProcessPage::LitigationInfoProcessPage(QList<CaseLitigationDealTimeLine> &timeLine, QWidget *parent)
    : QWidget(parent)
    , m_timeLine(timeLine)
{
    setObjectName(QStringLiteral("LitigationInfoProcessPage"));
    if (!m_timeLine.isEmpty())
        m_timeLine.first().isExpanded = true;
    for (int i = 0; i < m_timeLine.size(); ++i) {
        if (m_timeLine.at(i).isExpanded)
            m_open.insert(entryKey(i));
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_column = new LazyColumn({ [this](int index, int width) {
                                   return entryHeight(m_timeLine.at(index), cellCount(index), width);
                               },
        [this](int index) { return buildProcessWidget(index); }, {} });
    m_column->setObjectName(QStringLiteral("timeline"));
    m_column->setPadding(20, 20);
    outer->addWidget(m_column);
    refresh();
}

void LitigationInfoProcessPage::refresh()
{
    for (int i = 0; i < m_timeLine.size(); ++i)
        m_timeLine[i].isExpanded = m_open.contains(entryKey(i));
    m_cellCounts.fill(-1, m_timeLine.size());
    m_column->reset(int(m_timeLine.size()));
}

int LitigationInfoProcessPage::cellCount(int index)
{
    int &count = m_cellCounts[index];
    if (count < 0)
        count = litigation_info_process::gridCellCount(m_timeLine.at(index));
    return count;
}

QString LitigationInfoProcessPage::entryKey(int index) const
{
    const CaseLitigationDealTimeLine &entry = m_timeLine.at(index);
    int same = 0;
    for (int i = 0; i < index; ++i) {
        const CaseLitigationDealTimeLine &earlier = m_timeLine.at(i);
        same += earlier.status == entry.status && earlier.createTime == entry.createTime;
    }
    return QString::number(int(entry.status)) + u'|' + entry.createTime.value_or(QString()) + u'|'
        + QString::number(same);
}

int LitigationInfoProcessPage::entryCount() const
{
    return m_column->count();
}

void LitigationInfoProcessPage::toggle(int index)
{
    if (index < 0 || index >= m_column->count() || index >= m_timeLine.size())
        return;
    CaseLitigationDealTimeLine &entry = m_timeLine[index];
    entry.isExpanded = !entry.isExpanded;
    if (entry.isExpanded)
        m_open.insert(entryKey(index));
    else
        m_open.remove(entryKey(index));
    m_column->updateItem(index);
}

QAbstractButton *LitigationInfoProcessPage::header(int index) const
{
    QWidget *row = entry(index);
    return row ? row->findChild<TimelineHeader *>() : nullptr;
}

QWidget *LitigationInfoProcessPage::entry(int index) const
{
    return m_column->itemWidget(index);
}

int LitigationInfoProcessPage::entryHeight(const CaseLitigationDealTimeLine &entry, int width)
{
    return entryHeight(entry, litigation_info_process::gridCellCount(entry), width);
}

int LitigationInfoProcessPage::entryHeight(const CaseLitigationDealTimeLine &entry, int cells, int width)
{
    using namespace litigation_info_process;
    int height = kHeaderHeight + kRowGap;
    if (!entry.isExpanded)
        return height;
    const int inner = cardInnerWidth(width);
    const int columns = adaptiveColumnCount(inner, kCellTileWidth);
    height += 2 * kCardOuterV + 2 * kCardPaddingV + (cells + columns - 1) / columns * kCellHeight;
    if (litigationReviewFileHeading(entry.status))
        height += kCellHeight + FileListReviewWidget::heightFor(entry.fileIds.size(), inner);
    return height + kCellHeight; // the review line
}

QWidget *LitigationInfoProcessPage::buildProcessWidget(int index)
{
    using namespace litigation_info_process;
    const CaseLitigationDealTimeLine &entry = m_timeLine.at(index);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    auto *time = new QLabel(entry.createTime.value_or(QString()));
    time->setTextFormat(Qt::PlainText);
    AppStyle::setTextLook(time, AppStyle::secondaryText, 13);
    time->setFixedWidth(kTimeColumnWidth);
    time->setAlignment(Qt::AlignRight | Qt::AlignTop);
    time->setContentsMargins(0, 3, 0, 0);
    layout->addWidget(time, 0, Qt::AlignTop);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, kRowGap);
    column->setSpacing(0);
    QPointer<LitigationInfoProcessPage> self(this);
    auto *header = new TimelineHeader(
        entry.getStatusOperationDesc(), entry.isExpanded, entry.caseReviewStatus, [self, index] {
            if (self)
                self->toggle(index);
        });
    header->setFixedHeight(kHeaderHeight);
    column->addWidget(header);
    if (entry.isExpanded)
        column->addWidget(buildReviewInfoGridView(entry));
    column->addStretch(1);
    layout->addWidget(new StepContainer(body), 1);
    return row;
}

QWidget *LitigationInfoProcessPage::buildReviewInfoGridView(const CaseLitigationDealTimeLine &entry)
{
    using namespace litigation_info_process;
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(0, kCardOuterV, kCardOuterRight, kCardOuterV);
    auto *card = new RoundedCard;
    getCardBoxDecoration(AppStyle::rule).applyTo(card);
    card->setObjectName(QStringLiteral("timelineDetail"));
    margins->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kCardPaddingH, kCardPaddingV, kCardPaddingH, kCardPaddingV);
    column->setSpacing(0);
    // Long values are cut at two lines, so every cell has one height.
    QList<QWidget *> cells = buildReviewMaterialCells(submittedRows(entry), false, 2);
    TextCell::Options lawyer;
    lawyer.small = true;
    lawyer.content = entry.operator_.value_or(QString());
    lawyer.contentTextMaxLines = 2;
    cells.append(new TextCell(QStringLiteral("代理律师："), lawyer));
    for (QWidget *cell : std::as_const(cells))
        cell->setFixedHeight(kCellHeight);
    auto *grid = new CellGrid(cells, kCellTileWidth);
    // Laid out for the width it will get, so its first height is already the right one.
    grid->layoutFor(cardInnerWidth(m_column->viewport()->width()));
    column->addWidget(grid);
    for (QWidget *item : buildLitigationReviewFileItems(entry.fileIds, entry.status))
        column->addWidget(item);
    QWidget *review = buildReviewTimeCell(entry.caseReviewStatus, entry.createTime, entry.caseReviewDate, 12);
    review->setFixedHeight(kCellHeight);
    column->addWidget(review);
    return holder;
}
