#pragma once

#include "model/entity/address_info.h"
#include "model/entity/business_license_info.h"
#include "model/entity/certification_info.h"
#include "model/entity/help_item_info.h"
#include "model/entity/id_card_info.h"
#include "model/entity/image_code_info.h"
#include "model/entity/recent_login_device.h"
#include "model/entity/user_info.h"
#include "net/api/http_reply.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The account endpoints of the user back-end: codes, sign-in, registration,
// the profile, devices, phone number, qualification, photo recognition, help
// and feedback. Stateless; failures reach the caller unchanged.
class UserService
{
public:
    // Sign-in, registration and codes.
    [[nodiscard]] QCoro::Task<ImageCodeInfo> getImageVerificationCode();
    // The SMS message's id (data["id"]).
    [[nodiscard]] QCoro::Task<QString> sendVerificationCode(QString mobile, QString flag = QStringLiteral("1"));
    [[nodiscard]] QCoro::Task<QString> sendLoginSmsCode(QString mobile);
    [[nodiscard]] QCoro::Task<QString> sendRegisterSmsCode(QString mobile);
    [[nodiscard]] QCoro::Task<UserInfo> login(QString brand, QString code, QString codeId, QString deviceId,
        QString devicePlatform, QString imgCode, QString imgCodeId, QString mobile, QString model);
    // "register" is a C++ keyword.
    [[nodiscard]] QCoro::Task<UserInfo> registerUser(QString brand, QString code, QString codeId, QString companyId,
        QString deviceId, QString devicePlatform, QString employeeName, QString imgCode, QString imgCodeId,
        QString mobile, QString model);
    // Send and receive time-outs of 5000 ms.
    [[nodiscard]] QCoro::Task<UserInfo> autoLogin(QString deviceId, QString mobile);
    [[nodiscard]] QCoro::Task<QList<RecentLoginDevice>> loginDeviceList();
    [[nodiscard]] QCoro::Task<HttpReply> removeLoginDevice(QString deviceId);

    // The signed-in user.
    [[nodiscard]] QCoro::Task<UserInfo> getUserInfo();
    // serviceAreaList none goes out as JSON null.
    [[nodiscard]] QCoro::Task<HttpReply> updateUserInfo(std::optional<QString> description,
        std::optional<QString> employeeName, std::optional<QString> headImgUrl,
        std::optional<QString> orderReceivingStatus, std::optional<QString> practiceYear,
        std::optional<QList<AddressIds>> serviceAreaList, std::optional<QString> serviceAreas,
        std::optional<QString> serviceAreasName);
    // "0" turns push notices on, "1" off; answers the raw data.
    [[nodiscard]] QCoro::Task<Json> pushFlag(QString flag);
    [[nodiscard]] QCoro::Task<HttpReply> checkSmsCode(QString msgCode, QString msgId);
    [[nodiscard]] QCoro::Task<HttpReply> updatePhoneCode(QString mobile, QString msgCode, QString msgId);
    // The raw data (a truth value from the service).
    [[nodiscard]] QCoro::Task<Json> judgeRealNameAuthentication();

    // Qualification.
    [[nodiscard]] QCoro::Task<CertificationInfo> getCertification();
    [[nodiscard]] QCoro::Task<CertificationInfo> addCertification(std::optional<QString> authorName,
        std::optional<QString> authorTime, std::optional<QString> cardImageAfterUrl,
        std::optional<QString> cardImageFrontUrl, std::optional<QString> certificateId,
        std::optional<QString> certificationImageUrl, std::optional<QString> lawyerCoName, std::optional<QString> type);

    // Text read from uploaded photos; side "1" front, "2" back.
    [[nodiscard]] QCoro::Task<BusinessLicenseInfo> businessLicenseRecognition(QString fileId);
    [[nodiscard]] QCoro::Task<IDCardInfo> iDCardRecognition(QString fileId, QString side);

    // Help and feedback.
    [[nodiscard]] QCoro::Task<QList<HelpItemInfo>> helpList();
    [[nodiscard]] QCoro::Task<void> feedback(QString advice);
};

UserService &userService();
