#pragma once

#include "util/json_transform_util.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <coroutine>
#include <memory>
#include <optional>

class TokenVault;

// The key-value store: one INI file opened once at start. Reads come from
// memory and see every earlier write at once; each write answers whether it
// was made lasting. The file is written whole on a worker thread, never on
// the UI loop: the writes of one turn go as one, and a newer copy replaces
// one the worker has not begun.
// The access token inside "kUser" is never written to the file: it is kept
// in the credential store, and only in memory where that does not answer.
// Before init() finished, reads answer their defaults and writes false.
class StorageManager final : public QObject
{
    Q_OBJECT
public:
    ~StorageManager() override;

    // Opens the store at the application's config location once; concurrent
    // first calls open it once and answer the same instance.
    [[nodiscard]] static QCoro::Task<StorageManager *> init();
    // Same, with the file and the credential store given (tests).
    [[nodiscard]] static QCoro::Task<StorageManager *> init(QString filePath, std::shared_ptr<TokenVault> vault);
    // Makes pending writes lasting, waits for the last one and closes the
    // store (tests, application exit).
    static void close();

    static bool getBool(const QString &key, bool defValue = false);
    [[nodiscard]] static QCoro::Task<bool> putBool(const QString &key, bool value);
    static QString getString(const QString &key);
    [[nodiscard]] static QCoro::Task<bool> putString(const QString &key, const QString &value);
    // The stored user ("kUser") with its token; none when absent or empty.
    // An entry that cannot be read as a user counts as none and is removed.
    static std::optional<Json> getObject();
    // Stores the value under "kUser"; its "accessToken" goes to the credential store.
    [[nodiscard]] static QCoro::Task<bool> putObject(const Json &value);
    // Throws JsonReadError when an element is not a JSON object.
    static std::optional<QList<Json>> getObjectList(const QString &key);
    [[nodiscard]] static QCoro::Task<bool> putObjectList(const QString &key, const QList<Json> &values);
    // Removes "kUser" and its token.
    [[nodiscard]] static QCoro::Task<bool> remove();

    QString filePath() const;

Q_SIGNALS:
    // Each time the file was written or a write failed; emitted on the
    // writing thread.
    void fileWritten(bool ok);

private:
    class Adapter;
    class Writer;
    struct SyncAwaiter
    {
        SyncAwaiter(StorageManager *owner, quint64 change)
            : manager(owner)
            , generation(change)
        {
        }
        StorageManager *manager;
        // The change this write made; lasting once a copy that holds it is on disk.
        quint64 generation;
        bool result = false;
        std::coroutine_handle<> handle;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        bool await_resume() const noexcept { return result; }
    };

    StorageManager(QString filePath, std::shared_ptr<TokenVault> vault);
    [[nodiscard]] static QCoro::Task<StorageManager *> open(QString filePath, std::shared_ptr<TokenVault> vault);
    [[nodiscard]] QCoro::Task<void> loadToken();
    [[nodiscard]] QCoro::Task<bool> makeLasting();
    [[nodiscard]] QCoro::Task<bool> lasting(quint64 generation);
    [[nodiscard]] QCoro::Task<bool> put(const QString &key, const QVariant &value);
    [[nodiscard]] QCoro::Task<bool> writeUser(std::optional<Json> user);
    void prepareWrite();
    void handOff();
    void settle();
    void dropUser();

    QString m_filePath;
    // Every entry of the store; the file follows it.
    QVariantMap m_values;
    // Counts the changes to m_values.
    quint64 m_generation = 0;
    bool m_handOffQueued = false;
    std::unique_ptr<Writer> m_writer;
    std::shared_ptr<TokenVault> m_vault;
    std::unique_ptr<Adapter> m_adapter;
    // The token of the stored user, for this run.
    std::optional<QString> m_token;
    // The credential-store key of the stored user's token.
    QString m_tokenKey;
    // "kUser" still holds its token in clear (written by an older version).
    bool m_clearTokenOnDisk = false;
    QList<SyncAwaiter *> m_waiters;
};
