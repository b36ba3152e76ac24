#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// Where the access token is kept protected at rest, under a key.
class TokenVault
{
public:
    virtual ~TokenVault() = default;
    // The stored token; none when nothing is stored or the vault does not answer.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Whether the token is now kept.
    [[nodiscard]] virtual QCoro::Task<bool> write(QString key, QString token) = 0;
    // Whether nothing is kept under the key any more.
    [[nodiscard]] virtual QCoro::Task<bool> erase(QString key) = 0;
};

// The platform's credential store through QtKeychain (Secret Service on
// Linux). Never falls back to a clear-text file.
class KeychainTokenVault final : public TokenVault
{
public:
    explicit KeychainTokenVault(QString service);
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<bool> write(QString key, QString token) override;
    [[nodiscard]] QCoro::Task<bool> erase(QString key) override;

private:
    QString m_service;
};
