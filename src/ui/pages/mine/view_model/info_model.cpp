/*
 * Holds the user's profile and certification record, and saves edits to the profile. An edit is
 * shown before it is confirmed: each setter remembers the old value, writes the new one into
 * m_userInfo and passes an undo function to updateUserInfo. That method notifies, sends the
 * profile, runs the undo if the request failed and notifies again. The two loads started by
 * initData run independently and notify on their own.
 */
#include "ui/pages/mine/view_model/info_model.h"

#include "manager/sp_helper.h"
#include "net/api/http_reply.h"
#include "net/service/file_service.h"
#include "net/service/user_service.h"
#include "util/start_detached.h"
#include "view_model/user_model.h"

#include <QPointer>

// Starts from the stored user, so there is something to show before any load; without one the
// profile is empty.
InfoModel::InfoModel(QObject *parent)
    : BaseModel(parent)
    , m_userInfo(SpHelper::getUserInfo().value_or(UserInfo {}))
{
}

void InfoModel::initData()
{
    // Neither load waits for the other, so their notifications can come in either order.
    startDetached(loadUserInfo());
    startDetached(loadAuthStatus());
}

QCoro::Task<void> InfoModel::loadUserInfo()
{
    // Both this model and the shared user model can go away during the refresh, so each is held
    // through a QPointer. The refresh result is dropped, because the user is read from storage
    // afterwards either way.
    QPointer<InfoModel> self(this);
    QPointer<UserModel> users = UserModel::instance();
    if (users)
        static_cast<void>(co_await users->refreshUser());
    if (!self)
        co_return;
    // A failed refresh leaves the stored user, which is shown all the same.
    if (auto stored = SpHelper::getUserInfo())
        m_userInfo = std::move(*stored);
    notifyListeners();
}

QCoro::Task<void> InfoModel::loadAuthStatus()
{
    auto apply = [this](CertificationInfo record) { m_certificationInfo = std::move(record); };
    // What is shown stays until the answer; a failure reads as no record.
    const quint64 ticket = m_certificationSlot.begin();
    const KeepShown keepShown;
    const LoadEnd end = co_await loadStep<CertificationInfo>(
        m_certificationSlot, ticket, Reload::pull, userService().getCertification(), apply, keepShown, false);
    // Only a failure goes on to blank the record; after any other end the record is not touched
    // here, so a good answer is not wiped.
    if (end != LoadEnd::failed)
        co_return;
    m_certificationInfo = CertificationInfo {};
    notifyListeners();
}

QCoro::Task<bool> InfoModel::upAvatar(QString path)
{
    QCoro::Task<FileUploadInfo> upload = fileService().upload(std::move(path));
    // The upload comes first because its id is what goes into the profile. If it fails, nothing in
    // m_userInfo has changed and there is nothing to undo.
    const std::optional<FileUploadInfo> uploaded = co_await submitRequest(std::move(upload), FailureToast::message);
    if (!uploaded)
        co_return false;
    // Read after the upload, so an undo returns to the value just before this change, not to the
    // one from when the upload began.
    const std::optional<QString> before = m_userInfo.headImgUrl;
    m_userInfo.headImgUrl = uploaded->id;
    std::function<void(UserInfo &)> undo = [before](UserInfo &user) { user.headImgUrl = before; };
    co_return co_await updateUserInfo(std::nullopt, std::move(undo));
}

QCoro::Task<bool> InfoModel::upUserDesc(QString description)
{
    const std::optional<QString> before = m_userInfo.description;
    m_userInfo.description = std::move(description);
    // This is a plain function that returns the task, so its locals are gone when the reply comes;
    // the undo therefore captures the old value by copy.
    return updateUserInfo(std::nullopt, [before](UserInfo &user) { user.description = before; });
}

QCoro::Task<bool> InfoModel::upReceiveStatus(ReceiveOrderStatus status)
{
    const QString before = m_userInfo.orderReceivingStatus;
    m_userInfo.orderReceivingStatus = receiveOrderStatusValue(status);
    return updateUserInfo(std::nullopt, [before](UserInfo &user) { user.orderReceivingStatus = before; });
}

QCoro::Task<bool> InfoModel::upPracticeYear(QString practiceYear)
{
    const std::optional<QString> before = m_userInfo.practiceYear;
    m_userInfo.practiceYear = std::move(practiceYear);
    return updateUserInfo(std::nullopt, [before](UserInfo &user) { user.practiceYear = before; });
}

QCoro::Task<bool> InfoModel::upServiceArea(QList<AddressIds> areas, QString ids, QString names)
{
    const std::optional<QString> idsBefore = m_userInfo.serviceAreas;
    const std::optional<QString> namesBefore = m_userInfo.serviceAreasName;
    m_userInfo.serviceAreas = std::move(ids);
    m_userInfo.serviceAreasName = std::move(names);
    // Ids and names are set and undone together, so the shown names keep matching the ids. The
    // area list itself is only sent, never kept in m_userInfo.
    return updateUserInfo(std::move(areas), [idsBefore, namesBefore](UserInfo &user) {
        user.serviceAreas = idsBefore;
        user.serviceAreasName = namesBefore;
    });
}

QCoro::Task<bool> InfoModel::updateUserInfo(
    std::optional<QList<AddressIds>> serviceAreaList, std::function<void(UserInfo &)> undo)
{
    QPointer<InfoModel> self(this);
    // The copy is taken before listeners run, so whatever they change in m_userInfo stays out of
    // this request.
    const UserInfo user = m_userInfo;
    // Shown while it is sent: the row that chose it reads so as the keys
    // come back to it; a refusal undoes it.
    notifyListeners();
    // All the profile fields are sent, changed or not; the area list is absent unless the service
    // areas are being edited.
    QCoro::Task<HttpReply> request
        = userService().updateUserInfo(user.description, user.employeeName, user.headImgUrl, user.orderReceivingStatus,
            user.practiceYear, std::move(serviceAreaList), user.serviceAreas, user.serviceAreasName);
    const std::optional<HttpReply> saved = co_await submitRequest(std::move(request), FailureToast::message);
    // The undo and the notification both use the model, so this check must come first. A model
    // that is gone reports false even if the save went through.
    if (!self)
        co_return false;
    // A refused change shows the value from before it.
    if (!saved)
        undo(m_userInfo);
    // Runs after success and refusal alike. If a description "A" was changed to "B" and refused,
    // listeners now read "A" again; the undo writes only its own fields, so an edit made to
    // another field meanwhile stays.
    notifyListeners();
    co_return saved.has_value();
}

#include "moc_info_model.cpp"
