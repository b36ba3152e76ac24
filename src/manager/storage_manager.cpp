/*
 * Keeps the settings in memory and writes them to a file in the background, with the user's access
 * token held apart in a vault. Reads are answered from m_values. A change updates m_values at
 * once, takes a generation number and queues handOff(), which passes a copy of the whole map to
 * the Writer's worker thread. The outcome comes back through settle(), which resumes the
 * coroutines waiting for that generation or an earlier one. init() opens the single instance and
 * must come first; close() flushes and deletes it.
 */
#include "manager/storage_manager.h"

#include "manager/key_value_store.h"
#include "manager/sp_helper.h"
#include "manager/store_file.h"
#include "manager/token_vault.h"
#include "model/entity/user_info.h"
#include "net/api/header_interceptor.h"
#include "util/start_detached.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QMutex>
#include <QStandardPaths>
#include <QThreadPool>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcStore, "chengxi.manager.store")

namespace {

const QString kUser = QStringLiteral("kUser");
constexpr const char *kAccessToken = "accessToken";

StorageManager *singleton = nullptr;

// A non-reentrant lock whose waiters resume one at a time on the event loop.
class AsyncLock
{
public:
    struct Awaiter
    {
        AsyncLock *lock;
        bool await_ready() const noexcept
        {
            // A free lock is taken here without suspending; otherwise the caller joins the queue.
            if (lock->m_locked)
                return false;
            lock->m_locked = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> handle) { lock->m_waiting.append(handle); }
        void await_resume() const noexcept { }
    };

    Awaiter acquire() { return Awaiter { this }; }

    void release()
    {
        if (m_waiting.isEmpty()) {
            m_locked = false;
            return;
        }
        // The lock passes straight to the next waiter.
        const std::coroutine_handle<> next = m_waiting.takeFirst();
        // m_locked stays true during the handover, so a newcomer cannot slip in ahead of the
        // waiter. Resuming through the event loop lets the releasing coroutine carry on first.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
    }

private:
    bool m_locked = false;
    QList<std::coroutine_handle<>> m_waiting;
};

AsyncLock &initLock()
{
    static AsyncLock lock;
    return lock;
}

// A finished task for calls made while no store is open.
QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

// The stored user text as a JSON object that reads as a user; none otherwise.
std::optional<Json> parseUser(const QString &text)
{
    try {
        Json user = Json::parse(text.toStdString());
        if (!user.is_object())
            return std::nullopt;
        (void)UserInfo::fromJson(user);
        return user;
    } catch (...) {
        return std::nullopt;
    }
}

// The vault entry of a user: id "7" gives "accessToken_7". An empty result means the user has no
// string id, and callers then leave the vault alone.
QString tokenKeyFor(const Json &user)
{
    const auto id = user.find("id");
    if (id == user.end() || !id->is_string())
        return {};
    return QStringLiteral("accessToken_") + QString::fromStdString(id->get<std::string>());
}

// The token found in the user object itself. A null counts as none, which is what writeUser()
// leaves in its place.
std::optional<QString> clearToken(const Json &user)
{
    const auto token = user.find(kAccessToken);
    if (token == user.end() || !token->is_string())
        return std::nullopt;
    return QString::fromStdString(token->get<std::string>());
}

QString dumpedText(const Json &json)
{
    return QString::fromStdString(json.dump());
}

} // namespace

// Writes copies of the store on one worker thread, one after the other.
class StorageManager::Writer
{
public:
    struct Outcome
    {
        quint64 generation;
        bool ok;
    };

    // With a single thread, an older copy cannot finish after a newer one and overwrite it.
    Writer(StorageManager *owner, QString path)
        : m_owner(owner)
        , m_path(std::move(path))
    {
        m_pool.setMaxThreadCount(1);
    }

    // A copy not yet begun is replaced: the newer one holds its changes too.
    void submit(QVariantMap values, quint64 generation)
    {
        const QMutexLocker locker(&m_mutex);
        m_pending = Copy { std::move(values), generation };
        // m_running is set and cleared under the same mutex as m_pending. So either the running
        // loop still finds this copy, or it has already declared itself ended and a new run
        // starts.
        if (m_running)
            return;
        m_running = true;
        m_pool.start([this] { run(); });
    }

    void waitForDone() { m_pool.waitForDone(); }

    QList<Outcome> takeOutcomes()
    {
        const QMutexLocker locker(&m_mutex);
        return std::exchange(m_outcomes, {});
    }

private:
    struct Copy
    {
        QVariantMap values;
        quint64 generation = 0;
    };

