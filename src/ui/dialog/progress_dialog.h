#pragma once

#include "ui/widgets/loading_overlay.h"

#include <QCoro/QCoroTask>

#include <functional>

// Runs the task behind the loading overlay's spinner and hides it when the
// task ends, with a value or a failure; the caller gets the same outcome.
template<typename T> [[nodiscard]] QCoro::Task<T> showProgressDialog(std::function<QCoro::Task<T>()> task)
{
    LoadingOverlay::show();
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task();
            LoadingOverlay::dismiss();
        } else {
            T value = co_await task();
            LoadingOverlay::dismiss();
            co_return value;
        }
    } catch (...) {
        LoadingOverlay::dismiss();
        throw;
    }
}
