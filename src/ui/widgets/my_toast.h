#pragma once

#include <QString>

#include <exception>
#include <optional>

class QWidget;

// Short messages at the bottom of the window, and the text of a failed request.
class MyToast
{
public:
    // The window toasts show in; without one, the active window.
    static void setHost(QWidget *host);
    static constexpr int durationMs = 2300;
    static constexpr int fadeMs = 250;

    // A toast 30 px above the bottom centre of the window (of the panel on
    // top, if any) for 2.3 s, announced to a reader as an alert; none for no text.
    static void show(const std::optional<QString> &text);
    // Ends every toast on show at once (the person signs out).
    static void clear();
    // The failure's text in the loading overlay's error display, when there is one.
    static void showErrorToast(std::exception_ptr error, const std::optional<QString> &errorMessage = std::nullopt);
    // Makes core models' toasts, error toasts and success texts show here.
    static void installAsToastSink();
};
