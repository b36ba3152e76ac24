#include "ui/widgets/provider_widget.h"

#include "ui/access/keyboard_focus.h"

#include <QApplication>
#include <QVBoxLayout>

#include <utility>

ProviderWidgetBase::ProviderWidgetBase(BaseModel *model, bool disposeModel, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_disposeModel(disposeModel)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
    // The control with the focus goes with the old body: its counterpart in
    // the new one takes the focus, not whatever Qt finds next.
    QWidget *old = std::exchange(m_body, build());
    if (old)
        layout()->removeWidget(old);
    ++m_builds;
    if (m_body) {
        layout()->addWidget(m_body);
        // Built after what follows it on the page, the body would come last
        // in the Tab order.
        KeyboardFocus::placeStopsBefore(m_body, this);
        if (isVisible())
            KeyboardFocus::moveOn({ old }, { m_body });
    }
    // The old body may be running the handler that caused this notification.
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

#include "moc_provider_widget.cpp"
