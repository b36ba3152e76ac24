#pragma once

#include "manager/storage_manager.h"
#include "model/entity/address_info.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "support/signed_in_store.h"
#include "ui/widgets/loading_overlay.h"
#include "util/json_transform_util.h"
#include "view_model/base/toast_sink.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <memory>

#include <string>

// Service answers of the address book, built small for each test.
namespace addressfixtures {

inline const QString kAddressList = QStringLiteral("/user-service/employeeAppI/getNormalEmployeeCompanyList");

// A member as the service lists it; id and ecId are derived from the number.
inline Json member(int number, const std::string &role, const std::string &mobile = "13900000000")
{
    const std::string n = std::to_string(number);
    return Json { { "employeeName", "成员" + n }, { "id", "emp-" + n }, { "role", role }, { "mobile", mobile },
        { "status", "1" }, { "ecId", "ec-" + n }, { "headImgUrl", nullptr } };
}

// An organisation of the user with the user's own role there and its members.
inline Json organisation(int number, const std::string &role = "1", Json members = Json::array())
{
    const std::string n = std::to_string(number);
    return Json { { "companyId", n }, { "role", role }, { "businessType", "2" }, { "status", "1" },
        { "totalNewEmployee", 0 },
        { "company", Json { { "id", n }, { "companyName", "机构" + n }, { "businessType", "2" } } },
        { "empList", std::move(members) } };
}

// A page of organisations numbered from `first`.
inline Json organisationPage(int count, int first = 1)
{
    Json content = Json::array();
    for (int i = 0; i < count; ++i)
        content.push_back(organisation(first + i));
    return Json { { "content", content } };
}

// A shown window that also hosts the loading overlay.
inline std::unique_ptr<QWidget> overlayWindow(QSize size = QSize(1000, 700))
{
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    window->show();
    static_cast<void>(QTest::qWaitForWindowExposed(window.get()));
    LoadingOverlay::setHost(window.get());
    return window;
}

// The employee a test signs in as.
inline Json employee(const std::string &userId = "emp-1", const std::string &mobile = "13800000000")
{
    return Json { { "id", userId }, { "mobile", mobile }, { "employeeName", "林澄" } };
}

inline std::optional<QString> queryValue(const testsupport::RecordedRequest &request, const QString &name)
{
    for (const auto &[key, value] : request.query) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

// The area selector's stand-in (AreaPicker::setPicker): answers the areas
// set here, or none when it is to be closed without a choice.
inline QList<AddressInfo> pickedAreas;
inline bool pickerCancels = false;

inline QCoro::Task<std::optional<QList<AddressInfo>>> fakePicker(QWidget *)
{
    // Built as the return type first: GCC 12 mishandles a converting co_return.
    std::optional<QList<AddressInfo>> answer;
    if (!pickerCancels)
        answer = pickedAreas;
    co_return answer;
}

} // namespace addressfixtures
