#include "ui/pages/mine/view_model/report_failure.h"

#include "ui/widgets/my_toast.h"
#include "view_model/base/base_model.h"

void reportFailure(BaseModel &model, std::exception_ptr failure)
{
    model.setError(failure);
    if (const auto &error = model.viewStateError())
        MyToast::show(error->message);
}
