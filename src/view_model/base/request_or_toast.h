#pragma once

#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>

// Awaits a model's submitting request: true when it succeeded; a failure is
// shown in the error display (while the model is there) and answers false.
// The model's state does not change.
template<typename T> [[nodiscard]] QCoro::Task<bool> requestOrToast(BaseModel *model, QCoro::Task<T> request)
{
    QPointer<BaseModel> self(model);
    try {
        co_await std::move(request);
        co_return true;
    } catch (...) {
        if (self)
            self->showErrorToast(std::current_exception());
        co_return false;
    }
}
