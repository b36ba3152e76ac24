#include "ui/pages/case/common/case_status_update_shell.h"

#include "ui/view_state/view_state_view.h"
#include "ui/widgets/input_lock.h"
#include "ui/widgets/pending_submit.h"
#include "util/start_detached.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTimer>
#include <QVBoxLayout>

#include <chrono>

CaseStatusUpdateShell::CaseStatusUpdateShell(QWidget *parent)
    : QWidget(parent)
{
}

void CaseStatusUpdateShell::bind(BaseModel *model)
{
    m_model = model;
    auto *holder = new QWidget;
    m_column = new QVBoxLayout(holder);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    connect(m_model, &BaseModel::changed, this, &CaseStatusUpdateShell::showCase);
    ViewStateOptions states;
    QPointer<CaseStatusUpdateShell> self(this);
    const auto retry = [self] {
        if (self)
            self->load();
    };
    states.retry = retry;
    // No case: the empty view offers the load again.
    states.empty = [retry] { return new ViewStateEmptyWidget(QString(), nullptr, retry); };
    states.hasContent = [self] { return self && self->hasCase(); };
    states.firstLoadOnShow = true;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new ViewStateView(m_model, holder, std::move(states)));
}

bool CaseStatusUpdateShell::hasUnsentInput() const
{
    return m_form && holdsTypedText(m_form);
}

void CaseStatusUpdateShell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    load();
}

void CaseStatusUpdateShell::showCase()
{
    // Built once: the form holds what the person typed, and a report that
    // passed leaves its completion.
    if (m_body || m_model->viewState() != ViewState::idle || !hasCase())
        return;
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildCaseInfoWidget());
    m_form = buildForm();
    column->addWidget(m_form, 1);
    m_column->addWidget(m_body, 1);
}

void CaseStatusUpdateShell::complete(QWidget *completion)
{
    if (m_form) {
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
    if (!submit)
        co_return false;
    // The menu, the fields and the tiles keep what is being sent.
    const InputLock lock(form);
    // The second and the report run together; the spinner stays up for both.
    QCoro::Task<void> second = QCoro::sleepFor(std::chrono::seconds(1));
    std::optional<QCoro::Task<bool>> sending = send();
    bool done = false;
    try {
        co_await std::move(second);
        if (sending)
            done = co_await std::move(*sending);
    } catch (...) {
        done = false;
    }
    co_return done;
}
