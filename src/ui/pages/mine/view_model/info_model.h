#pragma once

#include "model/entity/address_info.h"
#include "model/entity/certification_info.h"
#include "model/entity/user_info.h"
#include "ui/pages/mine/view_data/certification_status.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// The profile page's own copy of the user and the qualification record.
// Every change sends the whole profile and shows its value while it is
// sent; a refused change puts back the values it had written, so the page
// shows what is stored and the next change does not send the refused value
// again.
class InfoModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoModel)
public:
    // Reads the stored user.
    explicit InfoModel(QObject *parent = nullptr);

    const UserInfo &userInfo() const { return m_userInfo; }
    // None until loadAuthStatus has finished.
    const std::optional<CertificationInfo> &certificationInfo() const { return m_certificationInfo; }

    // Starts both loads without waiting.
    void initData();
    // Refreshes the app-wide user, then reads the stored one again.
    [[nodiscard]] QCoro::Task<void> loadUserInfo();
    // A failed load keeps an empty record (status unknown).
    [[nodiscard]] QCoro::Task<void> loadAuthStatus();

    // Each answers whether the service took the change; none fails.
    [[nodiscard]] QCoro::Task<bool> upAvatar(QString path);
    [[nodiscard]] QCoro::Task<bool> upUserDesc(QString description);
    [[nodiscard]] QCoro::Task<bool> upReceiveStatus(ReceiveOrderStatus status);
    [[nodiscard]] QCoro::Task<bool> upPracticeYear(QString practiceYear);
    [[nodiscard]] QCoro::Task<bool> upServiceArea(QList<AddressIds> areas, QString ids, QString names);

private:
    // Sends the copy; on a refusal applies the undo to it.
    [[nodiscard]] QCoro::Task<bool> updateUserInfo(
        std::optional<QList<AddressIds>> serviceAreaList, std::function<void(UserInfo &)> undo);

    UserInfo m_userInfo;
    std::optional<CertificationInfo> m_certificationInfo;
    LoadSlot m_certificationSlot;
};
