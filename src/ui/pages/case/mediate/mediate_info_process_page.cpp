#include "ui/pages/case/mediate/mediate_info_process_page.h"

#include "ui/pages/case/review/review_material_items.h"
#include "ui/pages/case/review/review_timeline.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/step_container.h"
#include "ui/widgets/text_cell.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mediate_process {

constexpr int kTimeColumnWidth = 150;
constexpr int kCellTileWidth = 260;

QLabel *greyText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(AppStyle::textStyle(AppStyle::secondaryText, 13));
    return label;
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
    delete m_column->replaceWidget(old, fresh); // the old entry's layout item is ours to free
    m_entries[index] = fresh;
    old->hide();
    old->deleteLater();
}

QAbstractButton *MediateInfoProcessPage::header(int index) const
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.at(index)->findChild<TimelineHeader *>();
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
    QPointer<MediateInfoProcessPage> self(this);
    auto *header = new TimelineHeader(
        getMediateStatusOperateDescription(entry.mediationStatus), entry.isExpanded, entry.approved, [self, index] {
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
    column->addWidget(new CellGrid(cells, kCellTileWidth));
    for (QWidget *item : buildMediateReviewFileItems(entry.fileIds, entry.mediationStatus))
        column->addWidget(item);
    column->addWidget(buildReviewTimeCell(entry.approved, entry.createTime, entry.reviewDate, 13));
    return card;
}
