/*
 * Stores the failure first, because the message to toast is read back from the model's error
 * state; without a message nothing is shown.
 */
#include "ui/pages/mine/view_model/report_failure.h"

#include "view_model/base/base_model.h"
#include "view_model/base/toast_sink.h"

void reportFailure(BaseModel &model, std::exception_ptr failure)
{
    model.setError(failure);
    if (const auto &error = model.viewStateError(); error && error->message)
        showToast(*error->message);
}
