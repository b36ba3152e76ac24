#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class InfoModel;
template<typename M> class ProviderWidget;

// The signed-in user's profile: avatar, order status, service areas, years of
// practice and description can be changed (each change sends the whole
// profile, then refreshes the app-wide user); the last row leads into the
// qualification. Reloads on the "userInfo" event.
class PersonInfoPage final : public QWidget
{
    Q_OBJECT
public:
    explicit PersonInfoPage(QWidget *parent = nullptr);

    InfoModel *model() const;
    // The rows on show, named by their label ("修改头像", "接单状态", ...,
    // the qualification row by its title).
    QWidget *row(const QString &name) const;

    [[nodiscard]] QCoro::Task<void> chooseAvatar();
    [[nodiscard]] QCoro::Task<void> showReceiveStatusDialog();
    [[nodiscard]] QCoro::Task<void> showServiceAreaDialog();
    [[nodiscard]] QCoro::Task<void> showPracticeYearDialog();
    [[nodiscard]] QCoro::Task<void> navUserDescPage();
    [[nodiscard]] QCoro::Task<void> navQualification();

private:
    // Spinner around one change; on success "修改成功" and a refresh of the
    // app-wide user. Answers the change's outcome. The change is started
    // before the first suspension, so it may hold the model by plain pointer.
    [[nodiscard]] QCoro::Task<bool> updateUser(std::function<QCoro::Task<bool>()> change);
    [[nodiscard]] QCoro::Task<void> loadCompany();
    void addListener();
    // The rows, made once; showUser fills them in.
    QWidget *buildBody(InfoModel *model);
    void showUser(InfoModel *model);
    QWidget *buildAvatar(const QString &avatar);
    QWidget *buildAvatarImage(const QString &avatar, QWidget *parent);
    QWidget *buildVTitle(
        const QString &label, bool editable, std::function<QCoro::Task<void>()> onTap, bool arrow = false);
    QWidget *buildHTitle(std::function<QCoro::Task<void>()> onTap);

    ProviderWidget<InfoModel> *m_provider;
    QWidget *m_body = nullptr;
};
