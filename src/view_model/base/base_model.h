#pragma once

#include "view_model/view_state/view_state.h"

#include <QObject>

#include <exception>
#include <optional>

// Base of every view model: the state of its view, the record of the last
// failure, and change notification through changed(). After dispose() the
// fields still change but nobody is notified, so an operation that ends after
// its page closed is harmless.
class BaseModel : public QObject
{
    Q_OBJECT
public:
    explicit BaseModel(QObject *parent = nullptr);

    ViewState viewState() const { return m_viewState; }
    // Clears the error record, stores the state and notifies.
    void setViewState(ViewState state);
    const std::optional<ViewStateError> &viewStateError() const { return m_viewStateError; }

    void setIdle();
    void setBusy();
    void setEmpty();
    bool isBusy() const;
    bool isEmpty() const;
    bool isError() const;
    bool isDisposed() const { return m_disposed; }

    // Turns a caught failure into the error state and its record, and prints it.
    void setError(std::exception_ptr error, const std::optional<QString> &stackTrace = std::nullopt);
    // Toasts the error record's text right after the current work of the loop.
    void showErrorMessage() const;
    // Shows the failure's text (else errorMessage) in the error display.
    void showErrorToast(
        std::exception_ptr error = nullptr, const std::optional<QString> &errorMessage = std::nullopt) const;

    void notifyListeners();
    virtual void dispose();

    // "BaseModel{_viewState: ..., _viewStateError: ...}"
    QString toString() const;

Q_SIGNALS:
    void changed();

private:
    bool m_disposed = false;
    ViewState m_viewState = ViewState::idle;
    std::optional<ViewStateError> m_viewStateError;
};

// Prints a failure between error frames and, when given, its trace between
// trace frames, to the debug console.
void printErrorStack(const QString &failure, const std::optional<QString> &stackTrace = std::nullopt);
