#pragma once

#include <QString>

#include <exception>
#include <optional>

// Where core models show short texts; the UI installs its toasts at start.
// Without a sink nothing is shown.
class ToastSink
{
public:
    virtual ~ToastSink() = default;
    // A toast at the bottom of the window.
    virtual void show(const QString &text) = 0;
    // A failure's text in the loading overlay's error display.
    virtual void showError(const QString &text) = 0;
};

ToastSink *toastSink();
void setToastSink(ToastSink *sink);

// Beside the toasts: where core models end a submission's busy spinner with
// its success text; the UI installs its loading overlay at start. Without a
// sink nothing is shown.
class BusySink
{
public:
    virtual ~BusySink() = default;
    // The success text in place of the spinner, for the overlay's time.
    virtual void showSuccess(const QString &text) = 0;
};

BusySink *busySink();
void setBusySink(BusySink *sink);

// A toast at the bottom through the installed sink, if any.
void showToast(const QString &text);

// The text that an error toast shows for a caught failure, or none:
// time-outs, cancellations and socket errors "网络连接超时", a bad HTTP status
// the client's own text, a refusal the server's message, any other client
// error "出现未知错误"; for anything that is not a client error, errorMessage.
// Empty texts count as none; so is a request of a session that has ended
// (the sign-out tells the person).
std::optional<QString> errorToastText(std::exception_ptr error, const std::optional<QString> &errorMessage);
