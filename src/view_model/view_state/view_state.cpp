/*
 * Turns view states and failure records into fixed texts.
 */
#include "view_model/view_state/view_state.h"

QString viewStateText(ViewState state)
{
    // No default case, so that compilers can warn about an enumerator added without a text; a
    // value outside the enumeration gives an empty string.
    switch (state) {
    case ViewState::idle:
        return QStringLiteral("ViewState.idle");
    case ViewState::busy:
        return QStringLiteral("ViewState.busy");
    case ViewState::empty:
        return QStringLiteral("ViewState.empty");
    case ViewState::error:
        return QStringLiteral("ViewState.error");
    }
    return {};
}

QString viewStateErrorTypeText(ViewStateErrorType type)
{
    switch (type) {
    case ViewStateErrorType::defaultError:
        return QStringLiteral("ViewStateErrorType.defaultError");
    case ViewStateErrorType::networkTimeOutError:
        return QStringLiteral("ViewStateErrorType.networkTimeOutError");
    case ViewStateErrorType::unauthorizedError:
        return QStringLiteral("ViewStateErrorType.unauthorizedError");
    case ViewStateErrorType::emptyError:
        return QStringLiteral("ViewStateErrorType.emptyError");
    }
    return {};
}

QString ViewStateError::toString() const
{
    const QString null = QStringLiteral("null");
    // One arg call with three texts replaces the markers in a single pass; chained calls would
    // also replace markers that stand inside the message.
    return QStringLiteral("ViewStateError{errorType: %1, message: %2, errorMessage: %3}")
        .arg(viewStateErrorTypeText(errorType), message.value_or(null), errorMessage.value_or(null));
}
