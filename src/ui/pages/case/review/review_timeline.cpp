#include "ui/pages/case/review/review_timeline.h"

#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/text_cell.h"
#include "ui/widgets/timer_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>

namespace review_timeline {

class TimelineHeaderAccessible final : public QAccessibleWidget
{
public:
    explicit TimelineHeaderAccessible(TimelineHeader *header)
        : QAccessibleWidget(header, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto *header = static_cast<const TimelineHeader *>(widget());
        s.expandable = true;
        s.expanded = header->isExpanded();
        s.collapsed = !header->isExpanded();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return { pressAction() }; }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<TimelineHeader *>(widget())->click();
    }
};

QAccessibleInterface *timelineHeaderFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TimelineHeader") && object && object->isWidgetType())
        return new TimelineHeaderAccessible(static_cast<TimelineHeader *>(object));
    return nullptr;
}

// Both chevrons are drawn once per pixel ratio: timelines make hundreds of headers.
QPixmap chevron(bool down, qreal dpr)
{
    static QHash<QString, QPixmap> drawn;
    const QString name = down ? QStringLiteral("icon_arrow_down") : QStringLiteral("icon_arrow_right");
    const QString key = name + u'@' + QString::number(dpr);
    auto found = drawn.constFind(key);
    if (found == drawn.cend())
        found = drawn.insert(key,
            svgIcon(QStringLiteral(":/assets/images/") + name + QStringLiteral(".svg"), QSize(16, 16),
                AppStyle::secondaryText, dpr));
    return *found;
}

} // namespace review_timeline

CellGrid::CellGrid(const QList<QWidget *> &cells, int tileWidth, int sideMargin, QWidget *parent)
    : QWidget(parent)
    , m_cells(cells)
    , m_grid(new QGridLayout(this))
    , m_tileWidth(tileWidth)
{
    m_grid->setContentsMargins(sideMargin, 0, sideMargin, 0);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(0);
    place(1);
}

void CellGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(adaptiveColumnCount(width(), m_tileWidth));
}

void CellGrid::layoutFor(int width)
{
    place(adaptiveColumnCount(width, m_tileWidth));
}

void CellGrid::place(int columns)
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

TimelineHeader::TimelineHeader(const QString &action, bool expanded, std::optional<CaseReviewStatus> review,
    std::function<void()> onTap, QWidget *parent)
    : RippleWidget(nullptr, parent)
    , m_expanded(expanded)
{
    static const bool installed = [] {
        QAccessible::installFactory(review_timeline::timelineHeaderFactory);
        return true;
    }();
    Q_UNUSED(installed);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *chevron = new QLabel;
    chevron->setPixmap(review_timeline::chevron(expanded, devicePixelRatioF()));
    chevron->setFixedSize(16, 16);
    row->addWidget(chevron);
    row->addSpacing(4);
    auto *label = new QLabel(action);
    label->setStyleSheet(AppStyle::textStyle(Qt::black, 13));
    row->addWidget(label);
    row->addSpacing(6);
    row->addWidget(buildCaseReviewStatusWidget(review, 54, 10, 18));
    row->addStretch(1);
    setChild(content);
    setObjectName(QStringLiteral("timelineHeader"));
    setText(action + (expanded ? QStringLiteral("，已展开") : QStringLiteral("，已收起")));
    setAccessibleName(action);
    setOnTap(std::move(onTap));
}

QWidget *buildReviewTimeCell(std::optional<CaseReviewStatus> status, const std::optional<QString> &createTime,
    const std::optional<QString> &reviewDate, qreal timerPixelSize)
{
    TextCell::Options options;
    options.small = true;
    if (!status)
        return new TextCell(QString(), options);
    switch (*status) {
    case CaseReviewStatus::underReview: {
        auto *waiting = new TimerText(QString(), createTime);
        waiting->setObjectName(QStringLiteral("waitingTime"));
        waiting->setStyleSheet(AppStyle::textStyle(Qt::black, timerPixelSize));
        options.contentWidget = waiting;
        return new TextCell(QStringLiteral("等待时间："), options);
    }
    case CaseReviewStatus::passed:
    case CaseReviewStatus::rejected:
        options.content = reviewDate.value_or(QString());
        return new TextCell(QStringLiteral("审核时间："), options);
    case CaseReviewStatus::cancelled:
        options.content = reviewDate.value_or(QString());
        return new TextCell(QStringLiteral("取消时间："), options);
    }
    return new TextCell(QString(), options);
}
