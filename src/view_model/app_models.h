#pragma once

#include <QObject>

class CompanySelectModel;
class JPushModel;
class TabModel;
class ThemeModel;
class UserModel;
class UserSession;

// The app-wide models, created once at start-up in this order and living as
// long as the application: ThemeModel, JPushModel, UserModel, TabModel,
// CompanySelectModel, and beside them the signed-in UserSession. The one instance installs itself as the process-wide
// list and removes itself when destroyed.
class AppModels final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppModels)
public:
    // Reads the stored user: open the store first.
    explicit AppModels(QObject *parent = nullptr);
    ~AppModels() override;

    static AppModels *instance();

    ThemeModel *themeModel() const { return m_themeModel; }
    JPushModel *jPushModel() const { return m_jPushModel; }
    UserModel *userModel() const { return m_userModel; }
    // Not the root tab page's own tab model: no page reads this one.
    TabModel *tabModel() const { return m_tabModel; }
    CompanySelectModel *companySelectModel() const { return m_companySelectModel; }
    UserSession *userSession() const { return m_userSession; }

private:
    ThemeModel *m_themeModel;
    JPushModel *m_jPushModel;
    UserModel *m_userModel;
    TabModel *m_tabModel;
    CompanySelectModel *m_companySelectModel;
    UserSession *m_userSession;
};
