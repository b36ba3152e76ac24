#pragma once

#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>

// Awaits a model's submitting request: true when it succeeded while the
// model is there and not disposed; a failure is shown in the error display
// (on the same terms) and answers false.
// The model's state does not change.
template<typename T> [[nodiscard]] QCoro::Task<bool> requestOrToast(BaseModel *model, QCoro::Task<T> request)
{
    QPointer<BaseModel> self(model);
    try {
        co_await std::move(request);
        co_return self && !self->isDisposed();
    } catch (...) {
        if (self && !self->isDisposed())
            self->showErrorToast(std::current_exception());
        co_return false;
    }
}
