// Each line marked "finds:" must be named by scripts/check-coawait.
#include <QCoro/QCoroTask>

#include <functional>

QCoro::Task<bool> showProgress(std::function<QCoro::Task<bool>()> task);
QCoro::Task<int> count(QList<QString> names, int from);
QCoro::Task<void> send(Options options);
int now(const std::function<int()> &f);

QCoro::Task<void> Page::choose()
{
    QPointer<Model> model = m_model;
    const bool done = co_await showProgress([model] { return model->save(); }); // finds: lambda
    co_return co_await showProgress(
        [model]() -> QCoro::Task<bool> { co_return co_await model->save(); }); // finds: lambda
    static_cast<void>(co_await count(QList<QString> { name }, 1)); // finds: braced initializer
    co_await send(Options {}); // finds: braced initializer
    const int n = co_await count(names, now([this] { return m_from; })); // finds: lambda
    if (co_await showProgress(std::function<QCoro::Task<bool>()>([=] { return model->save(); }))) // finds: lambda
        co_return;
    try {
        co_await count(names,
            now([model] { return model->from(); })); // finds: lambda
    } catch (...) {
    }
}
