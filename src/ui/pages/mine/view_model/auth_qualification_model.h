#pragma once

#include "model/entity/certification_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

// The qualification pages' model: the review record, the identity card
// upload and the submission. No operation fails its caller. Photos, file ids
// and certificate numbers are never logged.
class AuthQualificationModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthQualificationModel)
public:
    explicit AuthQualificationModel(QObject *parent = nullptr);

    // Empty until loadCertificationStatus succeeds.
    const CertificationInfo &certificationInfo() const { return m_certificationInfo; }

    // Busy, then idle with the record or error.
    [[nodiscard]] QCoro::Task<void> loadCertificationStatus();
    // Uploads the front photo first; answers [front id, back id], or nothing
    // after a failure (toasted).
    [[nodiscard]] QCoro::Task<QStringList> uploadIdCard(QString backImagePath, QString frontImagePath);
    // Uploads the certificate photo, then sends the certification with its id.
    [[nodiscard]] QCoro::Task<bool> addCertification(std::optional<QString> authorName,
        std::optional<QString> authorTime, std::optional<QString> cardImageAfterUrl,
        std::optional<QString> cardImageFrontUrl, std::optional<QString> certificateId,
        QString certificationImagePath, std::optional<QString> lawyerCoName, std::optional<QString> type);

private:
    CertificationInfo m_certificationInfo;
    LoadSlot m_certificationSlot;
};
