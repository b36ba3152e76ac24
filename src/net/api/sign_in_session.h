#pragma once

#include <QtGlobal>

// The signed-in session as the network layer sees it: one begins when the
// root page of a signed-in user is built and ends at the first step of its
// sign-out (or when that page goes). A 401 answering a request sent in a
// session that has ended, or sent with none, signs nobody out again.
class SignInSession
{
public:
    // Begins a new session and answers its number (never 0).
    static quint64 begin();
    // Ends the session `number` if it is the one signed in; answers whether
    // this call ended it, so that a sign-out runs once.
    static bool end(quint64 number);
    // The session signed in now, 0 with none.
    static quint64 current();
};
