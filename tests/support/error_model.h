#pragma once

#include "view_model/base/base_model.h"

namespace testsupport {

// A bare model whose error state a test sets by hand, as the load and
// submission steps do in a real model.
class ErrorModel final : public BaseModel
{
public:
    using BaseModel::setError;
};

} // namespace testsupport
