/*
 * Marks an owner as busy with a dynamic property, so isPending() needs only the object and no
 * guard. begin() refuses a null or pending owner; end(), endWithMessage() and the destructor all
 * meet in finish(), which acts once per guard.
 */
#include "ui/widgets/pending_submit.h"

#include "ui/widgets/loading_overlay.h"

#include <QVariant>

namespace pending_submit {

// Kept on the owner, so the flag goes with it.
constexpr const char *kPending = "chengxiSubmitPending";

} // namespace pending_submit

std::optional<PendingSubmit> PendingSubmit::begin(QObject *owner, Spinner spinner)
{
    if (!owner || isPending(owner))
        return std::nullopt;
    return PendingSubmit(owner, spinner);
}

bool PendingSubmit::isPending(const QObject *owner)
{
    return owner && owner->property(pending_submit::kPending).toBool();
}

PendingSubmit::PendingSubmit(QObject *owner, Spinner spinner)
    : m_owner(owner)
{
    owner->setProperty(pending_submit::kPending, true);
    if (spinner == Spinner::shown)
        m_spinnerHold = LoadingOverlay::show();
}

PendingSubmit::PendingSubmit(PendingSubmit &&other) noexcept
    : m_owner(other.m_owner)
    , m_spinnerHold(other.m_spinnerHold)
    , m_active(other.m_active)
{
    // begin() moves its guard into the optional: the emptied temporary's destructor must not clear
    // the flag or dismiss the spinner.
    other.m_active = false;
}

PendingSubmit::~PendingSubmit()
{
    end();
}

void PendingSubmit::end()
{
    finish(false);
}

void PendingSubmit::endWithMessage()
{
    finish(true);
}

void PendingSubmit::finish(bool withMessage)
{
    if (!m_active)
        return;
    m_active = false;
    if (m_spinnerHold && withMessage)
        LoadingOverlay::dismissWithMessage(*m_spinnerHold);
    else if (m_spinnerHold)
        LoadingOverlay::dismiss(*m_spinnerHold);
    // The owner may have died first, which nulls the QPointer. An invalid QVariant removes the
    // dynamic property.
    if (m_owner)
        m_owner->setProperty(pending_submit::kPending, QVariant());
}
