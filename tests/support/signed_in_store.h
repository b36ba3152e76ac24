#pragma once

#include "manager/fake_token_vault.h"
#include "manager/storage_manager.h"
#include "support/run_task.h"
#include "util/json_transform_util.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>

namespace testsupport {

// The user a test signs in as unless it says otherwise.
inline Json signedInUser()
{
    return Json { { "id", "u1" }, { "accessToken", "t1" }, { "employeeName", "林澄" }, { "mobile", "13800000000" } };
}

// The client's store in a folder of its own, holding `user` (null: nobody
// has signed in), with its tokens in memory; closed as it goes. List
// manager/fake_token_vault.h among the test's sources.
class SignedInStore
{
public:
    explicit SignedInStore(const Json &user = signedInUser())
    {
        m_open = runTask(StorageManager::init(m_dir.filePath(QStringLiteral("preferences.ini")), m_vault))
            && (user.is_null() || runTask(StorageManager::putObject(user)));
    }
    ~SignedInStore() { StorageManager::close(); }
    Q_DISABLE_COPY_MOVE(SignedInStore)

    bool isOpen() const { return m_open; }
    FakeTokenVault &vault() const { return *m_vault; }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<FakeTokenVault> m_vault = std::make_shared<FakeTokenVault>();
    bool m_open = false;
};

} // namespace testsupport
