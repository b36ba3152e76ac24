/*
 * Turns failures into a view state that pages can read, and reports them as toasts and debug
 * output. A caught exception enters through setError, is sorted by classify into a type and an
 * optional message, and becomes m_viewStateError; only then do listeners hear of it. setViewState
 * drops that record again. submissionFailed runs setError first because its toasts read the
 * record.
 */
#include "view_model/base/base_model.h"

#include "net/api/http_error.h"
#include "view_model/base/toast_sink.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

struct Classified
{
    ViewStateErrorType type = ViewStateErrorType::defaultError;
    std::optional<QString> message;
    bool printTrace = true;
    // The failure whose text and frame are printed: the wrapped one for a
    // client error of kind other.
    std::exception_ptr shown;
    // A request of a session that has ended: the sign-out tells the person,
    // so it carries no message to show.
    bool sessionEnded = false;
};

// Sorts the exception inside an HttpError of kind other by rethrowing it, since an exception_ptr
// shows its type only to a handler. Handlers are tried from the top, so std::exception has to stay
// below the specific types.
Classified classifyWrapped(const std::exception_ptr &wrapped)
{
    Classified result { ViewStateErrorType::defaultError, std::nullopt, true, wrapped };
    try {
        std::rethrow_exception(wrapped);
    } catch (const UnauthorizedException &) {
        // No message is set here, so setError falls back to the failure's text.
        result.type = ViewStateErrorType::unauthorizedError;
        result.printTrace = false;
    } catch (const NotSuccessException &e) {
        result.message = e.message();
        result.printTrace = false;
    } catch (const SocketError &) {
        result.type = ViewStateErrorType::networkTimeOutError;
        result.message = QStringLiteral("网络错误");
    } catch (const std::exception &e) {
        result.message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return result;
}

Classified classify(const std::exception_ptr &error)
{
    Classified result { ViewStateErrorType::defaultError, std::nullopt, true, error };
    // rethrow_exception requires a non-null pointer, so a missing failure leaves with the
    // defaults.
    if (!error)
        return result;
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &e) {
        switch (e.kind()) {
        case HttpError::Kind::connectTimeout:
        case HttpError::Kind::sendTimeout:
        case HttpError::Kind::receiveTimeout:
            result.type = ViewStateErrorType::networkTimeOutError;
            result.message = QStringLiteral("连接超时");
            break;
        case HttpError::Kind::badResponse:
        case HttpError::Kind::cancel:
            result.sessionEnded = e.isSessionEnded();
            // A null message stays unset, which lets setError fill in the failure's text; an empty
            // but non-null one is kept.
            if (!e.message().isNull())
                result.message = e.message();
            break;
        case HttpError::Kind::other:
            // The wrapped exception replaces the HttpError entirely: type, message and printed
            // text.
            if (e.wrapped())
                return classifyWrapped(e.wrapped());
            break;
        }
    } catch (...) {
    }
    return result;
}

} // namespace

BaseModel::BaseModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int BaseModel::rowCount(const QModelIndex &) const
{
    return 0;
}

QVariant BaseModel::data(const QModelIndex &, int) const
{
    return {};
}

void BaseModel::setViewState(ViewState state)
{
    // setError is the one place that fills the record, so clearing it here keeps it from outliving
    // the error state.
    m_viewStateError.reset();
    m_viewState = state;
    notifyListeners();
}

void BaseModel::setIdle()
{
    setViewState(ViewState::idle);
}

void BaseModel::setBusy()
{
    setViewState(ViewState::busy);
}

void BaseModel::setEmpty()
{
    setViewState(ViewState::empty);
}

bool BaseModel::isBusy() const
{
    return m_viewState == ViewState::busy;
}

bool BaseModel::isEmpty() const
{
    return m_viewState == ViewState::empty;
}

bool BaseModel::isError() const
{
    return m_viewState == ViewState::error;
}

