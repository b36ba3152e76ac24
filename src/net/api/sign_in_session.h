#pragma once

#include <QObject>

// The signed-in session as the network layer sees it: a number, begun when a
// signed-in user's session begins and ended once. Every request belongs to
// the session current when it was made; when that session ends, its requests
// in flight are aborted and any it would still send is refused before it
// leaves, so nothing of it goes out with its token or holds a connection the
// next page waits for. A 401 answering a request of a session that has ended,
// or of none, signs nobody out again.
class SignInSession final : public QObject
{
    Q_OBJECT
public:
    // Begins a new session and answers its number (never 0).
    static quint64 begin();
    // Ends the session `number` if it is the one signed in; answers whether
    // this call ended it, so that a sign-out runs once.
    static bool end(quint64 number);
    // The session signed in now, 0 with none.
    static quint64 current();
    // Whether `number` names a session that has ended (0 names none).
    static bool hasEnded(quint64 number) { return number != 0 && number != current(); }
    // What tells of an ending (ended(number)), for requests in flight.
    static SignInSession *notifier();

Q_SIGNALS:
    void ended(quint64 number);

private:
    SignInSession() = default;
};
