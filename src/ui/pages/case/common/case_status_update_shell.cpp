/*
 * Runs a status-update panel from loading its case to showing what was reported, and lays out the
 * cards and frames its pages share. bind() puts a state view around an empty column, the first
 * show event starts the load, and each change of the model reaches showCase(), which fills the
 * column once the case is in. The form then sends through sendStatusReport(), and complete() swaps
 * it for the completion. bind() must come before the panel first shows, since showEvent() calls
 * the load it stores.
 */
#include "ui/pages/case/common/case_status_update_shell.h"

#include "ui/access/reader_message.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/input_lock.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTimer>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

CaseStatusUpdateShell::CaseStatusUpdateShell(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
}

// Calls none of the virtual builders: it runs during construction, when a subclass's overrides
// cannot be reached yet. They wait for showCase().
void CaseStatusUpdateShell::bind(BaseModel *model, std::function<void()> load, std::function<bool()> hasCase)
{
    m_model = model;
    m_load = std::move(load);
    m_hasCase = std::move(hasCase);
    auto *holder = new QWidget;
    m_column = new QVBoxLayout(holder);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    connect(m_model, &BaseModel::changed, this, &CaseStatusUpdateShell::showCase);
    ViewStateOptions states;
    // The state view keeps these callbacks, so they test that the page is still alive before
    // touching it.
    LivePage<CaseStatusUpdateShell> self(this);
    const auto retry = [self] {
        if (self)
            self->m_load();
    };
    states.retry = retry;
    // No case: the empty view offers the load again.
    states.empty = [retry] { return new ViewStateEmptyWidget(QString(), nullptr, retry); };
    states.hasContent = [self] { return self && self->m_hasCase(); };
    // Matches showEvent(), which starts the first load; binding alone loads nothing.
    states.firstLoadOnShow = true;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    // The holder goes in empty; showCase() fills it later through m_column.
    page->addWidget(new ViewStateView(m_model, holder, std::move(states)));
}

void CaseStatusUpdateShell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A panel hidden and shown again gets this event again; only the first one loads. After a
    // failure the load runs again through the retry, not by showing the panel anew.
    if (m_started)
        return;
    m_started = true;
    m_load();
}

void CaseStatusUpdateShell::showCase()
{
    // Built once: the form holds what the person typed, and a report that
    // passed leaves its completion.
    if (m_body || m_model->viewState() != ViewState::idle || !m_hasCase())
        return;
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The card keeps its own height and the form, with stretch 1, takes the rest.
    column->addWidget(buildCaseInfoWidget());
    m_form = buildForm();
    column->addWidget(m_form, 1);
    m_column->addWidget(m_body, 1);
}

// The case card stays above; only the form goes. The body is kept as well, so a later change of
// the model does not bring the form back.
void CaseStatusUpdateShell::complete(QWidget *completion)
{
    if (m_form) {
        // The call may come from the form's own handler, so the form is deleted later, from the
        // event loop. Hidden now, it leaves its room to the completion; with the pointer cleared,
        // formWidget() answers null at once.
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
    }
    if (m_body)
        m_body->layout()->addWidget(completion);
}

QCoro::Task<bool> sendStatusReport(QWidget *form, std::function<std::optional<QCoro::Task<bool>>()> send)
{
    // The overlay closes on a tap: a second "提交" must not send the report again.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(form, PendingSubmit::Spinner::shown);
    // Another submit is pending on this form: answer without calling send().
    if (!submit)
        co_return false;
    // The menu, the fields and the tiles keep what is being sent.
    const InputLock lock(form);
    // The second and the report run together; the spinner stays up for both.
    QCoro::Task<void> second = QCoro::sleepFor(std::chrono::seconds(1));
    // None means the form did not pass its check: nothing is sent, and the answer is false after
    // the second is over.
    std::optional<QCoro::Task<bool>> sending = send();
    bool done = false;
    try {
        // The time of the two is the longer one, not the sum: a report answered after 300 ms ends
        // at 1 s, one answered after 3 s ends at 3 s.
        co_await std::move(second);
        if (sending)
            done = co_await std::move(*sending);
    } catch (...) {
        // A report that throws counts as one that did not pass; the caller sees only false.
        done = false;
    }
    co_return done;
}

// Null comes back only when there is neither a navigator nor a context.
QWidget *caseUpdateDialogHost(QWidget *context)
{
    QWidget *host = Navigator::of(context);
    return host ? host : (context ? context->window() : nullptr);
}

RoundedCard *caseResultCard(QVBoxLayout *column, const QColor &colour)
{
    auto *card = new RoundedCard;
    getCardBoxDecoration(colour).applyTo(card);
    // The column may have no side margins of its own, so a holder carries them. Its bottom margin
    // is 0: of two cards in a row, the second one's top margin makes the gap of 20.
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(20, 20, 20, 0);
    margins->addWidget(card);
    column->addWidget(holder);
    return card;
}

