#include "ui/pages/case/litigation/litigation_info_process_page.h"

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

namespace litigation_info_process {

constexpr int kTimeColumnWidth = 150;
constexpr int kCellTileWidth = 260;

} // namespace litigation_info_process

LitigationInfoProcessPage::LitigationInfoProcessPage(QList<CaseLitigationDealTimeLine> &timeLine, QWidget *parent)
    : QWidget(parent)
    , m_timeLine(timeLine)
{
    setObjectName(QStringLiteral("LitigationInfoProcessPage"));
    if (!m_timeLine.isEmpty())
        m_timeLine.first().isExpanded = true;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 20, 0, 20);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    outer->addWidget(scroll);
    refresh();
}

void LitigationInfoProcessPage::refresh()
{
    for (QWidget *old : std::as_const(m_entries)) {
        m_column->removeWidget(old);
        delete old;
    }
    m_entries.clear();
    for (qsizetype i = 0; i < m_timeLine.size(); ++i) {
        QWidget *entry = buildProcessWidget(int(i));
        m_column->insertWidget(int(i), entry);
        m_entries.append(entry);
    }
}

void LitigationInfoProcessPage::toggle(int index)
{
    if (index < 0 || index >= m_entries.size() || index >= m_timeLine.size())
        return;
    CaseLitigationDealTimeLine &entry = m_timeLine[index];
    entry.isExpanded = !entry.isExpanded;
    QWidget *old = m_entries.at(index);
    QWidget *fresh = buildProcessWidget(index);
    m_column->replaceWidget(old, fresh);
    m_entries[index] = fresh;
    old->hide();
    old->deleteLater();
}

QAbstractButton *LitigationInfoProcessPage::header(int index) const
{
    QWidget *row = entry(index);
    return row ? row->findChild<TimelineHeader *>() : nullptr;
}

QWidget *LitigationInfoProcessPage::entry(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index) : nullptr;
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
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    QPointer<LitigationInfoProcessPage> self(this);
    column->addWidget(new TimelineHeader(
        entry.getStatusOperationDesc(), entry.isExpanded, entry.caseReviewStatus, [self, index] {
            if (self)
                self->toggle(index);
        }));
    if (entry.isExpanded)
        column->addWidget(buildReviewInfoGridView(entry));
    layout->addWidget(new StepContainer(body), 1);
    return row;
}

QWidget *LitigationInfoProcessPage::buildReviewInfoGridView(const CaseLitigationDealTimeLine &entry)
{
    using namespace litigation_info_process;
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(0, 10, 20, 10);
    auto *card = new RoundedCard;
    getCardBoxDecoration(AppStyle::rule).applyTo(card);
    card->setObjectName(QStringLiteral("timelineDetail"));
    margins->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(0);
    QList<QWidget *> cells = buildLitigationReviewInfoItems(
        entry.caseExecutionEntity, entry.litigationEntity, entry.repaymentInfoEntity, entry.status);
    TextCell::Options lawyer;
    lawyer.small = true;
    lawyer.content = entry.operator_.value_or(QString());
    cells.append(new TextCell(QStringLiteral("代理律师："), lawyer));
    column->addWidget(new CellGrid(cells, kCellTileWidth));
    for (QWidget *item : buildLitigationReviewFileItems(entry.fileIds, entry.status))
        column->addWidget(item);
    column->addWidget(buildReviewTimeCell(entry.caseReviewStatus, entry.createTime, entry.caseReviewDate, 12));
    return holder;
}