    // On the worker thread.
    void run()
    {
        for (;;) {
            Copy copy;
            {
                const QMutexLocker locker(&m_mutex);
                if (!m_pending) {
                    m_running = false;
                    return;
                }
                // Emptying the slot lets submit() leave a newer copy while this one is being
                // written outside the lock.
                copy = std::move(*std::exchange(m_pending, std::nullopt));
            }
            QString error;
            const bool ok = storefile::write(m_path, copy.values, &error);
            if (!ok)
                qCWarning(lcStore) << "the store could not be written:" << m_path << error;
            // Emitted on the worker thread, before the outcome is recorded and so before waiters
            // resume.
            Q_EMIT m_owner->fileWritten(ok);
            bool first = false;
            {
                const QMutexLocker locker(&m_mutex);
                // Only the step from empty to non-empty posts a call; takeOutcomes() empties the
                // list, so the next outcome posts again.
                first = m_outcomes.isEmpty();
                m_outcomes.append(Outcome { copy.generation, ok });
            }
            // One call settles every outcome recorded before it runs.
            if (first) {
                StorageManager *owner = m_owner;
                QMetaObject::invokeMethod(
                    owner, [owner] { owner->settle(); }, Qt::QueuedConnection);
            }
        }
    }

    StorageManager *const m_owner;
    const QString m_path;
    QMutex m_mutex;
    std::optional<Copy> m_pending;
    bool m_running = false;
    QList<Outcome> m_outcomes;
    // Declared last: it goes first and waits for the worker.
    QThreadPool m_pool;
};

// The store as the utilities see it (the device id lives here).
class StorageManager::Adapter final : public KeyValueStore
{
public:
    explicit Adapter(StorageManager *manager)
        : m_manager(manager)
    {
    }

    QString getString(const QString &key, const QString &fallback) const override
    {
        return m_manager->m_values.value(key, fallback).toString();
    }
    bool getBool(const QString &key, bool fallback) const override
    {
        return m_manager->m_values.value(key, fallback).toBool();
    }
    QStringList getStringList(const QString &key) const override
    {
        return m_manager->m_values.value(key).toStringList();
    }
    bool contains(const QString &key) const override { return m_manager->m_values.contains(key); }
    // The map is changed before put() returns, so a read straight after sees the value; only the
    // wait for the file is detached and its result dropped.
    void setString(const QString &key, const QString &value) override { startDetached(m_manager->put(key, value)); }
    void setBool(const QString &key, bool value) override { startDetached(m_manager->put(key, value)); }
    void setStringList(const QString &key, const QStringList &value) override
    {
        startDetached(m_manager->put(key, value));
    }
    void remove(const QString &key) override
    {
        // The user entry has a token in the vault, which a plain removal from the map would leave
        // behind.
        if (key == kUser) {
            startDetached(m_manager->writeUser(std::nullopt));
            return;
        }
        m_manager->prepareWrite();
        m_manager->m_values.remove(key);
        startDetached(m_manager->makeLasting());
    }

private:
    StorageManager *m_manager;
};

StorageManager::StorageManager(QString filePath, std::shared_ptr<TokenVault> vault)
    : m_filePath(std::move(filePath))
    , m_values(storefile::read(m_filePath))
    , m_writer(std::make_unique<Writer>(this, m_filePath))
    , m_vault(std::move(vault))
    , m_adapter(std::make_unique<Adapter>(this))
{
}

// Does by hand what the queued calls would have done, since calls still queued for this object are
// dropped with it.
StorageManager::~StorageManager()
{
    // Nothing written is lost: the last copy goes to the worker, which ends first.
    if (m_handOffQueued)
        handOff();
    m_writer->waitForDone();
    settle();
    // The list is emptied before anyone resumes, so a resumed coroutine cannot change it during
    // the walk.
    const QList<SyncAwaiter *> waiters = std::exchange(m_waiters, {});
    for (SyncAwaiter *waiter : waiters)
        waiter->handle.resume();
}

QCoro::Task<StorageManager *> StorageManager::init()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QString service = QCoreApplication::applicationName();
    if (service.isEmpty())
        service = QStringLiteral("chengxi");
    return init(dir + QStringLiteral("/preferences.ini"), std::make_shared<KeychainTokenVault>(service));
}

// Repeated calls answer the store already open and ignore their arguments. The first call loads
// the token before publishing the instance, so getObject() does not show a stored user whose token
// is still being fetched.
QCoro::Task<StorageManager *> StorageManager::init(QString filePath, std::shared_ptr<TokenVault> vault)
{
    if (singleton)
        co_return singleton;
    co_await initLock().acquire();
    // A concurrent first call may have opened the store while this one waited.
    if (!singleton) {
        auto *manager = new StorageManager(std::move(filePath), std::move(vault));
        // A vault that fails does not stop the start: the store opens without the token.
        try {
            co_await manager->loadToken();
        } catch (...) {
            qCWarning(lcStore) << "the stored token could not be read";
        }
        singleton = manager;
        setKeyValueStore(manager->m_adapter.get());
        // Requests carry the stored user's token; services read its id.
        HeaderInterceptor::setTokenSource(&SpHelper::getUserToken);
        HeaderInterceptor::setUserIdSource(&SpHelper::getUserId);
    }
    initLock().release();
    co_return singleton;
}

