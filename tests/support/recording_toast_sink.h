#pragma once

#include "view_model/base/toast_sink.h"

#include <QStringList>

namespace testsupport {

// Takes the toasts of core models in tests (install with setToastSink) and
// keeps their texts, toasts and error toasts alike, in order; `errors` keeps
// the error toasts alone.
class RecordingToastSink final : public ToastSink
{
public:
    void show(const QString &text) override { shown << text; }
    void showError(const QString &text) override
    {
        shown << text;
        errors << text;
    }

    QStringList shown;
    QStringList errors; // the error toasts alone
};

} // namespace testsupport
