#include "ui/view_state/view_state_view.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/reader_message.h"
#include "view_model/base/base_model.h"

#include <QLabel>

QString stateViewText(const QWidget *view)
{
    if (!view)
        return {};
    if (const auto *title = view->findChild<QLabel *>(QStringLiteral("title")))
        return title->text();
    if (const auto *spinner = view->findChild<ViewStateSpinner *>())
        return spinner->accessibleName();
    return view->accessibleName();
}

ViewStateSwitch::ViewStateSwitch(const BaseModel *model, Place place, ViewStateOptions options, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_place(std::move(place))
    , m_options(std::move(options))
    , m_awaitingFirstLoad(m_options.firstLoadOnShow)
{
    connect(model, &BaseModel::changed, this, [this] {
        m_awaitingFirstLoad = false;
        update();
    });
    update();
}

ViewStateSwitch::Shown ViewStateSwitch::due() const
{
    if (m_awaitingFirstLoad)
        return Shown::content;
    const bool hasContent = m_options.hasContent ? m_options.hasContent() : !m_model->isEmpty();
    switch (m_model->viewState()) {
    case ViewState::busy:
        if (m_options.errorStaysWhileBusy && m_shown == Shown::error && m_view && !m_retryPressed)
            return Shown::error;
        return Shown::busy;
    case ViewState::error:
        if (!m_options.showsError || m_options.showsError())
            return Shown::error;
        return Shown::content;
    case ViewState::empty:
    case ViewState::idle:
        break;
    }
    return hasContent ? Shown::content : Shown::empty;
}

void ViewStateSwitch::update()
{
    if (!m_model)
        return;
    const Shown kind = due();
    if (kind == Shown::content) {
        m_shown = kind;
        m_view = nullptr;
        m_place(nullptr);
        return;
    }
    const bool failureShown = kind != Shown::error || !m_model->isError() || m_model->viewStateError() == m_shownError;
    if (kind == m_shown && m_view && failureShown && (kind != Shown::empty || !m_options.empty))
        return;
    if (kind == Shown::error && m_model->isError()) {
        m_shownError = m_model->viewStateError();
        m_retryPressed = false;
    }
    QWidget *view = make(kind);
    // A page's empty view may follow its query (a search without hits): the
    // same text stays as it is.
    if (kind == Shown::empty && m_shown == kind && m_view && stateViewText(view) == stateViewText(m_view)) {
        delete view;
        return;
    }
    m_shown = kind;
    m_view = view;
    const QString text = stateViewText(view);
    view->setAccessibleName(text);
    // A failure or an empty list is told to a reader as it takes the
    // content's place, as a sighted person sees it (named before it is
    // placed, where it may take the keys), by its title: a reader moving on
    // to its "重试" then hears no message again as the place it is in. The
    // spinner only shows that the content is coming.
    if (kind != Shown::busy) {
        auto *title = view->findChild<QLabel *>(QStringLiteral("title"));
        ReaderMessage::make(title ? static_cast<QWidget *>(title) : view, text);
    }
    m_place(view);
}

QWidget *ViewStateSwitch::make(Shown kind)
{
    switch (kind) {
    case Shown::busy:
        return new ViewStateBusyWidget;
    case Shown::empty:
        return m_options.empty ? m_options.empty() : new ViewStateEmptyWidget;
    case Shown::error: {
        QPointer<ViewStateSwitch> self(this);
        return new ViewStateErrorWidget(m_shownError, [self] {
            if (!self)
                return;
            self->m_retryPressed = true;
            if (self->m_options.retry)
                self->m_options.retry();
        });
    }
    case Shown::content:
        break;
    }
    return nullptr;
}

ViewStateView::ViewStateView(const BaseModel *model, QWidget *content, ViewStateOptions options, QWidget *parent)
    : QStackedWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("ViewStateView"));
    addWidget(m_content);
    m_switch = new ViewStateSwitch(
        model, [this](QWidget *view) { place(view); }, std::move(options), this);
}

void ViewStateView::place(QWidget *view)
{
    if (view == m_placed)
        return;
    QWidget *old = m_placed;
    QWidget *coming = view ? view : m_content;
    if (view)
        addWidget(view);
    KeyboardFocus::handOver(currentWidget(), coming);
    setCurrentWidget(coming);
    m_placed = view;
    if (old) {
        removeWidget(old);
        old->hide();
        old->deleteLater();
    }
}

#include "moc_view_state_view.cpp"
