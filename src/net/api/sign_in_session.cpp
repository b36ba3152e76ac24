#include "net/api/sign_in_session.h"

namespace {

quint64 lastSession = 0;
quint64 currentSession = 0;

} // namespace

quint64 SignInSession::begin()
{
    currentSession = ++lastSession;
    return currentSession;
}

bool SignInSession::end(quint64 number)
{
    if (number == 0 || number != currentSession)
        return false;
    currentSession = 0;
    Q_EMIT notifier()->ended(number);
    return true;
}

quint64 SignInSession::current()
{
    return currentSession;
}

SignInSession *SignInSession::notifier()
{
    // Lives as long as the process: requests of any client may listen.
    static SignInSession *instance = new SignInSession;
    return instance;
}

#include "moc_sign_in_session.cpp"
