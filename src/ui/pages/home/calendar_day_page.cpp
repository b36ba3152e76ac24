/*
 * Builds the calendar's left column and keeps it in step with the model. A change signal runs
 * rebuild(), which redraws the month first and then, if the day or its reminders differ from what
 * is shown, adjusts the row of cards and refills them. The builders in the namespace make a bare
 * card once; showCard() fills it as often as needed, finding its parts by object name. Day clicks
 * go straight from the grid to the caller's callback, and card taps go out with the kind and day
 * last shown. The checked card is set from outside and applied again after each refill.
 */
#include "ui/pages/home/calendar_day_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/press_action.h"
#include "ui/pages/home/calendar_grid.h"
#include "ui/pages/home/home_view_data.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/rows_in_place.h"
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
    // Auto fill paints the palette's window colour, and a palette built from a single colour takes
    // its window colour from it, so the line needs no paint code.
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
    // Size 6 is the floor: the loop ends there without measuring, so text too wide even at 6 is
    // still given that size.
    for (; font.pixelSize() > 6; font.setPixelSize(font.pixelSize() - 1)) {
        const QFontMetricsF metrics(font);
        // The text's baseline start, centred by advance and line height: with height 14 and ascent
        // 11 the baseline lies at (22 - 14) / 2 + 11 = 15. The tight rectangle is relative to that
        // point, hence the shift that follows.
        const QPointF origin(
            (kCountSide - metrics.horizontalAdvance(text)) / 2, (kCountSide - metrics.height()) / 2 + metrics.ascent());
        const QRectF ink = metrics.tightBoundingRect(text).translated(origin);
        const QPointF centre(kCountSide / 2.0, kCountSide / 2.0);
        // One pixel of red stays around the glyphs, so the radius to keep within is 11 - 1 = 10.
        // Ink 16 by 8 about the centre has its corners 8.9 away and fits; ink 20 by 8 has them
        // 10.8 away and takes a smaller size.
        const qreal room = kCountSide / 2.0 - 1;
        const auto inside = [&](QPointF corner) { return QLineF(centre, corner).length() <= room; };
        if (inside(ink.topLeft()) && inside(ink.topRight()) && inside(ink.bottomLeft()) && inside(ink.bottomRight()))
            break;
    }
    return font;
}

// A reminder's card: checked (and read as chosen) while its cases show
// beside the column, which the page decides, not the click.
class ReminderCard final : public RippleWidget
{
public:
    using RippleWidget::RippleWidget;

protected:
    // A click would otherwise flip the check by itself; with nothing done here the check waits for
    // setShownReminder().
    void nextCheckState() override { }
};

// Bar in the type's colour, label over prompt, the count in a red circle;
// showCard() fills it.
RippleWidget *reminderCard()
{
    auto *card = new RoundedCard;
    getOutLineDecoration(AppStyle::rule).applyTo(card);
    card->setFixedHeight(72);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(10);
    auto *bar = new QWidget;
    // showCard() looks this part up by name and uses the result directly, so the names here and
    // there must be changed together.
    bar->setObjectName(QStringLiteral("todoBar"));
    bar->setFixedWidth(5);
    bar->setAutoFillBackground(true);
    row->addWidget(bar);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("todoKind"));
    AppStyle::setTextLook(label, Qt::black, 13);
    texts->addWidget(label);
    auto *prompt = new QLabel;
    prompt->setObjectName(QStringLiteral("todoPrompt"));
    prompt->setWordWrap(true);
    AppStyle::setTextLook(prompt, AppStyle::argb(0xFF999999), 12);
    texts->addWidget(prompt);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto *count = new QLabel;
    count->setObjectName(QStringLiteral("todoCount"));
    count->setAlignment(Qt::AlignCenter);
    count->setFixedSize(kCountSide, kCountSide);
    // A radius of half the side, 22 / 2 = 11, turns the square label into a circle.
    count->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px; color: white;")
                             .arg(AppStyle::starRed.name())
                             .arg(kCountSide / 2));
    row->addWidget(count);
    auto *tap = new ReminderCard(card);
    tap->setObjectName(QStringLiteral("todoCard"));
    tap->setCheckable(true);
    PressAction::markChosen(tap);
    // As wide as the column gives, never wider: the prompt wraps instead.
    tap->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    tap->setCornerRadius(8);
    return tap;
}

// A text set again to the same value is still told to a reader.
void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

