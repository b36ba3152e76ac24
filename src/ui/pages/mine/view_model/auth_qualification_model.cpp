#include "ui/pages/mine/view_model/auth_qualification_model.h"

#include "net/service/file_service.h"
#include "net/service/user_service.h"
#include "ui/pages/mine/view_model/report_failure.h"

#include <QPointer>

#include <stdexcept>

AuthQualificationModel::AuthQualificationModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<void> AuthQualificationModel::loadCertificationStatus()
{
    const auto apply = [this](CertificationInfo &&record) { m_certificationInfo = std::move(record); };
    static_cast<void>(co_await load(m_certificationSlot, Reload::first, userService().getCertification(), apply));
}

QCoro::Task<QStringList> AuthQualificationModel::uploadIdCard(QString backImagePath, QString frontImagePath)
{
    QPointer<AuthQualificationModel> self(this);
    try {
        QStringList paths;
        paths << frontImagePath << backImagePath;
        const QList<FileUploadInfo> files = co_await fileService().multiUpload(paths);
        if (!self)
            co_return {};
        if (files.size() < 2 || !files.at(0).id || !files.at(1).id)
            throw std::runtime_error("身份证照片上传失败");
        QStringList ids;
        ids << *files.at(0).id << *files.at(1).id;
        co_return ids;
    } catch (...) {
        if (self)
            reportFailure(*this, std::current_exception());
    }
    co_return {};
}

QCoro::Task<bool> AuthQualificationModel::addCertification(std::optional<QString> authorName,
    std::optional<QString> authorTime, std::optional<QString> cardImageAfterUrl,
    std::optional<QString> cardImageFrontUrl, std::optional<QString> certificateId, QString certificationImagePath,
    std::optional<QString> lawyerCoName, std::optional<QString> type)
{
    QPointer<AuthQualificationModel> self(this);
    try {
        const FileUploadInfo photo = co_await fileService().upload(certificationImagePath);
        if (!self)
            co_return false;
        static_cast<void>(co_await userService().addCertification(std::move(authorName), std::move(authorTime),
            std::move(cardImageAfterUrl), std::move(cardImageFrontUrl), std::move(certificateId), photo.id,
            std::move(lawyerCoName), std::move(type)));
        co_return true;
    } catch (...) {
        if (self)
            reportFailure(*this, std::current_exception());
    }
    co_return false;
}

#include "moc_auth_qualification_model.cpp"
