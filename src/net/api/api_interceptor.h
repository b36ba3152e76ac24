#pragma once

#include <QtGlobal>

#include <exception>

class HttpReply;

// The reply and error hooks of both clients.
class ApiInterceptor
{
public:
    // For a 2xx reply: an envelope with code 200 is replaced by its data; another
    // code throws NotSuccessException with the server's message; anything that is
    // no envelope passes unchanged (one debug line, no content).
    static void onResponse(HttpReply &reply);
    // For every failure, before the caller receives it: HTTP 401 publishes
    // "Logout" with the envelope's message (null when the body is no envelope),
    // but only while `session`, the one the request was sent in, is still
    // signed in: a late refusal after a sign-out has begun shows nothing.
    static void onError(const std::exception_ptr &failure, quint64 session);
};