void BaseModel::setError(std::exception_ptr error, const std::optional<QString> &stackTrace)
{
    const Classified classified = classify(error);
    const QString text = failureText(classified.shown);
    // State and record first, then one notification: a listener reads both.
    m_viewState = ViewState::error;
    // An ended session gets no message, which keeps both submission toasts silent; otherwise the
    // classified message wins over the failure's text.
    const std::optional<QString> message
        = classified.sessionEnded ? std::nullopt : std::optional<QString>(classified.message.value_or(text));
    m_viewStateError = ViewStateError { classified.type, message, text };
    // The trace needs both a caller that passed one and a class that wants it; wrapped
    // unauthorized and not-success failures go without.
    printErrorStack(text, classified.printTrace ? stackTrace : std::nullopt);
    notifyListeners();
}

void BaseModel::submissionFailed(std::exception_ptr failure, FailureToast toast)
{
    setError(failure);
    switch (toast) {
    case FailureToast::none:
        break;
    case FailureToast::message:
        // Listeners run inside setError and may have set another state, which clears the record,
        // so it is checked again.
        if (m_viewStateError && m_viewStateError->message)
            showToast(*m_viewStateError->message);
        break;
    case FailureToast::errorMessage:
        showErrorMessage();
        break;
    }
}

void BaseModel::showErrorMessage() const
{
    if (!m_viewStateError || m_disposed)
        return;
    // The time-out type, which wrapped socket errors share, shows a fixed network hint instead of
    // the record's message.
    const std::optional<QString> text = m_viewStateError->errorType == ViewStateErrorType::networkTimeOutError
        ? QStringLiteral("网络连接异常,请检查网络或稍后重试")
        : m_viewStateError->message;
    if (!text || !QCoreApplication::instance())
        return;
    // Queued on the application object with its own copy of the text, so the toast doesn't need
    // this model to be alive by then. The sink is looked up on delivery; without one the text is
    // dropped.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text = *text] {
            if (ToastSink *sink = toastSink())
                sink->show(text);
        },
        Qt::QueuedConnection);
}

void BaseModel::showErrorToast(std::exception_ptr error, const std::optional<QString> &errorMessage) const
{
    const std::optional<QString> text = errorToastText(error, errorMessage);
    if (!text || m_disposed)
        return;
    if (ToastSink *sink = toastSink())
        sink->showError(*text);
}

void BaseModel::notifyListeners()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void BaseModel::dispose()
{
    m_disposed = true;
    qDebug().noquote() << QStringLiteral("view_state_model dispose -->")
            + QString::fromLatin1(metaObject()->className());
    // Drops the receivers of changed() alone; the inherited item-model signals stay connected.
    disconnect(this, &BaseModel::changed, nullptr, nullptr);
}

QString BaseModel::toString() const
{
    return QStringLiteral("BaseModel{_viewState: %1, _viewStateError: %2}")
        .arg(viewStateText(m_viewState), m_viewStateError ? m_viewStateError->toString() : QStringLiteral("null"));
}

void printErrorStack(const QString &failure, const std::optional<QString> &stackTrace)
{
    qDebug().noquote() << QStringLiteral("<-----↓↓↓↓↓↓↓↓↓↓-----error-----↓↓↓↓↓↓↓↓↓↓----->\n") + failure
            + QStringLiteral("\n<-----↑↑↑↑↑↑↑↑↑↑-----error-----↑↑↑↑↑↑↑↑↑↑----->");
    if (stackTrace)
        qDebug().noquote() << QStringLiteral("<-----↓↓↓↓↓↓↓↓↓↓-----trace-----↓↓↓↓↓↓↓↓↓↓----->\n") + *stackTrace
                + QStringLiteral("\n<-----↑↑↑↑↑↑↑↑↑↑-----trace-----↑↑↑↑↑↑↑↑↑↑----->\n    ");
}

#include "moc_base_model.cpp"
