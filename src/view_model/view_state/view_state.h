#pragma once

#include <QString>

#include <optional>

// The state of a view model's view.
enum class ViewState { idle, busy, empty, error };

// Kinds of failure; emptyError is known only to the error view.
enum class ViewStateErrorType { defaultError, networkTimeOutError, unauthorizedError, emptyError };

// "ViewState.idle" and so on.
QString viewStateText(ViewState state);
// "ViewStateErrorType.defaultError" and so on.
QString viewStateErrorTypeText(ViewStateErrorType type);

// The record of a failed operation; only BaseModel::setError makes one.
struct ViewStateError
{
    ViewStateErrorType errorType = ViewStateErrorType::defaultError;
    // The text shown to the user.
    std::optional<QString> message;
    // The text form of the caught failure.
    std::optional<QString> errorMessage;

    // "ViewStateError{errorType: ..., message: ..., errorMessage: ...}", absent values as "null".
    QString toString() const;

    bool operator==(const ViewStateError &) const = default;
};
