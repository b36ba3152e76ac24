/*
 * Loads the start state of a creation page, passes photo recognition on to the user service, and
 * turns a filled form into the request that creates an organisation. The start state comes from
 * two overlapping requests whose answers are stored by one callback. Submission runs in a fixed
 * order of duplicate check, build and send, and the stored record changes only after the send
 * succeeded. The coroutines that write members after a wait first check through a QPointer that
 * the model still exists.
 */
#include "ui/pages/addressList/view_model/company_create_model.h"

#include "manager/sp_helper.h"
#include "model/entity/company_review_info_detail.h"
#include "net/api/http_error.h"
#include "net/service/address_service.h"
#include "net/service/user_service.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <stdexcept>

CompanyCreateModel::CompanyCreateModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> CompanyCreateModel::initDate()
{
    QPointer<CompanyCreateModel> self(this);
    setBusy();
    // Both questions are on their way before either answer is awaited.
    auto realName = judgeRealNameAuthentication();
    // A QCoro task starts running when it is created, not when it is awaited, so the two requests
    // overlap.
    auto pending = addressService().getCompanyCreateRecordUnderReview();
    // This one is awaited first because the callback below needs its value; it catches its own
    // failures, so a failed check reads as false and the load still goes on.
    const bool authenticated = co_await std::move(realName);
    if (!self)
        co_return;
    // The reference to authenticated stays valid because it lives in this coroutine's frame, which
    // waits for the load below.
    auto apply = [this, &authenticated](std::optional<CompanyReviewInfoDetail> detail) {
        m_realNameAuthenticated = authenticated;
        // An empty answer clears a record kept from an earlier call.
        m_companyInfo = detail ? std::optional(CompanyInfo::fromCompanyReviewInfo(*detail)) : std::nullopt;
    };
    static_cast<void>(co_await load(m_startSlot, Reload::first, std::move(pending), apply));
}

QCoro::Task<bool> CompanyCreateModel::judgeRealNameAuthentication()
{
    try {
        const Json data = co_await userService().judgeRealNameAuthentication();
        // The throw lands in the catch of this same method, so a wrong type is logged the same way
        // as a failed request.
        if (!data.is_boolean())
            throw std::runtime_error("实名认证结果不是真假值");
        co_return data.get<bool>();
    } catch (...) {
        printErrorStack(failureText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<BusinessLicenseInfo> CompanyCreateModel::businessLicenseRecognition(QString fileId)
{
    return userService().businessLicenseRecognition(fileId);
}

QCoro::Task<IDCardInfo> CompanyCreateModel::frontIDCardRecognition(QString fileId)
{
    // The second argument tells the sides apart: "1" for the front, "2" for the back.
    return userService().iDCardRecognition(fileId, QStringLiteral("1"));
}

QCoro::Task<IDCardInfo> CompanyCreateModel::backIDCardRecognition(QString fileId)
{
    return userService().iDCardRecognition(fileId, QStringLiteral("2"));
}

QCoro::Task<bool> CompanyCreateModel::checkCompanyIsCreated(QString registrationNumber)
{
    const Json data = co_await addressService().checkCompanyIsCreated(registrationNumber);
    // Unlike the real-name check, a wrong type is thrown on to createCompany, so an unclear answer
    // never passes for a free number.
    if (!data.is_boolean())
        throw std::runtime_error("重复检查结果不是真假值");
    co_return data.get<bool>();
}

CompanyInfo CompanyCreateModel::buildCompanyInfo(const CompanyCreateForm &form)
{
    CompanyInfo info;
    info.companyType = form.companyType;
    // Pairs each optional upload with its annex type. Empty ones are skipped and the order is
    // kept: a form with only the license and the admin front gives two entries, license first.
    const std::pair<const std::optional<FileUploadInfo> *, AnnexType> attachments[] = {
        { &form.license, AnnexType::businessLicense },
        { &form.corporateFront, AnnexType::corporateIdCardFront },
        { &form.corporateBack, AnnexType::corporateIdCardBack },
        { &form.adminFront, AnnexType::adminIdCardFront },
        { &form.adminBack, AnnexType::adminIdCardBack },
    };
    for (const auto &[file, type] : attachments) {
        if (*file)
            info.todoCompanyAnnexList.append(CommonAnnex::fromUpload(**file, type));
    }
    info.socialCreditCode = form.socialCreditCode;
    info.companyName = form.companyName;
    info.nickName = form.nickName;
    info.corporateName = form.corporateName;
    info.corporatePhone = form.corporatePhone;
    info.corporateIdCard = form.corporateIdCard;
    info.corporateIdCardExpireDate = form.corporateIdCardExpireDate;
    // Without a recognised card these three fields keep the defaults of CompanyInfo.
    if (form.corporateCard) {
        info.corporateBirthday = form.corporateCard->birthday;
        info.corporateAddress = form.corporateCard->address;
        info.corporateSex = form.corporateCard->sex;
    }
    info.serviceAreas = form.serviceAreas;
    info.serviceAreasName = form.serviceAreasName;
    info.reSubmit = false;
    // For the creator as administrator, name and mobile come from the stored user data and only
    // the card number and expiry from the form.
    if (form.selectedCurrentCreator) {
        info.adminName = SpHelper::getUserName();
        info.adminPhone = SpHelper::getUserMobile();
        info.adminIdCard = form.adminIdCard;
        info.adminIdCardExpireDate = form.adminIdCardExpireDate;
        info.selectedCurrentCreator = true;
    } else {
        // Otherwise the corporate person is the administrator, so the corporate fields of info
        // must be filled before this point.
        info.adminName = info.corporateName;
        info.adminPhone = info.corporatePhone;
        info.adminIdCard = info.corporateIdCard;
        info.adminIdCardExpireDate = info.corporateIdCardExpireDate;
        info.selectedCurrentCreator = false;
        info.adminSex = info.corporateSex;
        info.adminAddress = info.corporateAddress;
        info.adminBirthday = info.corporateBirthday;
    }
    return info;
}

QCoro::Task<bool> CompanyCreateModel::createCompany(CompanyCreateForm form)
{
    // The form is taken by value, so it lives in the coroutine frame and outlasts both waits.
    QPointer<CompanyCreateModel> self(this);
    try {
        const bool taken = co_await checkCompanyIsCreated(form.socialCreditCode);
        if (!self)
            co_return false;
        if (taken) {
            showErrorToast(nullptr, QStringLiteral("企业注册号已被占用"));
            co_return false;
        }
        CompanyInfo info = buildCompanyInfo(form);
        static_cast<void>(co_await addressService().createOrganization(info));
        if (!self)
            co_return false;
        m_companyInfo = std::move(info);
        co_return true;
    } catch (...) {
        // The toast goes through the model, so a failure after its destruction only answers false.
        if (self)
            showErrorToast(std::current_exception());
        co_return false;
    }
}

#include "moc_company_create_model.cpp"
