#include "ui/pages/case/litigation/case_status_process_page.h"

#include "ui/pages/case/view_model/mediate_info_model.h"
#include "ui/view_state/view_state_widget.h"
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
    connect(m_model, &BaseModel::changed, this, &CaseStatusProcessPage::showState);
}

void CaseStatusProcessPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData(m_caseId));
}

void CaseStatusProcessPage::showState()
{
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    if (m_model->isBusy()) {
        m_body = new ViewStateBusyWidget;
    } else if (m_model->isError()) {
        QPointer<MediateCaseStatusModel> model(m_model);
        const QString caseId = m_caseId;
        m_body = new ViewStateErrorWidget(m_model, [model, caseId] {
            if (model)
                startDetached(model->initData(caseId));
        });
    } else {
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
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
            options.first = i == 0;
            options.last = i == steps.size() - 1;
            options.active = true;
            auto *step = new MyStep(options);
            step->setFixedHeight(kRowHeight);
            rows->addWidget(step);
        }
        rows->addStretch(1);
        scroll->setWidget(list);
        m_body = scroll;
    }
    layout()->addWidget(m_body);
}
