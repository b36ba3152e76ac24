#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The session of the person signed in, one at a time, beside the app-wide
// models: begun when a signed-in user's root page is built, ended once. A
// sign-out (a "Logout" event, a 401 of the service, a sign-in on another
// device) ends it: its requests in flight are aborted and any it would still
// send is refused (SignInSession), the notice channel stops, ended(number,
// message) is told, and then what belongs to the user goes (the unread
// count, the stored user, the organisations), so the ended session's pages
// let go before anything they showed changes. The message is what the person
// is told (none for a sign-out they chose).
class UserSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserSession)
public:
    explicit UserSession(QObject *parent = nullptr);
    ~UserSession() override;

    // The app-wide session, or null before start-up created it.
    static UserSession *instance();

    // Begins the next session and answers its number; from now on "Logout"
    // signs it out.
    quint64 begin();
    // Signs the session `number` out if it is the one signed in; answers
    // whether this call did (a sign-out runs once, and a stale number never
    // ends the next person's session).
    bool signOut(quint64 number, const std::optional<QString> &message = std::nullopt);
    // The session `number` stops acting (its root page went) without
    // signing the user out: nothing is cleared and nothing told.
    void leave(quint64 number);
    // The session signed in now, 0 with none.
    static quint64 current();

Q_SIGNALS:
    void ended(quint64 number, const std::optional<QString> &message);
};
