#pragma once

#include <exception>

class BaseModel;

// What the account pages' actions do with a caught failure: record it as the
// model's error and show its message as a bottom toast.
void reportFailure(BaseModel &model, std::exception_ptr failure);
