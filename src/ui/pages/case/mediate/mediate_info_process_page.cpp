#include "ui/pages/case/mediate/mediate_info_process_page.h"

#include "ui/pages/case/review/review_material_items.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/step_container.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/text_cell.h"
#include "ui/widgets/timer_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mediate_process {

constexpr int kTimeColumnWidth = 150;
constexpr int kCellTileWidth = 260;

// Label/value cells in as many columns as the width takes (width ÷ 260, at
// least one), 10 apart, rows without a gap; the grid does not scroll.
class CellGrid final : public QWidget
{
public:
    explicit CellGrid(const QList<QWidget *> &cells)
        : m_cells(cells)
        , m_grid(new QGridLayout(this))
    {
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(10);
        m_grid->setVerticalSpacing(0);
        place(1);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place(adaptiveColumnCount(width(), kCellTileWidth));
    }

private:
    void place(int columns)
    {
        if (columns == m_columns)
            return;
        m_columns = columns;
        for (QWidget *cell : std::as_const(m_cells))
            m_grid->removeWidget(cell);
        for (int column = 0; column < m_grid->columnCount(); ++column)
            m_grid->setColumnStretch(column, 0);
        for (qsizetype i = 0; i < m_cells.size(); ++i)
            m_grid->addWidget(m_cells.at(i), int(i) / columns, int(i) % columns);
        for (int column = 0; column < columns; ++column)
            m_grid->setColumnStretch(column, 1);
    }

    QList<QWidget *> m_cells;
    QGridLayout *m_grid;
    int m_columns = 0;
};

QLabel *greyText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(AppStyle::textStyle(AppStyle::secondaryText, 13));
    return label;
}

// The review line of an entry: the waiting time while under review, else
// the review or cancel time; an empty row without a review state.
QWidget *reviewRow(const CaseMediateDealTimeLine &entry)
{
    TextCell::Options options;
    options.small = true;
    if (!entry.approved)
        return new TextCell(QString(), options);
    switch (*entry.approved) {
    case CaseReviewStatus::underReview: {
        auto *waiting = new TimerText(QString(), entry.createTime);
        waiting->setObjectName(QStringLiteral("waitingTime"));
        waiting->setStyleSheet(AppStyle::textStyle(Qt::black, 13));
        options.contentWidget = waiting;
        return new TextCell(QStringLiteral("等待时间："), options);
    }
    case CaseReviewStatus::passed:
    case CaseReviewStatus::rejected:
        options.content = entry.reviewDate.value_or(QString());
        return new TextCell(QStringLiteral("审核时间："), options);
    case CaseReviewStatus::cancelled:
        options.content = entry.reviewDate.value_or(QString());
        return new TextCell(QStringLiteral("取消时间："), options);
    }
    return new TextCell(QString(), options);
}

} // namespace mediate_process

MediateInfoProcessPage::MediateInfoProcessPage(QList<CaseMediateDealTimeLine> *timeLines, QWidget *parent)
    : QWidget(parent)
    , m_timeLines(timeLines)
{
    setObjectName(QStringLiteral("MediateInfoProcessPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pane's white card shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 16, 16, 16);
    m_column->setSpacing(0);
    for (qsizetype i = 0; i < m_timeLines->size(); ++i) {
        QWidget *entry = buildEntry(int(i));
        m_entries.append(entry);
        m_column->addWidget(entry);
    }
    m_column->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on
    outer->addWidget(scroll);
}

void MediateInfoProcessPage::toggle(int index)
{
    if (index < 0 || index >= m_entries.size() || index >= m_timeLines->size())
        return;
    CaseMediateDealTimeLine &entry = (*m_timeLines)[index];
    entry.isExpanded = !entry.isExpanded;
    QWidget *old = m_entries.at(index);
    QWidget *fresh = buildEntry(index);
    m_column->replaceWidget(old, fresh);
    m_entries[index] = fresh;
    old->hide();
    old->deleteLater();
}

QAbstractButton *MediateInfoProcessPage::header(int index) const
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.at(index)->findChild<RippleWidget *>(QStringLiteral("timelineHeader"));
}

QWidget *MediateInfoProcessPage::buildEntry(int index)
{
    using namespace mediate_process;
    const CaseMediateDealTimeLine &entry = m_timeLines->at(index);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel *time = greyText(entry.createTime.value_or(QString()));
    time->setFixedWidth(kTimeColumnWidth);
    time->setAlignment(Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(time, 0, Qt::AlignTop);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    auto *headerContent = new QWidget;
    auto *headerRow = new QHBoxLayout(headerContent);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    auto *chevron = new QLabel;
    const QString arrow = entry.isExpanded ? QStringLiteral("icon_arrow_down") : QStringLiteral("icon_arrow_right");
    chevron->setPixmap(svgIcon(QStringLiteral(":/assets/images/") + arrow + QStringLiteral(".svg"), QSize(16, 16),
        AppStyle::secondaryText, devicePixelRatioF()));
    chevron->setFixedSize(16, 16);
    headerRow->addWidget(chevron);
    const QString action = getMediateStatusOperateDescription(entry.mediationStatus);
    auto *label = new QLabel(action);
    label->setStyleSheet(AppStyle::textStyle(Qt::black, 13));
    headerRow->addWidget(label);
    headerRow->addWidget(buildCaseReviewStatusWidget(entry.approved, 54, 10, 18));
    headerRow->addStretch(1);
    auto *header = new RippleWidget(headerContent);
    header->setObjectName(QStringLiteral("timelineHeader"));
    header->setText(action + (entry.isExpanded ? QStringLiteral("，已展开") : QStringLiteral("，已收起")));
    QPointer<MediateInfoProcessPage> self(this);
    header->setOnTap([self, index] {
        if (self)
            self->toggle(index);
    });
    column->addWidget(header);
    if (entry.isExpanded)
        column->addWidget(buildDetail(entry));
    layout->addWidget(new StepContainer(body), 1);
    return row;
}

QWidget *MediateInfoProcessPage::buildDetail(const CaseMediateDealTimeLine &entry)
{
    using namespace mediate_process;
    if (entry.mediationStatus == MediateStatus::abolished) {
        QLabel *gone = greyText(QStringLiteral("该调解任务已失效"));
        gone->setObjectName(QStringLiteral("abolished"));
        gone->setFixedHeight(64);
        return gone;
    }
    auto *card = new RoundedCard;
    getCardBoxDecoration(AppStyle::rule).applyTo(card);
    card->setObjectName(QStringLiteral("timelineDetail"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(10, 4, 10, 4);
    column->setSpacing(0);
    QList<QWidget *> cells = buildMediateReviewMaterialItems(
        entry.mediationDate, entry.note, entry.repaymentInfo, entry.mediationStatus, true);
    TextCell::Options mediator;
    mediator.small = true;
    mediator.content = entry.mediatorName.value_or(QString());
    cells.append(new TextCell(QStringLiteral("调解人员："), mediator));
    column->addWidget(new CellGrid(cells));
    for (QWidget *item : buildMediateReviewFileItems(entry.fileIds, entry.mediationStatus))
        column->addWidget(item);
    column->addWidget(reviewRow(entry));
    return card;
}
