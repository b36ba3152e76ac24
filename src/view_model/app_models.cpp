#include "view_model/app_models.h"

#include "view_model/company_select_model.h"
#include "view_model/j_push_model.h"
#include "view_model/tab_model.h"
#include "view_model/theme_model.h"
#include "view_model/user_model.h"
#include "view_model/user_session.h"

namespace {

AppModels *current = nullptr;

} // namespace

AppModels::AppModels(QObject *parent)
    : QObject(parent)
    , m_themeModel(new ThemeModel(this))
    , m_jPushModel(new JPushModel(this))
    , m_userModel(new UserModel(this))
    , m_tabModel(new TabModel(this))
    , m_companySelectModel(new CompanySelectModel(this))
    , m_userSession(new UserSession(this))
{
    current = this;
}

AppModels::~AppModels()
{
    if (current == this)
        current = nullptr;
    // The session ends first: none of its requests acts on a model that goes.
    delete m_userSession;
    // Disposed in the reverse order of creation.
    m_companySelectModel->dispose();
    m_tabModel->dispose();
    m_userModel->dispose();
    m_jPushModel->dispose();
}

AppModels *AppModels::instance()
{
    return current;
}

#include "moc_app_models.cpp"