// Works on new and reused cards alike, so everything that depends on the reminder has to be set
// here and not in reminderCard().
void showCard(RippleWidget *tap, const TodoInfo &reminder)
{
    tap->findChild<QWidget *>(QStringLiteral("todoBar"))->setPalette(QPalette(getTodoTypeColor(reminder.type)));
    setText(tap->findChild<QLabel *>(QStringLiteral("todoKind")), getTodoTypeDesc(reminder.type));
    setText(tap->findChild<QLabel *>(QStringLiteral("todoPrompt")), reminder.prompt());
    auto *count = tap->findChild<QLabel *>(QStringLiteral("todoCount"));
    setText(count, StringUtils::countText(reminder.count));
    // Measured from the text just set, so it must follow that call; starting again from size 10
    // lets a card grow back when its count gets shorter.
    count->setFont(countFont(count->text()));
    // The button's own text carries kind and count as one phrase, and is set only on a change for
    // the same reason as the labels.
    const QString name = getTodoTypeDesc(reminder.type) + QStringLiteral("，") + StringUtils::countText(reminder.count);
    if (tap->text() != name)
        tap->setText(name);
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
    m_calendar = new CalendarGrid(CalendarGrid::Kind::compact);
    // The page does not select the day itself: it follows once the model reports a change.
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
    // Cards are inserted at their row number, ahead of this stretch, which therefore stays last
    // and holds a short list at the top.
    m_cardColumn->addStretch(1);
    scroll->setWidget(m_cards);
    // Must come after setWidget(), which switches the content widget's auto fill on.
    scroll->viewport()->setAutoFillBackground(false);
    m_cards->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    if (m_model)
        connect(m_model, &BaseModel::changed, this, &CalendarDayPage::rebuild);
    // Shows what the model already holds, without waiting for its next change.
    rebuild();
}

QList<RippleWidget *> CalendarDayPage::reminderCards() const
{
    return m_cardWidgets;
}

void CalendarDayPage::rebuild()
{
    // True for a page made without a model, and also once the model is destroyed, as the pointer
    // then clears itself.
    if (!m_model)
        return;
    TodoCalendarModel *model = m_model;
    const QDate selected = model->selectedDay();
    // Runs before the early return below, since reminders of other days may have changed while the
    // selected day's cards have not.
    m_calendar->showMonth(selected, selected, [model](QDate day) { return model->getDayTodoInfoList(day); });
    const QList<TodoInfo> reminders = model->getSelectedDayTodoInfoList();
    // The same cards stay: a tap on one that is under way must not be lost
    // to an answer that changed nothing it shows. A changed answer changes
    // them in place, so the focus on one stays.
    QList<std::pair<TodoType, qint64>> shown;
    for (const TodoInfo &reminder : reminders)
        shown.append({ reminder.type, reminder.count });
    // The day counts as well as the cards: two days may each have one reminder of the same kind
    // and count, and stopping here would leave taps reporting the earlier day.
    if (m_shownDay == selected && m_shownCards == shown)
        return;
    // Taps read these two members when they happen, not when the card was made, so a reused card
    // reports the reminder and day it shows now.
    m_shownDay = selected;
    m_shownCards = shown;
    LivePage<CalendarDayPage> self(this);
    keepRowsInPlace(m_cardWidgets, reminders.size(), [&](qsizetype at) {
        RippleWidget *card = calendar_day_page::reminderCard();
        card->setOnTap([self, at] {
            // The guard is tested before any member is read. The row is checked too: with two
            // reminders shown, a tap from row 2 does nothing.
            if (self && self->m_onTodoTap && at < self->m_shownCards.size())
                self->m_onTodoTap(self->m_shownCards.at(at).first, self->m_shownDay);
        });
        // The row number is also the layout position, which holds because the cards come first in
        // this column.
        m_cardColumn->insertWidget(int(at), card);
        // Made after the rest of the page: Tab meets it where it stands.
        KeyboardFocus::placeStopsWhereTheyStand(card);
        return card;
    });
    // Fills reused cards too, not just those made above, and relies on there being a card for each
    // reminder by now.
    for (qsizetype i = 0; i < reminders.size(); ++i)
        calendar_day_page::showCard(m_cardWidgets.at(i), reminders.at(i));
    // A row may now show another kind than before, so the check is worked out afresh from the
    // remembered choice.
    setShownReminder(m_shownReminder);
}

void CalendarDayPage::setShownReminder(std::optional<TodoType> type)
{
    // Remembered even when no card matches, so that rebuild() can check the card if that kind
    // appears later.
    m_shownReminder = type;
    for (qsizetype i = 0; i < m_cardWidgets.size() && i < m_shownCards.size(); ++i) {
        // An empty optional equals no kind, so passing none unchecks the cards.
        const bool shown = type == m_shownCards.at(i).first;
        if (m_cardWidgets.at(i)->isChecked() != shown)
            m_cardWidgets.at(i)->setChecked(shown);
    }
}

#include "moc_calendar_day_page.cpp"
