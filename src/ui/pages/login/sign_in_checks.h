#pragma once

#include <QList>
#include <QString>

#include <optional>

// One required input of a form and the message shown while it is empty.
struct SignInCheck
{
    QString text;
    QString message;
};

// The message of the first input that is empty once trimmed, in the given
// order; none when every input holds something.
inline std::optional<QString> firstEmpty(const QList<SignInCheck> &checks)
{
    for (const SignInCheck &check : checks) {
        if (check.text.trimmed().isEmpty())
            return check.message;
    }
    return std::nullopt;
}
