#include "ui/widgets/provider_widget.h"

#include "ui/access/keyboard_focus.h"

#include <QStackedLayout>

#include <utility>

ProviderWidgetBase::ProviderWidgetBase(BaseModel *model, bool disposeModel, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_disposeModel(disposeModel)
{
    m_stack = new QStackedLayout(this);
    // The old body shows until the new one is current: a focus held in it
    // goes straight to the new one, handed over by the stack (one hidden
    // first would pass it along the window on the way).
    m_stack->setStackingMode(QStackedLayout::StackAll);
    connect(m_model, &BaseModel::changed, this, [this] {
        if (m_ready)
            rebuild();
    });
}

ProviderWidgetBase::~ProviderWidgetBase()
{
    if (m_disposeModel) {
        m_model->dispose();
        delete m_model;
    }
}

void ProviderWidgetBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    ready();
    if (!m_body)
        rebuild();
}

void ProviderWidgetBase::rebuild()
{
    if (m_body && changeInPlace(m_body))
        return;
    QWidget *old = std::exchange(m_body, build());
    ++m_builds;
    if (m_body) {
        m_stack->addWidget(m_body);
        // Built after what follows it on the page, the body would come last
        // in the Tab order.
        KeyboardFocus::placeStopsBefore(m_body, this);
        KeyboardFocus::handOver(old, m_body);
        m_stack->setCurrentWidget(m_body);
    }
    // The old body may be running the handler that caused this notification.
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
}

#include "moc_provider_widget.cpp"
