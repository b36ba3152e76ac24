#pragma once

#include "model/entity/business_license_info.h"
#include "model/entity/company_info.h"
#include "model/entity/file_upload_info.h"
#include "model/entity/id_card_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// What the application form hands over for one submission; texts as typed.
struct CompanyCreateForm
{
    CompanyType companyType = CompanyType::lawFirm;
    QString socialCreditCode;
    QString companyName;
    QString nickName;
    QString corporateName;
    QString corporatePhone;
    QString corporateIdCard;
    QString corporateIdCardExpireDate;
    std::optional<IDCardInfo> corporateCard; // the recognised portrait face
    std::optional<FileUploadInfo> license;
    std::optional<FileUploadInfo> corporateFront;
    std::optional<FileUploadInfo> corporateBack;
    std::optional<FileUploadInfo> adminFront;
    std::optional<FileUploadInfo> adminBack;
    bool selectedCurrentCreator = true;
    QString adminIdCard;
    QString adminIdCardExpireDate;
    std::optional<QString> serviceAreas;
    std::optional<QString> serviceAreasName;
};

// The creation page's model: whether the user passed the real-name check,
// the application of the user's under review (or the one just sent), the
// photo recognitions and the submission.
class CompanyCreateModel final : public BaseModel
{
    Q_OBJECT
public:
    explicit CompanyCreateModel(QObject *parent = nullptr);

    const std::optional<CompanyInfo> &companyInfo() const { return m_companyInfo; }
    std::optional<bool> realNameAuthenticated() const { return m_realNameAuthenticated; }

    // Asks both questions at once and waits for both; a failed pending
    // request is the error state.
    [[nodiscard]] QCoro::Task<void> initDate();
    // Never fails: a failure or an answer that is not a truth value is false.
    [[nodiscard]] QCoro::Task<bool> judgeRealNameAuthentication();
    // Failures reach the caller.
    [[nodiscard]] QCoro::Task<BusinessLicenseInfo> businessLicenseRecognition(QString fileId);
    [[nodiscard]] QCoro::Task<IDCardInfo> frontIDCardRecognition(QString fileId);
    [[nodiscard]] QCoro::Task<IDCardInfo> backIDCardRecognition(QString fileId);

    // The duplicate check, then the application built afresh from the form;
    // true when it was saved (it becomes companyInfo, unannounced). Failures
    // are toasted and answer false.
    [[nodiscard]] QCoro::Task<bool> createCompany(CompanyCreateForm form);
    // The application as it is sent for a form.
    static CompanyInfo buildCompanyInfo(const CompanyCreateForm &form);

private:
    [[nodiscard]] QCoro::Task<bool> checkCompanyIsCreated(QString registrationNumber);

    std::optional<CompanyInfo> m_companyInfo;
    std::optional<bool> m_realNameAuthenticated;
    LoadSlot m_startSlot;
};
