// The same calls with their values in named locals: scripts/check-coawait passes.
#include <QCoro/QCoroTask>

#include <functional>

QCoro::Task<void> Page::choose()
{
    QPointer<Model> model = m_model;
    // Held in a local, the closure is built before the co_await expression, which then contains
    // only a move.
    std::function<QCoro::Task<bool>()> task = [model] { return model->save(); };
    const bool done = co_await showProgress(std::move(task));
    QList<QString> names { name };
    // The square brackets here are a subscript, not the start of a lambda.
    static_cast<void>(co_await count(std::move(names), m_counts[index]));
    Options options {};
    co_await send(std::move(options));
    // A comment about co_await showProgress([model] { ... }) is no call.
    const QString text = co_await fetch(u"/a/{id}"_s + u'/' + QStringLiteral("[x]{y}"));
    if constexpr (requires { model->refresh(false); })
        static_cast<void>(co_await model->refresh(false));
    if (co_await model->ready()) {
        auto later = [model] { return model->save(); };
        startDetached(later());
    }
    // The await sits inside the lambda's body, rather than the lambda inside an awaited call.
    auto run = [model]() -> QCoro::Task<void> { co_await model->save(); };
    connect(this, &Page::done, this, [self = QPointer(this)]() -> QCoro::Task<void> {
        co_await self->model()->save();
        co_return;
    });
    // The apostrophe is a digit separator and opens no character literal.
    const int n = co_await count(names, 1'000);
}
