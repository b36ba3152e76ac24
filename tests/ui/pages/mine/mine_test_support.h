#pragma once

#include "support/window_input.h"

#include "support/fake_service.h"
#include "support/run_task.h"
#include "ui/pages/login/sign_in_test_support.h"
#include "ui/widgets/right_window.h"
#include "view_model/app_models.h"
#include "view_model/user_model.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

// A signed-in user in a fresh store, the app-wide models and a root window
// for panels, toasts and the loading overlay.
namespace minetest {

inline const QString kMyCompaniesPath = signintest::kMyCompaniesPath;
inline const QString kUserInfoPath = QStringLiteral("/user-service/employeeI/getEmployeeInfo");
inline const QString kSumPath = QStringLiteral("/order-service/repaymentInfo/sumByApplierId");
inline const QString kUpdatePath = QStringLiteral("/user-service/employeeI/updateEmployeeInfo");
inline const QString kCertificationPath = QStringLiteral("/user-service/certification/getByEmployee");
inline const QString kAddCertificationPath = QStringLiteral("/user-service/certification/addCertification");
inline const QString kUploadPath = QStringLiteral("/file-service/file/upload");
inline const QString kMultiUploadPath = QStringLiteral("/file-service/file/multiUpload");

inline Json demoUser()
{
    return Json { { "id", "u1" }, { "accessToken", "t1" }, { "employeeName", "林澄" }, { "mobile", "13800000000" },
        { "orderReceivingStatus", "1" }, { "description", "擅长金融纠纷" }, { "practiceYear", "1" },
        { "serviceAreas", "330100" }, { "serviceAreasName", "杭州市" }, { "isRealNameAuthentication", "0" } };
}

struct Session
{
    QTemporaryDir dir;
    std::unique_ptr<AppModels> models;
    std::unique_ptr<Navigator> root;

    // user: none signs nobody in.
    void open(const std::optional<Json> &user = demoUser())
    {
        testsupport::runTask(StorageManager::init(
            dir.filePath(QStringLiteral("store.ini")), std::make_shared<signintest::MemoryVault>()));
        if (user)
            testsupport::runTask(StorageManager::putObject(*user));
        models = std::make_unique<AppModels>();
    }

    // A root navigator with an empty page, as the host of panels.
    Navigator *showRoot()
    {
        root = signintest::showNavigator(QStringLiteral("unknown"));
        return root.get();
    }

    void close()
    {
        if (root)
            signintest::closeNavigator(root);
        models.reset();
        StorageManager::close();
    }
};

// A person's click on a widget, through its window: QVERIFY(tap(row)).
[[nodiscard]] inline bool tap(QWidget *widget)
{
    return testsupport::click(widget);
}

// The page of a type in a right-hand panel that is open now, once the panel
// has slid in (before that a person cannot click it).
template<typename T> T *openPanelPage(QWidget *root)
{
    T *page = nullptr;
    static_cast<void>(QTest::qWaitFor([&] {
        for (RightWindow *panel : root->findChildren<RightWindow *>()) {
            if (!panel->isFinished() && !panel->panel()->graphicsEffect() && (page = panel->findChild<T *>()))
                return true;
        }
        return false;
    }));
    return page;
}

} // namespace minetest
