#include "ui/pages/home/todo_calendar_page.h"

#include "ui/access/reader_message.h"
#include "ui/pages/case/litigation/litigation_todo_list_page.h"
#include "ui/pages/case/repayment/repayment_todo_list_page.h"
#include "ui/pages/home/calendar_day_page.h"
#include "ui/pages/home/calendar_month_page.h"
#include "ui/pages/home/view_model/todo_calendar_model.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/pull_down_frame.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace todo_calendar_page {

// The list row never shrinks below this; the body scrolls inside it then.
constexpr int kMinBodyHeight = 520;

QToolButton *chevron(const QString &icon, const QString &name)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(QIcon(svgIcon(icon, QSize(22, 22), Qt::black, 2)));
    button->setIconSize(QSize(22, 22));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QCoro::Task<void> nothing()
{
    co_return;
}

} // namespace todo_calendar_page

TodoCalendarPage::TodoCalendarPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new TodoCalendarModel(this))
{
    setObjectName(QStringLiteral("TodoCalendarPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new MyAppBar(QString());
    QToolButton *previous
        = todo_calendar_page::chevron(QStringLiteral(":/assets/images/icon_arrow_left.svg"), QStringLiteral("上个月"));
    QToolButton *next
        = todo_calendar_page::chevron(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QStringLiteral("下个月"));
    m_previous = previous;
    m_next = next;
    m_appBar->addTrailing(previous);
    m_appBar->addTrailing(next);
    QPointer<TodoCalendarModel> model(m_model);
    connect(previous, &QAbstractButton::clicked, this, [this, model] {
        if (model && model->canGoPreviousMonth()) {
            model->goPreviousMonth();
            tellMonth();
        }
    });
    connect(next, &QAbstractButton::clicked, this, [this, model] {
        if (model && model->canGoNextMonth()) {
            model->goNextMonth();
            tellMonth();
        }
    });
    column->addWidget(m_appBar);

    m_body = buildBody();
    m_body->setAccessibleName(QStringLiteral("待办日历"));
    auto *frame = new PullDownFrame(m_body, todo_calendar_page::kMinBodyHeight);
    m_content = frame;
    m_list = frame->listView();
    m_list->setObjectName(QStringLiteral("todoCalendarBody"));
    m_list->setController(m_model->refreshController());
    LivePage<TodoCalendarPage> self(this);
    m_list->setOnRefresh([self]() -> QCoro::Task<void> {
        if (!self)
            return todo_calendar_page::nothing();
        return self->pullDownRefresh();
    });
    ViewStateOptions states;
    states.retry = [model] {
        if (model)
            startDetached(model->initData());
    };
    // A day without reminders is content of its own.
    states.hasContent = [] { return true; };
    states.errorStaysWhileBusy = true;
    m_stack = new ViewStateView(m_model, m_content, std::move(states));
    column->addWidget(m_stack, 1);

    connect(m_model, &BaseModel::changed, this, &TodoCalendarPage::updateState);
    connect(m_model, &BaseModel::changed, this, &TodoCalendarPage::followSelectedDay);
    updateState();
    // The load starts before the page is first shown, so that it shows the
    // spinner, not an empty month that gives way to it at once (each day
    // told to a reader as shown, hidden and shown again).
    startDetached(m_model->initData());
}

TodoCalendarPage::~TodoCalendarPage()
{
    m_model->dispose();
}

QLabel *TodoCalendarPage::titleLabel() const
{
    return m_appBar->titleLabel();
}

QWidget *TodoCalendarPage::currentView() const
{
    return m_stack->currentWidget();
}

QWidget *TodoCalendarPage::buildBody()
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(20);
    auto *left = new RoundedCard;
    getCardBoxDecoration().applyTo(left);
    left->setFixedWidth(kDayColumnWidth);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 8, 0, 0);
    LivePage<TodoCalendarPage> self(this);
    m_dayPage = new CalendarDayPage(
        m_model,
        [self](QDate day) {
            if (self)
                self->onDaySelected(day);
        },
        [self](TodoType type, QDate day) {
            if (self)
                self->onTodoTap(type, day);
        });
    leftColumn->addWidget(m_dayPage);
    row->addWidget(left);
    auto *right = new RoundedCard;
    getCardBoxDecoration().applyTo(right);
    m_pane = new QVBoxLayout(right);
    m_pane->setContentsMargins(0, 0, 0, 0);
    row->addWidget(right, 1);
    setContentWidget(new CalendarMonthPage(m_model), std::nullopt);
    return body;
}

void TodoCalendarPage::setContentWidget(QWidget *widget, std::optional<ContentKey> key)
{
    if (m_contentWidget) {
        m_pane->removeWidget(m_contentWidget);
        m_contentWidget->hide();
        m_contentWidget->deleteLater();
    }
    m_contentWidget = widget;
    m_contentKey = key;
    m_pane->addWidget(widget);
    m_dayPage->setShownReminder(key ? std::optional(key->type) : std::nullopt);
}

void TodoCalendarPage::onDaySelected(QDate day)
{
    m_model->setSelectedDay(day);
    // The month on show follows the model itself; only a reminder's list
    // gives way to it.
    if (m_contentKey)
        setContentWidget(new CalendarMonthPage(m_model), std::nullopt);
}

void TodoCalendarPage::onTodoTap(TodoType type, QDate day)
{
    // A repeated tap on the shown reminder of the same day keeps its list.
    const ContentKey key { type, day };
    if (m_contentKey == key && m_contentWidget)
        return;
    QWidget *list = type == TodoType::repayment ? static_cast<QWidget *>(new RepaymentTodoListPage(day))
                                                : new LitigationTodoListPage(type, day);
    setContentWidget(list, key);
}

void TodoCalendarPage::followSelectedDay()
{
    // A reminder's cases belong to their day: another day (a chevron) brings
    // the month view back, as a tap on a day does.
    if (m_contentKey && m_contentKey->day != m_model->selectedDay())
        setContentWidget(new CalendarMonthPage(m_model), std::nullopt);
}

QCoro::Task<void> TodoCalendarPage::pullDownRefresh()
{
    QPointer<TodoCalendarModel> model(m_model);
    co_await m_model->initData(false);
    if (model)
        model->showErrorMessage();
}

void TodoCalendarPage::updateState()
{
    updateTopBar();
}

// The keys stay on the month button pressed, and a reader speaks no change
// of a name or description that Qt's bridge sends: the month it brought is
// told as a message. Told after the month changed: Orca speaks a
// notification only while no more than 50 events wait behind it, so what
// the change sends goes first.
void TodoCalendarPage::tellMonth()
{
    ReaderMessage::tell(this, m_model->selectedDay().toString(QStringLiteral("yyyy年MM月")));
}

void TodoCalendarPage::updateTopBar()
{
    const QString month = m_model->selectedDay().toString(QStringLiteral("yyyy年MM月"));
    titleLabel()->setText(month);
    m_previous->setEnabled(m_model->canGoPreviousMonth());
    m_next->setEnabled(m_model->canGoNextMonth());
    // The month buttons say the month on show: the keys stay on the one
    // pressed, and a reader hears the month it brought (the title and the
    // grid's name change where the keys are not).
    for (QWidget *button : { m_previous, m_next }) {
        if (button->accessibleDescription() != month)
            button->setAccessibleDescription(month);
    }
}

#include "moc_todo_calendar_page.cpp"
