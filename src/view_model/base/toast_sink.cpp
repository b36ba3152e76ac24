#include "view_model/base/toast_sink.h"

#include "net/api/http_error.h"

namespace {

ToastSink *installed = nullptr;
BusySink *installedBusy = nullptr;

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> wrappedText(const std::exception_ptr &wrapped)
{
    try {
        std::rethrow_exception(wrapped);
    } catch (const NotSuccessException &e) {
        return nonEmpty(e.message());
    } catch (const SocketError &) {
        return QStringLiteral("网络连接超时");
    } catch (...) {
        return QStringLiteral("出现未知错误");
    }
}

} // namespace

ToastSink *toastSink()
{
    return installed;
}

void setToastSink(ToastSink *sink)
{
    installed = sink;
}

BusySink *busySink()
{
    return installedBusy;
}

void setBusySink(BusySink *sink)
{
    installedBusy = sink;
}

void showToast(const QString &text)
{
    if (installed)
        installed->show(text);
}

std::optional<QString> errorToastText(std::exception_ptr error, const std::optional<QString> &errorMessage)
{
    if (!error)
        return nonEmpty(errorMessage);
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &e) {
        switch (e.kind()) {
        case HttpError::Kind::connectTimeout:
        case HttpError::Kind::sendTimeout:
        case HttpError::Kind::receiveTimeout:
            return QStringLiteral("网络连接超时");
        case HttpError::Kind::cancel:
            if (e.isSessionEnded())
                return std::nullopt;
            return QStringLiteral("网络连接超时");
        case HttpError::Kind::badResponse:
            return nonEmpty(e.message());
        case HttpError::Kind::other:
            return e.wrapped() ? wrappedText(e.wrapped()) : QStringLiteral("出现未知错误");
        }
    } catch (...) {
    }
    return nonEmpty(errorMessage);
}
