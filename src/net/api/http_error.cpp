/*
 * Turns failures into typed exceptions and caught exceptions back into text or a short kind.
 * HttpError's factories fix the kind and the text, and other() also keeps the original exception
 * as a pointer. failureText() and failureKind() rethrow such a pointer to learn its type.
 */
#include "net/api/http_error.h"

#include <typeinfo>

// toString() reads m_message, so that member must stay declared before m_what: members are
// initialised in declaration order.
NotSuccessException::NotSuccessException(std::optional<QString> message)
    : m_message(std::move(message))
    , m_what(toString().toStdString())
{
}

QString NotSuccessException::toString() const
{
    return QStringLiteral("NotExpectedException{respData: %1}").arg(m_message.value_or(QStringLiteral("null")));
}

const char *NotSuccessException::what() const noexcept
{
    // The pointer stays valid because the converted text is a member, not a temporary.
    return m_what.c_str();
}

SocketError::SocketError(QString message)
    : m_message(std::move(message))
    , m_what(m_message.toStdString())
{
}

const char *SocketError::what() const noexcept
{
    return m_what.c_str();
}

HttpError::HttpError(Kind kind, QString message)
    : m_kind(kind)
    , m_message(std::move(message))
    , m_what(m_message.toStdString())
{
}

HttpError HttpError::badResponse(int statusCode, QByteArray body)
{
    HttpError error(Kind::badResponse, QStringLiteral("Http status error [%1]").arg(statusCode));
    error.m_statusCode = statusCode;
    error.m_body = std::move(body);
    return error;
}

HttpError HttpError::timeout(Kind kind)
{
    switch (kind) {
    case Kind::connectTimeout:
        return HttpError(kind, QStringLiteral("Connecting timed out"));
    case Kind::sendTimeout:
        return HttpError(kind, QStringLiteral("Sending timed out"));
    // A kind that is no time-out also lands here and becomes receiveTimeout.
    default:
        return HttpError(Kind::receiveTimeout, QStringLiteral("Receiving data timed out"));
    }
}

HttpError HttpError::cancelled()
{
    return HttpError(Kind::cancel, QStringLiteral("Request cancelled"));
}

HttpError HttpError::sessionEnded()
{
    // The kind stays cancel, so code that checks only kind() handles this as a cancel; the flag
    // tells the two apart.
    HttpError error = cancelled();
    error.m_sessionEnded = true;
    return error;
}

HttpError HttpError::other(std::exception_ptr wrapped)
{
    // failureText() receives a copy, leaving the pointer intact for the move below.
    HttpError error(Kind::other, failureText(wrapped));
    error.m_wrapped = std::move(wrapped);
    return error;
}

const char *HttpError::what() const noexcept
{
    return m_what.c_str();
}

QString failureText(std::exception_ptr failure)
{
    if (!failure)
        return QStringLiteral("null");
    try {
        std::rethrow_exception(failure);
    } catch (const NotSuccessException &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

QString failureKind(std::exception_ptr failure)
{
    if (!failure)
        return QStringLiteral("none");
    try {
        // The specific handlers must precede std::exception, which would otherwise catch them all.
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        switch (error.kind()) {
        case HttpError::Kind::connectTimeout:
        case HttpError::Kind::sendTimeout:
        case HttpError::Kind::receiveTimeout:
            return QStringLiteral("time-out");
        case HttpError::Kind::badResponse:
            return QStringLiteral("HTTP status %1").arg(error.statusCode());
        case HttpError::Kind::cancel:
            return QStringLiteral("cancelled");
        case HttpError::Kind::other:
            // Recurses into the wrapped failure: an HttpError of kind other around a 404 gives
            // "other (HTTP status 404)".
            return error.wrapped() ? QStringLiteral("other (%1)").arg(failureKind(error.wrapped()))
                                   : QStringLiteral("other");
        }
    } catch (const NotSuccessException &) {
        return QStringLiteral("NotSuccessException");
    } catch (const SocketError &) {
        return QStringLiteral("SocketError");
    } catch (const std::exception &error) {
        // typeid on the reference yields the thrown type, not std::exception; the spelling of its
        // name depends on the compiler.
        return QString::fromLatin1(typeid(error).name());
    } catch (...) {
    }
    // Reached when the thrown value is not a std::exception.
    return QStringLiteral("unknown failure");
}
