#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class MyButton;
class QLabel;
class RippleWidget;
class SwitchButton;
class SystemSettingsModel;
template<typename M> class ProviderWidget;

// The settings: push switch, account security, cache, agreements, version
// and download page, and "退出登录", across the whole width it is given (the
// rows fill 我的's content area, as its other pages do).
class SystemSettingPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SystemSettingPage(QWidget *parent = nullptr);

    SystemSettingsModel *model() const;
    SwitchButton *pushSwitch() const { return m_switch; }
    MyButton *logoutButton() const { return m_logout; }
    // The row named by its title's start ("账户安全", "清除缓存", "系统版本", ...).
    QWidget *row(const QString &titleStart) const;
    // The trailing text of the version row.
    QString versionState() const;

    [[nodiscard]] QCoro::Task<void> setNewsNotify(bool on);
    [[nodiscard]] QCoro::Task<void> showAccountSecurityDialog();
    [[nodiscard]] QCoro::Task<void> showClearCacheDialog();
    [[nodiscard]] QCoro::Task<void> showPrivacyPolicyDialog();
    [[nodiscard]] QCoro::Task<void> showUpdateDialog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildRows(SystemSettingsModel *model);
    // The cache's size and the version as the model reads them.
    void showReadings(SystemSettingsModel *model);
    RippleWidget *item(
        const QString &title, std::function<void()> onTap, QLabel *subTitle = nullptr, bool isArrow = true);
    [[nodiscard]] QCoro::Task<void> clearCache();

    ProviderWidget<SystemSettingsModel> *m_provider;
    SwitchButton *m_switch;
    MyButton *m_logout;
    QLabel *m_hint;
    RippleWidget *m_cacheRow = nullptr;
    RippleWidget *m_versionRow = nullptr;
    QLabel *m_versionState = nullptr;
};