// The instance is unpublished before it is deleted. Coroutines resumed by the destructor then find
// no store and get the answers for a closed one, and the adapter, which the manager owns, is no
// longer reachable through keyValueStore().
void StorageManager::close()
{
    StorageManager *manager = std::exchange(singleton, nullptr);
    if (!manager)
        return;
    setKeyValueStore(nullptr);
    HeaderInterceptor::setTokenSource({});
    HeaderInterceptor::setUserIdSource({});
    delete manager;
}

// Finds the token of the stored user: from the user text when it is still there in clear,
// otherwise from the vault under the user's key. An unreadable user is dropped.
QCoro::Task<void> StorageManager::loadToken()
{
    const QString text = m_values.value(kUser).toString();
    if (text.isEmpty())
        co_return;
    const std::optional<Json> user = parseUser(text);
    if (!user) {
        dropUser();
        co_return;
    }
    m_tokenKey = tokenKeyFor(*user);
    if (const std::optional<QString> token = clearToken(*user)) {
        // Written in clear by an older version: protected at the next write.
        m_token = token;
        m_clearTokenOnDisk = true;
        co_return;
    }
    if (!m_tokenKey.isEmpty()) {
        // The local copy keeps the vault alive for the length of the read.
        std::shared_ptr<TokenVault> vault = m_vault;
        m_token = co_await vault->read(m_tokenKey);
    }
}

QString StorageManager::filePath() const
{
    return m_filePath;
}

bool StorageManager::getBool(const QString &key, bool defValue)
{
    if (!singleton)
        return defValue;
    return singleton->m_values.value(key, defValue).toBool();
}

QCoro::Task<bool> StorageManager::putBool(const QString &key, bool value)
{
    if (!singleton)
        return answer(false);
    return singleton->put(key, value);
}

QString StorageManager::getString(const QString &key)
{
    if (!singleton)
        return {};
    return singleton->m_values.value(key).toString();
}

QCoro::Task<bool> StorageManager::putString(const QString &key, const QString &value)
{
    if (!singleton)
        return answer(false);
    return singleton->put(key, value);
}

// Returns the stored user with the token put back in, as the stored text normally holds null
// there. A token still in clear in the text wins over m_token. An unreadable entry is removed, so
// this read can cause a write.
std::optional<Json> StorageManager::getObject()
{
    if (!singleton)
        return std::nullopt;
    const QString text = singleton->m_values.value(kUser).toString();
    if (text.isEmpty())
        return std::nullopt;
    std::optional<Json> user = parseUser(text);
    if (!user) {
        qCWarning(lcStore) << "the stored user could not be read and was removed";
        singleton->dropUser();
        return std::nullopt;
    }
    if (!clearToken(*user) && singleton->m_token)
        (*user)[kAccessToken] = singleton->m_token->toStdString();
    return user;
}

QCoro::Task<bool> StorageManager::putObject(const Json &value)
{
    if (!singleton)
        return answer(false);
    return singleton->writeUser(value);
}

// Distinguishes none, for no store or an absent key, from an empty list. One bad element fails the
// whole list with JsonReadError instead of being left out.
std::optional<QList<Json>> StorageManager::getObjectList(const QString &key)
{
    if (!singleton || !singleton->m_values.contains(key))
        return std::nullopt;
    QList<Json> result;
    for (const QString &text : singleton->m_values.value(key).toStringList()) {
        Json element;
        try {
            element = Json::parse(text.toStdString());
        } catch (const Json::exception &) {
            throw JsonReadError("stored list element is not JSON");
        }
        if (!element.is_object())
            throw JsonReadError("stored list element is not an object");
        result.append(std::move(element));
    }
    return result;
}

QCoro::Task<bool> StorageManager::putObjectList(const QString &key, const QList<Json> &values)
{
    if (!singleton)
        return answer(false);
    QStringList texts;
    texts.reserve(values.size());
    for (const Json &value : values)
        texts.append(dumpedText(value));
    return singleton->put(key, texts);
}

QCoro::Task<bool> StorageManager::remove()
{
    if (!singleton)
        return answer(false);
    return singleton->writeUser(std::nullopt);
}

// An ordinary function, not a coroutine: the change and its generation are in place when it
// returns, whether or not the task is awaited. prepareWrite() goes first so that the copy written
// carries no clear token.
QCoro::Task<bool> StorageManager::put(const QString &key, const QVariant &value)
{
    prepareWrite();
    m_values.insert(key, value);
    return makeLasting();
}

