/*
 * Ties the number that SignInSession hands out to what must stop or be cleared when that session
 * ends. begin first leaves the session still running, then starts the next; signOut and leave both
 * go through SignInSession::end, whose answer decides whether anything further happens.
 */
#include "view_model/user_session.h"

#include "net/api/sign_in_session.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "util/event_bus.h"
#include "util/start_detached.h"
#include "view_model/app_models.h"
#include "view_model/company_select_model.h"
#include "view_model/j_push_model.h"
#include "view_model/user_model.h"

UserSession::UserSession(QObject *parent)
    : QObject(parent)
{
}

UserSession::~UserSession()
{
    // Leaves rather than signs out, so the stored user is not cleared when the object goes.
    leave(current());
}

UserSession *UserSession::instance()
{
    AppModels *models = AppModels::instance();
    return models ? models->userSession() : nullptr;
}

quint64 UserSession::begin()
{
    leave(current());
    const quint64 number = SignInSession::begin();
    // The number is read when the event arrives, not captured here, so it is that of the session
    // signed in at that moment.
    EventBus::instance().addListener(
        QStringLiteral("Logout"), this, [this](const std::optional<QString> &message) { signOut(current(), message); });
    return number;
}

bool UserSession::signOut(quint64 number, const std::optional<QString> &message)
{
    if (!SignInSession::end(number))
        return false;
    kSocket().deactivate();
    Q_EMIT ended(number, message);
    if (JPushModel *push = JPushModel::instance())
        push->clearMsgNum();
    if (UserModel *user = UserModel::instance())
        startDetached(user->clearUser());
    // The next person starts without this one's organisations.
    if (CompanySelectModel *companies = CompanySelectModel::instance())
        companies->clear();
    return true;
}

void UserSession::leave(quint64 number)
{
    if (SignInSession::end(number))
        kSocket().deactivate();
}

quint64 UserSession::current()
{
    return SignInSession::current();
}

#include "moc_user_session.cpp"
