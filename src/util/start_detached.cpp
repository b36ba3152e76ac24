#include "util/start_detached.h"

#include <typeinfo>

Q_LOGGING_CATEGORY(lcDetached, "chengxi.async")

void detail::logDetachedFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        // The type only: a failure's text may quote a reply.
        qCWarning(lcDetached) << "a task started without waiting failed:" << typeid(error).name();
    } catch (...) {
        qCWarning(lcDetached) << "a task started without waiting failed";
    }
}
