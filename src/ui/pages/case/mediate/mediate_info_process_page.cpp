/*
 * Adapts the caller's list of mediation steps to the shared timeline view. One set of callbacks
 * reads each row and stores its fold straight in that list, another builds and measures the detail
 * of an unfolded row. The page keeps only a pointer to the list, so the list must outlive it. A
 * detail is built for a given width, and the height callback lays its cell grid out again for the
 * current row width before measuring.
 */
#include "ui/pages/case/mediate/mediate_info_process_page.h"

#include "ui/pages/case/review/review_material_items.h"
#include "ui/pages/case/review/review_timeline.h"
#include "ui/pages/case/review/timeline_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"

#include <QLabel>
#include <QVBoxLayout>

namespace mediate_process {

constexpr int kTimeColumnWidth = 150;
constexpr int kCellTileWidth = 260;
constexpr int kHeaderHeight = 24;

QLabel *greyText(const QString &text)
{
    auto *label = new QLabel(text);
    // Plain text keeps Qt from taking markup in the string as formatting.
    label->setTextFormat(Qt::PlainText);
    AppStyle::setTextLook(label, AppStyle::secondaryText, 13);
    return label;
}

} // namespace mediate_process

MediateInfoProcessPage::MediateInfoProcessPage(QList<CaseMediateDealTimeLine> *timeLines, QWidget *parent)
    : QWidget(parent)
    , m_timeLines(timeLines)
{
    using namespace mediate_process;
    setObjectName(QStringLiteral("MediateInfoProcessPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The callbacks look into the list anew on each call, so a row number must fit the list as it
    // stands at that moment, not as it was when the page was made.
    auto *model
        = new TimelineModel({ [this] { return int(m_timeLines->size()); },
                                [this](int row) {
                                    const CaseMediateDealTimeLine &entry = m_timeLines->at(row);
                                    return TimelineEntry { entry.createTime.value_or(QString()),
                                        getMediateStatusOperateDescription(entry.mediationStatus), entry.approved };
                                },
                                [this](int row) { return m_timeLines->at(row).isExpanded; },
                                [this](int row, bool expanded) { (*m_timeLines)[row].isExpanded = expanded; } },
            this);
    TimelineView::Options options;
    options.timeWidth = kTimeColumnWidth;
    options.timeGap = 12;
    options.headerHeight = kHeaderHeight;
    options.detailGap = 8;
    options.rowGap = 16;
    options.paddingTop = 16;
    options.paddingBottom = 16;
    options.paddingRight = 16;
    options.detail = [this](int row, int width) { return buildDetail(m_timeLines->at(row), width); };
    options.detailHeight = [this](int, int rowWidth, QWidget *detail) {
        if (!detail)
            return 0;
        const int width = m_view->detailWidth(rowWidth);
        if (auto *grid = detail->findChild<CellGrid *>())
            grid->layoutFor(width - 20); // the card's side padding
        // Qt answers -1 when a widget's height does not depend on its width; the size hint stands
        // in then.
        const int height = detail->heightForWidth(width);
        return height >= 0 ? height : detail->sizeHint().height();
    };
    m_view = new TimelineView(model, std::move(options));
    outer->addWidget(m_view);
}

void MediateInfoProcessPage::toggle(int index)
{
    m_view->toggle(index);
}

int MediateInfoProcessPage::entryCount() const
{
    return m_view->entryCount();
}

QWidget *MediateInfoProcessPage::detail(int index) const
{
    return m_view->detail(index);
}

QWidget *MediateInfoProcessPage::buildDetail(const CaseMediateDealTimeLine &entry, int width)
{
    using namespace mediate_process;
    // A void step shows one line of fixed height instead of the card. It holds no CellGrid, so the
    // height callback skips the grid layout for it.
    if (entry.mediationStatus == MediateStatus::abolished) {
        QLabel *gone = greyText(QStringLiteral("该调解任务已失效"));
        gone->setObjectName(QStringLiteral("abolished"));
        gone->setFixedHeight(64);
        gone->resize(width, 64);
        return gone;
    }
    auto *card = new RoundedCard;
    getCardBoxDecoration(AppStyle::rule).applyTo(card);
    card->setObjectName(QStringLiteral("timelineDetail"));
    auto *column = new QVBoxLayout(card);
    // The side margins, 10 + 10, are the 20 taken off the width below and in the height callback;
    // change all three together. A detail 400 wide gives its grid 380.
    column->setContentsMargins(10, 4, 10, 4);
    column->setSpacing(0);
    QList<QWidget *> cells = buildMediateReviewMaterialItems(
        entry.mediationDate, entry.note, entry.repaymentInfo, entry.mediationStatus, true);
    TextCell::Options mediator;
    mediator.small = true;
    mediator.content = entry.mediatorName.value_or(QString());
    cells.append(new TextCell(QStringLiteral("调解人员："), mediator));
    auto *grid = new CellGrid(cells, kCellTileWidth);
    // Laid out for the width it will get, so the card measures right at once.
    grid->layoutFor(width - 20);
    column->addWidget(grid);
    for (QWidget *item : buildMediateReviewFileItems(entry.fileIds, entry.mediationStatus))
        column->addWidget(item);
    column->addWidget(buildReviewTimeCell(entry.approved, entry.createTime, entry.reviewDate, 13));
    // Only the width counts here; the timeline asks the height callback for the height.
    card->resize(width, 0);
    return card;
}

#include "moc_mediate_info_process_page.cpp"
