#pragma once

#include "ui/widgets/loading_overlay.h"

#include <QCoro/QCoroTask>

#include <functional>

// Runs the task behind the loading overlay's spinner and hides it when the
// task ends, with a value or a failure; the caller gets the same outcome. A
// message the task showed in the spinner's place stays for its time.
template<typename T> [[nodiscard]] QCoro::Task<T> showProgressDialog(std::function<QCoro::Task<T>()> task)
{
    const LoadingOverlay::Hold busy = LoadingOverlay::show();
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task();
            LoadingOverlay::dismiss(busy);
        } else {
            T value = co_await task();
            LoadingOverlay::dismiss(busy);
            co_return value;
        }
    } catch (...) {
        LoadingOverlay::dismiss(busy);
        throw;
    }
}
