#include "net/api/api_interceptor.h"

#include "net/api/http_error.h"
#include "net/api/http_reply.h"
#include "net/api/net_log.h"
#include "net/api/parse_json.h"
#include "net/api/response_data.h"
#include "net/api/sign_in_session.h"
#include "util/event_bus.h"

#include <nlohmann/json.hpp>

namespace {

// The payload's kind for the debug line; its content stays out of the log.
const char *payloadKind(const HttpReply &reply)
{
    if (reply.isBytes())
        return "bytes";
    return reply.data().type_name();
}

} // namespace

void ApiInterceptor::onResponse(HttpReply &reply)
{
    std::optional<ResponseData> envelope;
    if (!reply.isBytes()) {
        try {
            // The data stays where it was decoded: a page of thousands of
            // cases costs as much to copy as to read.
            envelope = ResponseData::fromShared(reply.sharedData());
        } catch (const std::exception &e) {
            qCDebug(lcNet).noquote() << "---------ApiInterceptor:" << e.what();
        }
    } else {
        qCDebug(lcNet).noquote() << "---------ApiInterceptor: not an envelope:" << payloadKind(reply)
                                 << reply.body().size();
    }
    if (!envelope)
        return;
    if (envelope->code != 200)
        throw NotSuccessException(envelope->message);
    reply.setData(envelope->data);
}

void ApiInterceptor::onError(const std::exception_ptr &failure, quint64 session)
{
    int status = 500;
    QByteArray body;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        if (error.kind() == HttpError::Kind::badResponse && error.statusCode() != 0) {
            status = error.statusCode();
            body = error.body();
        }
    } catch (...) {
    }
    if (status != 401)
        return;
    // The session that sent it has been signed out already (or there was
    // none): the person has been told once.
    if (session == 0 || session != SignInSession::current())
        return;
    std::optional<QString> message;
    try {
        message = ResponseData::fromJson(*parseJson(body)).message;
    } catch (...) {
        // An empty or foreign body still signs the user out, without a message.
    }
    try {
        EventBus::instance().commit(QStringLiteral("Logout"), message);
    } catch (...) {
        // The caller still receives its own failure.
        qCWarning(lcNet) << "Logout handler failed";
    }
}
