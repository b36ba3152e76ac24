/*
 * Lays out one timeline over a list that the page holds only by reference, so the list must
 * outlive the page. The view asks for texts, folds and details through callbacks that take a row
 * number and look the entry up in that list. Row heights are computed in entryHeight instead of
 * being measured from widgets, so that sum and the card built by buildReviewInfoGridView have to
 * be changed together. Whoever refills the list must call refresh() afterwards, because the cell
 * counts are kept by row and the folds have to be put back by key.
 */
#include "ui/pages/case/litigation/litigation_info_process_page.h"

#include "ui/pages/case/review/review_material_items.h"
#include "ui/pages/case/review/review_timeline.h"
#include "ui/pages/case/review/timeline_view.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"

#include <QVBoxLayout>

namespace litigation_info_process {

// Fixed heights, so that a row's height follows from its data and width.
constexpr int kHeaderHeight = 24;
// Grid cells and the review line are fixed to this height, and entryHeight counts the file heading
// with it too.
constexpr int kCellHeight = 44;
constexpr int kRowGap = 20;
constexpr int kStepIndent = TimelineView::kStepIndent; // the step's dot and line
constexpr int kCardOuterV = 10;
constexpr int kCardOuterRight = 20;
constexpr int kCardPaddingH = 20;
constexpr int kCardPaddingV = 10;

// The 20 after the time column is the same gap as options.timeGap in the constructor. At a row
// width of 1000 this gives 1000 - 150 - 20 - 20 - 40 = 770, less kStepIndent.
int cardInnerWidth(int rowWidth)
{
    return rowWidth - LitigationInfoProcessPage::kTimeColumnWidth - 20 - kStepIndent - kCardOuterRight
        - 2 * kCardPaddingH;
}

// Both the cell count and the cells themselves start from these rows, so the computed height and
// the built grid agree.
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
    using namespace litigation_info_process;
    setObjectName(QStringLiteral("LitigationInfoProcessPage"));
    // Done before the loop below, so that the first entry's key also gets into m_open and a reload
    // keeps it open.
    if (!m_timeLine.isEmpty())
        m_timeLine.first().isExpanded = true;
    for (int i = 0; i < m_timeLine.size(); ++i) {
        if (m_timeLine.at(i).isExpanded)
            m_open.insert(entryKey(i));
    }
    // -1 marks a count not taken yet; cellCount() fills it in at the first measurement.
    m_cellCounts.fill(-1, m_timeLine.size());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *model = new TimelineModel({ [this] { return int(m_timeLine.size()); },
                                        [this](int row) {
                                            const CaseLitigationDealTimeLine &entry = m_timeLine.at(row);
                                            return TimelineEntry { entry.createTime.value_or(QString()),
                                                entry.getStatusOperationDesc(), entry.caseReviewStatus };
                                        },
                                        [this](int row) { return m_timeLine.at(row).isExpanded; },
                                        [this](int row, bool expanded) {
                                            // The fold is written twice: the entry's flag drives
                                            // the view, while m_open outlives the entry when the
                                            // list is refilled.
                                            m_timeLine[row].isExpanded = expanded;
                                            if (expanded)
                                                m_open.insert(entryKey(row));
                                            else
                                                m_open.remove(entryKey(row));
                                        } },
        this);
    TimelineView::Options options;
    options.timeWidth = kTimeColumnWidth;
    options.timeGap = 20;
    options.timeTop = 3;
    options.headerHeight = kHeaderHeight;
    options.rowGap = kRowGap;
    options.paddingTop = 20;
    options.paddingBottom = 20;
    options.detail = [this](int row, int) { return buildReviewInfoGridView(m_timeLine.at(row)); };
    // The header and the gap are handed to the view as options of their own, so they come off
    // again here. A folded entry gives 44 - 24 - 20 = 0.
    options.detailHeight = [this](int row, int width, QWidget *) {
        return entryHeight(m_timeLine.at(row), cellCount(row), width) - kHeaderHeight - kRowGap;
    };
    options.detailsLeaveWithView = true;
    m_view = new TimelineView(model, std::move(options));
    outer->addWidget(m_view);
}

void LitigationInfoProcessPage::refresh()
{
    // The reloaded entries' own flags are overwritten by the remembered keys, so the first entry
    // is not unfolded again if the user had closed it.
    for (int i = 0; i < m_timeLine.size(); ++i)
        m_timeLine[i].isExpanded = m_open.contains(entryKey(i));
    // The old counts belong to the old rows and must go before the view measures again.
    m_cellCounts.fill(-1, m_timeLine.size());
    m_view->reload();
}

int LitigationInfoProcessPage::cellCount(int index)
{
    int &count = m_cellCounts[index];
    if (count < 0)
        count = litigation_info_process::gridCellCount(m_timeLine.at(index));
    return count;
}

// Entries of equal status and time are told apart by how many such entries precede them: the first
// ends in |0, the second in |1. The key therefore holds across a reload as long as equal entries
// keep their order among themselves.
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
    return m_view->entryCount();
}

void LitigationInfoProcessPage::toggle(int index)
{
    m_view->toggle(index);
}

QWidget *LitigationInfoProcessPage::detail(int index) const
{
    return m_view->detail(index);
}

int LitigationInfoProcessPage::entryHeight(const CaseLitigationDealTimeLine &entry, int width)
{
    return entryHeight(entry, litigation_info_process::gridCellCount(entry), width);
}

// A folded entry takes 24 + 20 = 44. Unfolded, with 5 cells in 2 columns and no file heading, it
// adds 20 + 20 for the margins, 3 rows of 44 (the division rounds up) and 44 for the review line,
// 260 in all.
int LitigationInfoProcessPage::entryHeight(const CaseLitigationDealTimeLine &entry, int cells, int width)
{
    using namespace litigation_info_process;
    int height = kHeaderHeight + kRowGap;
    if (!entry.isExpanded)
        return height;
    const int inner = cardInnerWidth(width);
    const int columns = adaptiveColumnCount(inner, kCellTileWidth);
    height += 2 * kCardOuterV + 2 * kCardPaddingV + (cells + columns - 1) / columns * kCellHeight;
    // Whether there is a file section depends on the status alone, not on whether files exist.
    if (litigationReviewFileHeading(entry.status))
        height += kCellHeight + FileListReviewWidget::heightFor(entry.fileIds.size(), inner);
    return height + kCellHeight; // the review line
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
    // Overrides each cell's own size, since entryHeight counts every grid row at exactly this
    // height.
    for (QWidget *cell : std::as_const(cells))
        cell->setFixedHeight(kCellHeight);
    auto *grid = new CellGrid(cells, kCellTileWidth);
    // Laid out for the width it will get, so its first height is already the right one.
    grid->layoutFor(cardInnerWidth(m_view->viewport()->width()));
    column->addWidget(grid);
    for (QWidget *item : buildLitigationReviewFileItems(entry.fileIds, entry.status))
        column->addWidget(item);
    QWidget *review = buildReviewTimeCell(entry.caseReviewStatus, entry.createTime, entry.caseReviewDate, 12);
    review->setFixedHeight(kCellHeight);
    column->addWidget(review);
    return holder;
}

#include "moc_litigation_info_process_page.cpp"
