/*
 * Turns QtKeychain's signal-driven jobs into coroutines that read, write and erase one token per
 * key. Each operation builds a fresh job under the vault's service name, suspends in run() until
 * the job has finished, and then judges the outcome by the job's error code. A job that fails
 * gives an empty optional or false, with a warning in the log.
 */
#include "manager/token_vault.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>

#include <qt6keychain/keychain.h>

#include <memory>

Q_LOGGING_CATEGORY(lcVault, "chengxi.manager.vault")

namespace {

template<typename J> std::unique_ptr<J> makeJob(const QString &service, const QString &key)
{
    auto job = std::make_unique<J>(service);
    // The unique_ptr owns the job. By default a job deletes itself once finished, while the caller
    // still has to read its error and text.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<void> run(QKeychain::Job *job)
{
    // Connected before start, so an answer given at once is not missed.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
}

} // namespace

KeychainTokenVault::KeychainTokenVault(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainTokenVault::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() == QKeychain::NoError)
        co_return job->textData();
    if (job->error() != QKeychain::EntryNotFound)
        qCWarning(lcVault) << "credential store read failed:" << job->errorString();
    co_return std::nullopt;
}

QCoro::Task<bool> KeychainTokenVault::write(QString key, QString token)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(token);
    co_await run(job.get());
    if (job->error() == QKeychain::NoError)
        co_return true;
    qCWarning(lcVault) << "credential store write failed:" << job->errorString();
    co_return false;
}

QCoro::Task<bool> KeychainTokenVault::erase(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    // An absent entry already is the wanted state, so erasing the same key twice succeeds.
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        co_return true;
    qCWarning(lcVault) << "credential store erase failed:" << job->errorString();
    co_return false;
}
