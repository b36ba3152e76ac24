/*
 * Loads the certification record, uploads identity card photos and submits a certification. The
 * two free coroutines do the service calls in sequence, and the model's methods pass their tasks
 * to submitRequest, which turns the outcome into a value for the caller. The ids from uploadIdCard
 * are not kept in the model, so the caller has to pass them to addCertification.
 */
#include "ui/pages/mine/view_model/auth_qualification_model.h"

#include "net/service/file_service.h"
#include "net/service/user_service.h"

#include <QPointer>

#include <stdexcept>

namespace auth_qualification_model {

// Both sides of the identity card uploaded, front first: their file ids. A
// side the service answers without an id fails the upload.
QCoro::Task<QStringList> uploadSides(QStringList paths)
{
    const QList<FileUploadInfo> files = co_await fileService().multiUpload(std::move(paths));
    // The size is tested first because at() requires a valid index; the ids can then be
    // dereferenced below.
    if (files.size() < 2 || !files.at(0).id || !files.at(1).id)
        throw std::runtime_error("身份证照片上传失败");
    QStringList ids;
    ids << *files.at(0).id << *files.at(1).id;
    co_return ids;
}

// The photo of the certificate uploaded, then, while model is there, the
// certification sent.
QCoro::Task<void> certify(QPointer<QObject> model, QString photoPath, std::optional<QString> authorName,
    std::optional<QString> authorTime, std::optional<QString> cardImageAfterUrl,
    std::optional<QString> cardImageFrontUrl, std::optional<QString> certificateId, std::optional<QString> lawyerCoName,
    std::optional<QString> type)
{
    const FileUploadInfo photo = co_await fileService().upload(std::move(photoPath));
    // The model may be destroyed during the upload. QPointer then reads null, and the
    // certification is not sent although the photo is already uploaded.
    if (!model)
        co_return;
    static_cast<void>(co_await userService().addCertification(std::move(authorName), std::move(authorTime),
        std::move(cardImageAfterUrl), std::move(cardImageFrontUrl), std::move(certificateId), photo.id,
        std::move(lawyerCoName), std::move(type)));
}

} // namespace auth_qualification_model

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
    QStringList paths;
    // The parameters come back first, but the list is built front first, and the returned ids keep
    // that order.
    paths << frontImagePath << backImagePath;
    // A QCoro task starts when it is called, so the upload is already under way when submitRequest
    // receives it.
    QCoro::Task<QStringList> upload = auth_qualification_model::uploadSides(std::move(paths));
    std::optional<QStringList> ids = co_await submitRequest(std::move(upload), FailureToast::message);
    // The list holds either two ids or none, so callers can test it for emptiness.
    co_return ids.value_or(QStringList());
}

QCoro::Task<bool> AuthQualificationModel::addCertification(std::optional<QString> authorName,
    std::optional<QString> authorTime, std::optional<QString> cardImageAfterUrl,
    std::optional<QString> cardImageFrontUrl, std::optional<QString> certificateId, QString certificationImagePath,
    std::optional<QString> lawyerCoName, std::optional<QString> type)
{
    // The arguments are moved into certify's own by-value parameters, which live in its coroutine
    // frame across both requests.
    QCoro::Task<void> request = auth_qualification_model::certify(this, std::move(certificationImagePath),
        std::move(authorName), std::move(authorTime), std::move(cardImageAfterUrl), std::move(cardImageFrontUrl),
        std::move(certificateId), std::move(lawyerCoName), std::move(type));
    co_return co_await submitRequest(std::move(request), FailureToast::message);
}

#include "moc_auth_qualification_model.cpp"
