#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

// An envelope whose code is not 200; carries the server's "msg".
class NotSuccessException : public std::exception
{
public:
    explicit NotSuccessException(std::optional<QString> message);
    const std::optional<QString> &message() const { return m_message; }
    // "NotExpectedException{respData: <msg>}"
    QString toString() const;
    const char *what() const noexcept override;

private:
    std::optional<QString> m_message;
    std::string m_what;
};

// Network unreachable, connection refused or reset, host not found.
class SocketError : public std::exception
{
public:
    explicit SocketError(QString message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override;

private:
    QString m_message;
    std::string m_what;
};

// Unauthorised access as the network layer would report it; no operation
// raises it today, but the view models classify it.
class UnauthorizedException : public std::exception
{
public:
    const char *what() const noexcept override { return "UnauthorizedException"; }
};

// The failure that every service operation raises: the HTTP client's error.
class HttpError : public std::exception
{
public:
    enum class Kind { connectTimeout, sendTimeout, receiveTimeout, badResponse, cancel, other };

    // A bad HTTP status; the reply body is kept for the error hook.
    static HttpError badResponse(int statusCode, QByteArray body = {});
    static HttpError timeout(Kind kind);
    static HttpError cancelled();
    // A cancel because the session the request belonged to has ended: the
    // sign-out tells the person, so nothing shows it.
    static HttpError sessionEnded();
    // Wraps a failure raised while sending or reading (NotSuccessException,
    // SocketError, a record that failed to read, anything else).
    static HttpError other(std::exception_ptr wrapped);

    Kind kind() const { return m_kind; }
    int statusCode() const { return m_statusCode; }
    const QByteArray &body() const { return m_body; }
    std::exception_ptr wrapped() const { return m_wrapped; }
    bool isSessionEnded() const { return m_sessionEnded; }
    // The client's own text; for a bad status "Http status error [<status>]".
    const QString &message() const { return m_message; }
    const char *what() const noexcept override;

private:
    HttpError(Kind kind, QString message);

    Kind m_kind;
    int m_statusCode = 0;
    QByteArray m_body;
    std::exception_ptr m_wrapped;
    QString m_message;
    std::string m_what;
    bool m_sessionEnded = false;
};

// The text form of any caught failure (what() for std exceptions).
QString failureText(std::exception_ptr failure);
// The kind of a caught failure for a log line ("time-out", "HTTP status 404",
// "cancelled", "other (SocketError)"), never its text, which may quote a reply.
QString failureKind(std::exception_ptr failure);