CaseReportFrame buildCaseReportFrame(QWidget *form, const QMargins &rowMargins)
{
    CaseReportFrame frame {};
    frame.column = new QVBoxLayout(form);
    frame.column->setContentsMargins(0, 0, 0, 0);
    frame.column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(rowMargins);
    row->setSpacing(0);
    frame.menuColumn = new QVBoxLayout;
    frame.menuColumn->setSpacing(0);
    row->addLayout(frame.menuColumn);
    frame.panel = new RoundedCard;
    // One corner stays square, the other three are rounded by 5.
    frame.panel->setCornerRadii(0, 5, 5, 5);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the panel and there is no horizontal bar, so the fields
    // have to fit that width; only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(Qt::white));
    frame.fieldColumn = new QVBoxLayout(content);
    frame.fieldColumn->setContentsMargins(20, 0, 20, 12);
    // Keeps a short form at the top. Fields must be inserted before this stretch, at count() - 1;
    // one appended would land below the free space.
    frame.fieldColumn->addStretch(1);
    scroll->setWidget(content);
    auto *panelColumn = new QVBoxLayout(frame.panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(scroll);
    row->addWidget(frame.panel, 1);
    frame.column->addLayout(row, 1);
    return frame;
}

void buildCaseCompletion(QWidget *widget, const CaseCompletion &completion)
{
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    // The widget still gets its column, but no card, and no message goes to a reader.
    if (completion.nothingSent) {
        column->addStretch(1);
        return;
    }
    const auto whiteText = [](const QString &text, int size, bool bold = false) {
        auto *label = new QLabel(text);
        AppStyle::setTextLook(label, Qt::white, size, bold);
        return label;
    };
    RoundedCard *done = caseResultCard(column, AppStyle::primary);
    done->setObjectName(QStringLiteral("completeCard"));
    // The person must know the report went through: a reader is told, as a
    // toast tells, as the card shows.
    ReaderMessage::make(done, QStringLiteral("更新成功，等待审核"));
    auto *doneRow = new QHBoxLayout(done);
    doneRow->setContentsMargins(12, 10, 12, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(completion.titleSpacing);
    QLabel *title = whiteText(QStringLiteral("更新成功，等待审核"), completion.titleSize, completion.titleBold);
    title->setObjectName(QStringLiteral("completeTitle"));
    texts->addWidget(title);
    texts->addSpacing(completion.gapAfterTitle);
    auto *statusLine = new QWidget;
    statusLine->setObjectName(QStringLiteral("statusLine"));
    auto *statusRow = new QHBoxLayout(statusLine);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(6);
    // Grows along with the labels, since the arrow between them is a picture: from A to B it ends
    // as "状态：A → B", and without a status after, as "状态：A".
    QString spoken = QStringLiteral("状态：") + completion.from;
    QLabel *from = whiteText(spoken, completion.textSize);
    from->setObjectName(QStringLiteral("completeFrom"));
    statusRow->addWidget(from);
    if (completion.to) {
        auto *arrow = new QLabel;
        arrow->setPixmap(
            svgIcon(QStringLiteral(":/assets/images/thin_arrow.svg"), QSize(20, 10), QColor(Qt::white), 2));
        // The label is fixed at 20 x 10 and scales its contents, so the pixmap fits whatever its
        // size in pixels.
        arrow->setFixedSize(20, 10);
        arrow->setScaledContents(true);
        statusRow->addWidget(arrow);
        QLabel *to = whiteText(*completion.to, completion.textSize);
        to->setObjectName(QStringLiteral("completeTo"));
        statusRow->addWidget(to);
        spoken += QStringLiteral(" → ") + *completion.to;
    }
    statusRow->addStretch(1);
    // Set after the branch above, when the text is whole.
    statusLine->setAccessibleName(spoken);
    texts->addWidget(statusLine);
    // The day on this device's clock as the card is built, not one answered by the service.
    texts->addWidget(whiteText(
        QStringLiteral("时间：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), completion.textSize));
    doneRow->addLayout(texts, 1);
    auto *ok = new QLabel;
    const QSize mark(completion.markSize, completion.markSize);
    ok->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_submit_ok.svg"), mark, std::nullopt, 2));
    ok->setFixedSize(mark);
    ok->setScaledContents(true);
    doneRow->addWidget(ok, 0, Qt::AlignVCenter);

    RoundedCard *sent = caseResultCard(column, Qt::white);
    auto *rows = new QVBoxLayout(sent);
    rows->setContentsMargins(12, 10, 12, 10);
    rows->setSpacing(0);
    addSubmittedEntries(rows, completion.entries);
    // Takes the spare height, so both cards stay at the top.
    column->addStretch(1);
}

// Answers two things: the grid to fill, and through holder the widget to place. holder must not be
// null, and the widget has no parent until the caller adds it to a layout.
QGridLayout *buildCaseInfoCard(QWidget **holder)
{
    *holder = new QWidget;
    auto *margins = new QVBoxLayout(*holder);
    margins->setContentsMargins(14, 12, 14, 0);
    auto *card = new RoundedCard;
    getCardBoxDecoration().applyTo(card);
    margins->addWidget(card);
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    return grid;
}

#include "moc_case_status_update_shell.cpp"
