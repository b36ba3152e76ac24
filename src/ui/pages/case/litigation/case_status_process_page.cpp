/*
 * Loads the reviewed litigation steps of a case and draws them as a column of step rows in a
 * scroll area. The first show event starts the load; a change signalled by the model runs
 * showSteps(), which replaces the whole list once the model is idle. A state view wraps the scroll
 * area and offers the retry, which asks the model for the same case again.
 */
#include "ui/pages/case/litigation/case_status_process_page.h"

#include "ui/pages/case/view_model/mediate_info_model.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/my_step.h"
#include "util/start_detached.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

CaseStatusProcessPage::CaseStatusProcessPage(QString caseId, QWidget *parent)
    : QWidget(parent)
    , m_caseId(std::move(caseId))
    , m_model(new MediateCaseStatusModel(this))
{
    setObjectName(QStringLiteral("CaseStatusProcessPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    connect(m_model, &BaseModel::changed, this, &CaseStatusProcessPage::showSteps);
    ViewStateOptions states;
    // The constructor argument was moved into m_caseId, so the copy is taken from the member.
    states.retry = [model = QPointer<MediateCaseStatusModel>(m_model), caseId = m_caseId] {
        if (model)
            startDetached(model->initData(caseId));
    };
    // An empty answer shows nothing, not the empty view.
    states.hasContent = [] { return true; };
    column->addWidget(new ViewStateView(m_model, m_scroll, std::move(states)));
}

void CaseStatusProcessPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events also come when the page is shown again; only the first one loads.
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData(m_caseId));
}

void CaseStatusProcessPage::showSteps()
{
    // Busy and failed states leave the previous list in place.
    if (m_model->viewState() != ViewState::idle)
        return;
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("steps"));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 12, 0, 12);
    rows->setSpacing(0);
    const QList<CaseLitigationDealTimeLine> &steps = m_model->timeLines();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        MyStep::Options options;
        options.title = steps.at(i).caseReviewDate.value_or(QString());
        options.content = steps.at(i).getStatusDesc();
        // With three steps, 0 is first and 2 is last; a single step is both.
        options.first = i == 0;
        options.last = i == steps.size() - 1;
        options.active = true;
        auto *step = new MyStep(options);
        step->setFixedHeight(kRowHeight);
        rows->addWidget(step);
    }
    rows->addStretch(1);
    // The scroll area deletes the list it held.
    m_scroll->setWidget(list);
}

#include "moc_case_status_process_page.cpp"
