#pragma once

#include "ui/widgets/loading_overlay.h"

#include <QObject>
#include <QPointer>

#include <optional>

// One submission a person starts from a control (a button, a page's form).
// From begin() until the guard ends (end() or its destruction, i.e. when the
// submitting task ends) the owner is pending and a second begin() on it is
// refused, so two quick clicks send one request. With Spinner::shown the
// busy spinner shows meanwhile; only the spinner goes at the end, so a
// failure's or success text that replaced it stays its time. Failures are
// the request's own business (requestOrToast or the state view).
class PendingSubmit final
{
public:
    enum class Spinner { none, shown };

    // Empty when a submission of owner still runs.
    [[nodiscard]] static std::optional<PendingSubmit> begin(QObject *owner, Spinner spinner = Spinner::none);
    static bool isPending(const QObject *owner);

    PendingSubmit(PendingSubmit &&other) noexcept;
    PendingSubmit &operator=(PendingSubmit &&) = delete;
    PendingSubmit(const PendingSubmit &) = delete;
    PendingSubmit &operator=(const PendingSubmit &) = delete;
    ~PendingSubmit();

    // Ends the submission now: the owner takes the next one.
    void end();
    // Ends it as end() does, and with it the message that took its
    // spinner's place: the short success of a page that closes at once.
    void endWithMessage();

private:
    PendingSubmit(QObject *owner, Spinner spinner);
    void finish(bool withMessage);

    QPointer<QObject> m_owner;
    std::optional<LoadingOverlay::Hold> m_spinnerHold;
    bool m_active = true;
};
