#include "ui/pages/home/calendar_day_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/pages/home/calendar_grid.h"
#include "ui/pages/home/home_view_data.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "util/text_util.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calendar_day_page {

QWidget *rule()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    line->setPalette(QPalette(AppStyle::rule));
    return line;
}

constexpr int kCountSide = 22;

// Size 10 where the count's glyphs stand inside its circle, else the
// largest size at which they do ("99+" is wider than the circle in some
// fonts). Drawn centred, as the label draws it.
QFont countFont(const QString &text)
{
    QFont font = AppStyle::font(10);
    for (; font.pixelSize() > 6; font.setPixelSize(font.pixelSize() - 1)) {
        const QFontMetricsF metrics(font);
        const QPointF origin((kCountSide - metrics.horizontalAdvance(text)) / 2,
            (kCountSide - metrics.height()) / 2 + metrics.ascent());
        const QRectF ink = metrics.tightBoundingRect(text).translated(origin);
        const QPointF centre(kCountSide / 2.0, kCountSide / 2.0);
        const qreal room = kCountSide / 2.0 - 1;
        const auto inside = [&](QPointF corner) { return QLineF(centre, corner).length() <= room; };
        if (inside(ink.topLeft()) && inside(ink.topRight()) && inside(ink.bottomLeft()) && inside(ink.bottomRight()))
            break;
    }
    return font;
}

// Bar in the type's colour, label over prompt, the count in a red circle.
RippleWidget *reminderCard(const TodoInfo &reminder)
{
    auto *card = new RoundedCard;
    getOutLineDecoration(AppStyle::rule).applyTo(card);
    card->setFixedHeight(72);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(10);
    auto *bar = new QWidget;
    bar->setFixedWidth(5);
    bar->setAutoFillBackground(true);
    bar->setPalette(QPalette(getTodoTypeColor(reminder.type)));
    row->addWidget(bar);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    auto *label = new QLabel(getTodoTypeDesc(reminder.type));
    AppStyle::setTextLook(label, Qt::black, 13);
    texts->addWidget(label);
    auto *prompt = new QLabel(reminder.prompt());
    prompt->setObjectName(QStringLiteral("todoPrompt"));
    prompt->setWordWrap(true);
    AppStyle::setTextLook(prompt, AppStyle::argb(0xFF999999), 12);
    texts->addWidget(prompt);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto *count = new QLabel(StringUtils::countText(reminder.count));
    count->setObjectName(QStringLiteral("todoCount"));
    count->setAlignment(Qt::AlignCenter);
    count->setFixedSize(kCountSide, kCountSide);
    count->setFont(countFont(count->text()));
    count->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px; color: white;").arg(AppStyle::starRed.name()).arg(kCountSide / 2));
    row->addWidget(count);
    auto *tap = new RippleWidget(card);
    tap->setObjectName(QStringLiteral("todoCard"));
    // As wide as the column gives, never wider: the prompt wraps instead.
    tap->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    tap->setCornerRadius(8);
    tap->setText(getTodoTypeDesc(reminder.type) + QStringLiteral("，") + StringUtils::countText(reminder.count));
    return tap;
}

} // namespace calendar_day_page

CalendarDayPage::CalendarDayPage(TodoCalendarModel *model, std::function<void(QDate)> onDaySelected,
    std::function<void(TodoType, QDate)> onTodoTap, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_onTodoTap(std::move(onTodoTap))
{
    setObjectName(QStringLiteral("CalendarDayPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_calendar = new CalendarGrid(CalendarDayCell::Kind::compact);
    m_calendar->setOnDayTapped(std::move(onDaySelected));
    column->addWidget(m_calendar);

    auto *separator = new QHBoxLayout;
    separator->setContentsMargins(12, 8, 12, 8);
    separator->setSpacing(10);
    separator->addWidget(calendar_day_page::rule(), 1, Qt::AlignVCenter);
    auto *title = new QLabel(QStringLiteral("提醒列表"));
    AppStyle::setTextLook(title, Qt::black, 13);
    separator->addWidget(title);
    separator->addWidget(calendar_day_page::rule(), 1, Qt::AlignVCenter);
    column->addLayout(separator);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards = new QWidget;
    m_cards->setObjectName(QStringLiteral("todoCards"));
    m_cardColumn = new QVBoxLayout(m_cards);
    m_cardColumn->setContentsMargins(12, 0, 12, 12);
    m_cardColumn->setSpacing(10);
    m_cardColumn->addStretch(1);
    scroll->setWidget(m_cards);
    scroll->viewport()->setAutoFillBackground(false);
    m_cards->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    if (m_model)
        connect(m_model, &BaseModel::changed, this, &CalendarDayPage::rebuild);
    rebuild();
}

QList<RippleWidget *> CalendarDayPage::reminderCards() const
{
    return m_cards->findChildren<RippleWidget *>(QStringLiteral("todoCard"));
}

void CalendarDayPage::rebuild()
{
    if (!m_model)
        return;
    TodoCalendarModel *model = m_model;
    const QDate selected = model->selectedDay();
    m_calendar->showMonth(selected, selected, [model](QDate day) { return model->getDayTodoInfoList(day); });
    const QList<TodoInfo> reminders = model->getSelectedDayTodoInfoList();
    // The same cards stay: a tap on one that is under way must not be lost
    // to an answer that changed nothing it shows.
    QList<std::pair<TodoType, qint64>> shown;
    for (const TodoInfo &reminder : reminders)
        shown.append({ reminder.type, reminder.count });
    if (m_shownDay == selected && m_shownCards == shown)
        return;
    m_shownDay = selected;
    m_shownCards = shown;
    while (m_cardColumn->count() > 1) {
        QLayoutItem *item = m_cardColumn->takeAt(0);
        delete item->widget();
        delete item;
    }
    QPointer<CalendarDayPage> self(this);
    for (int i = 0; i < reminders.size(); ++i) {
        RippleWidget *card = calendar_day_page::reminderCard(reminders.at(i));
        const TodoType type = reminders.at(i).type;
        card->setOnTap([self, type, selected] {
            if (self && self->m_onTodoTap)
                self->m_onTodoTap(type, selected);
        });
        m_cardColumn->insertWidget(i, card);
    }
    // Cards made after the rest of the page: Tab meets them where they stand.
    if (!reminders.isEmpty())
        KeyboardFocus::placeStopsWhereTheyStand(m_cards);
}

#include "moc_calendar_day_page.cpp"
