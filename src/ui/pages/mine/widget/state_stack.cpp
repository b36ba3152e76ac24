/*
 * Switches between a busy view, a freshly built error view and the page's own content.
 */
#include "ui/pages/mine/widget/state_stack.h"

#include "ui/view_state/view_state_widget.h"
#include "view_model/base/base_model.h"

StateStack::StateStack(QWidget *content, std::function<void()> retry, QWidget *parent)
    : QStackedWidget(parent)
    , m_busy(new ViewStateBusyWidget)
    , m_content(content)
    , m_retry(std::move(retry))
{
    addWidget(m_busy);
    addWidget(m_content);
}

bool StateStack::showState(const BaseModel &model)
{
    if (model.isBusy()) {
        setCurrentWidget(m_busy);
        return true;
    }
    if (!model.isError())
        return false;
    auto *error = new ViewStateErrorWidget(&model, m_retry);
    addWidget(error);
    setCurrentWidget(error);
    // The new view is already current when the old one goes; deleteLater() lets a retry handler
    // still running in the old view return.
    if (m_error)
        m_error->deleteLater();
    m_error = error;
    return true;
}