// Replaces or removes the user and splits off the token. For id "7" and token "abc", the map gets
// the user with a null token, m_token holds "abc", and the vault gets "abc" under "accessToken_7".
// Without a string id the token stays in memory only and is gone after a restart. QCoro tasks
// start eagerly, so all of this happens before the caller gets the task back.
QCoro::Task<bool> StorageManager::writeUser(std::optional<Json> user)
{
    std::optional<QString> token;
    QString key;
    if (user) {
        if (user->is_object()) {
            token = clearToken(*user);
            if (user->contains(kAccessToken))
                (*user)[kAccessToken] = nullptr;
            key = tokenKeyFor(*user);
        }
        m_values.insert(kUser, dumpedText(*user));
    } else {
        m_values.remove(kUser);
    }
    // The old key is needed below: a different or removed user must not leave a token in the
    // vault.
    const QString previousKey = std::exchange(m_tokenKey, key);
    m_token = token;
    m_clearTokenOnDisk = false;

    // Started now, awaited after the file write; the vault outlives this store if need be.
    std::shared_ptr<TokenVault> vault = m_vault;
    if (!previousKey.isEmpty() && previousKey != key)
        startDetached(vault->erase(previousKey));
    std::optional<QCoro::Task<bool>> kept;
    // A user stored without a token also erases the entry under that user's key, or loadToken()
    // would bring the old token back.
    if (!key.isEmpty())
        kept.emplace(token ? vault->write(key, *token) : vault->erase(key));
    QCoro::Task<bool> written = makeLasting();
    bool ok = co_await std::move(written);
    // The vault task stands first so that it is awaited even when the file write failed. From the
    // first await on only locals are used, because the destructor may be what resumes this
    // coroutine.
    if (kept)
        ok = co_await std::move(*kept) && ok;
    co_return ok;
}

// Changes the map without taking a generation, so callers must follow it with makeLasting(), as
// put() and the adapter's remove() do. writeUser() has no need of it, since it replaces the entry
// and clears the flag itself.
void StorageManager::prepareWrite()
{
    if (!m_clearTokenOnDisk)
        return;
    // Moves a token left in clear by an older version into the vault.
    m_clearTokenOnDisk = false;
    std::optional<Json> user = parseUser(m_values.value(kUser).toString());
    if (!user)
        return;
    (*user)[kAccessToken] = nullptr;
    m_values.insert(kUser, dumpedText(*user));
    if (m_token && !m_tokenKey.isEmpty())
        startDetached(m_vault->write(m_tokenKey, *m_token));
}

void StorageManager::dropUser()
{
    startDetached(writeUser(std::nullopt));
}

// Joins the changes of one event-loop turn into one write. Three puts numbered 4, 5 and 6 queue a
// single handOff(), which submits the map as generation 6, and that outcome settles all three.
QCoro::Task<bool> StorageManager::makeLasting()
{
    // Counted now, while the change is the latest one.
    const quint64 generation = ++m_generation;
    if (!m_handOffQueued) {
        m_handOffQueued = true;
        QMetaObject::invokeMethod(this, &StorageManager::handOff, Qt::QueuedConnection);
    }
    return lasting(generation);
}

QCoro::Task<bool> StorageManager::lasting(quint64 generation)
{
    SyncAwaiter awaiter(this, generation);
    co_return co_await awaiter;
}

void StorageManager::SyncAwaiter::await_suspend(std::coroutine_handle<> awaiting)
{
    handle = awaiting;
    // The awaiter lives in the suspended frame of lasting(), so the pointer stays valid until that
    // coroutine resumes.
    manager->m_waiters.append(this);
}

void StorageManager::handOff()
{
    // Cleared first, so that a later change queues a hand-off of its own.
    m_handOffQueued = false;
    m_writer->submit(m_values, m_generation);
}

// An outcome for generation 6 settles waiters 4 to 6 and leaves 7 waiting, because each copy holds
// all earlier changes. A failed write answers false and is not repeated here, but the values stay
// in the map and go out with the next copy.
void StorageManager::settle()
{
    for (const Writer::Outcome &outcome : m_writer->takeOutcomes()) {
        QList<SyncAwaiter *> settled;
        for (auto it = m_waiters.begin(); it != m_waiters.end();) {
            if ((*it)->generation > outcome.generation) {
                ++it;
                continue;
            }
            (*it)->result = outcome.ok;
            settled.append(*it);
            it = m_waiters.erase(it);
        }
        // Resumed after the walk, since a resumed coroutine may store something and append to
        // m_waiters, which would invalidate the iterator.
        for (SyncAwaiter *waiter : settled)
            waiter->handle.resume();
    }
}

#include "moc_storage_manager.cpp"
