/*
 * Stands in for the credential store in tests. A read counts itself, waits while holdReads is set
 * and only then looks at available and the entries, so a test can change the outcome while the
 * read is held.
 */
#pragma once

#include "manager/token_vault.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QObject>

// A credential store in memory that can refuse to answer, and can hold its
// reads until the test releases them.
class FakeTokenVault final : public QObject, public TokenVault
{
    Q_OBJECT
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        ++reads;
        // A loop, so a read woken after holdReads was set again goes back to waiting.
        while (holdReads)
            co_await qCoro(this, &FakeTokenVault::released);
        if (!available || !entries.contains(key))
            co_return std::nullopt;
        co_return entries.value(key);
    }

    QCoro::Task<bool> write(QString key, QString token) override
    {
        if (!available)
            co_return false;
        entries.insert(key, token);
        co_return true;
    }

    QCoro::Task<bool> erase(QString key) override
    {
        if (!available)
            co_return false;
        entries.remove(key);
        co_return true;
    }

    void release()
    {
        // Lowered before the signal: a woken read checks the flag again and would otherwise keep
        // waiting.
        holdReads = false;
        Q_EMIT released();
    }

    bool available = true;
    bool holdReads = false;
    int reads = 0;
    QHash<QString, QString> entries;

Q_SIGNALS:
    void released();
};
