#pragma once

#include "view_model/base/load_step.h"
#include "view_model/view_state/view_state.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// Base of every view model: the state of its view, the record of the last
// failure, and change notification through changed(). After dispose() the
// fields still change but nobody is notified, so an operation that ends after
// its page closed is harmless: an answer or failure that comes to a disposed
// model is dropped, and it shows no toast.
//
// A view model is a Qt list model, so that the list models (BaseListModel)
// are item models the views show directly while staying view models; one
// that shows no list has no rows.
class BaseModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit BaseModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    ViewState viewState() const { return m_viewState; }
    // Clears the error record, stores the state and notifies.
    void setViewState(ViewState state);
    const std::optional<ViewStateError> &viewStateError() const { return m_viewStateError; }

    void setIdle();
    void setBusy();
    void setEmpty();
    bool isBusy() const;
    bool isEmpty() const;
    bool isError() const;
    bool isDisposed() const { return m_disposed; }

    // Toasts the error record's text right after the current work of the loop.
    void showErrorMessage() const;
    // Shows the failure's text (else errorMessage) in the error display.
    void showErrorToast(
        std::exception_ptr error = nullptr, const std::optional<QString> &errorMessage = std::nullopt) const;

    void notifyListeners();
    virtual void dispose();

    // "BaseModel{_viewState: ..., _viewStateError: ...}"
    QString toString() const;

Q_SIGNALS:
    void changed();

protected:
    // Turns a caught failure into the error state and its record, and prints
    // it. Models reach it through the load and submission steps only.
    void setError(std::exception_ptr error, const std::optional<QString> &stackTrace = std::nullopt);

    // What a failed submission shows beside its error record.
    enum class FailureToast {
        none, // the page reads the record itself
        message, // the record's message as a bottom toast, at once
        errorMessage, // as showErrorMessage: after the current work, a time-out as the network hint
    };

    // What a submission answers: its value, or true for a request without
    // one; nothing (false) when it failed or the model went meanwhile.
    template<typename T> using Submitted = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

    // The one submission step of a model whose page reads its failure from
    // the model: awaits request; a failure becomes the error state and its
    // record and is shown as toast asks. While this model is gone or
    // disposed nothing is touched and nothing answers. The busy state is
    // the caller's (a success leaves it as it is).
    template<typename T>
    [[nodiscard]] QCoro::Task<Submitted<T>> submitRequest(
        QCoro::Task<T> request, FailureToast toast = FailureToast::none)
    {
        QPointer<BaseModel> self(this);
        std::exception_ptr failure;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(request);
                co_return self && !self->isDisposed();
            } else {
                Submitted<T> answer;
                answer = co_await std::move(request);
                if (!self || self->isDisposed())
                    answer.reset();
                co_return answer;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (self && !self->isDisposed())
            submissionFailed(failure, toast);
        co_return Submitted<T>();
    }

    // What a load that keeps what is shown passes as its clear.
    struct KeepShown
    {
        void operator()() const {}
    };

    // The one load step of a model's view. A first or query load calls
    // clear() and turns busy; then fetch is awaited, and its answer counts
    // only while this model is there, not disposed, and the load is still the
    // newest of slot. apply(answer) stores it and may answer the state to
    // take (ViewState::empty), else the model turns idle. A failure sets the
    // error state; a pull keeps what is shown (the pull-down gesture toasts
    // it; a reload nobody asked for tells nothing). Answers whether the
    // answer was applied.
    // The callbacks live in the coroutine and may capture only pointers and
    // references: GCC 12 destroys a temporary with a destructor (a
    // std::function, a captured string) in a co_await expression twice.
    template<typename T, typename Apply, typename Clear = KeepShown>
    [[nodiscard]] QCoro::Task<bool> load(
        LoadSlot &slot, Reload reload, QCoro::Task<T> fetch, Apply apply, Clear clear = {})
    {
        const quint64 ticket = slot.begin();
        const LoadEnd end
            = co_await loadStep<T, Apply, Clear>(slot, ticket, reload, std::move(fetch), apply, clear, true);
        co_return end == LoadEnd::applied;
    }

    // As load, with the model's state left alone: for one card of a
    // dashboard or a quiet reload. A first or query load shows the empty
    // value (clear) until its answer, and a failure leaves it so; a failed
    // pull keeps what is shown and tells nothing.
    template<typename T, typename Apply, typename Clear = KeepShown>
    [[nodiscard]] QCoro::Task<bool> loadQuietly(
        LoadSlot &slot, Reload reload, QCoro::Task<T> fetch, Apply apply, Clear clear = {})
    {
        const quint64 ticket = slot.begin();
        const LoadEnd end
            = co_await loadStep<T, Apply, Clear>(slot, ticket, reload, std::move(fetch), apply, clear, false);
        co_return end == LoadEnd::applied;
    }

    // The step itself, for the load `ticket` that slot.begin() answered
    // (before fetch started, when fetch needs to know it). When the load ends
    // failed, its failure is left in *failed (for a model that also toasts it).
    template<typename T, typename Apply, typename Clear>
    [[nodiscard]] QCoro::Task<LoadEnd> loadStep(LoadSlot &slot, quint64 ticket, Reload reload, QCoro::Task<T> fetch,
        Apply apply, Clear clear, bool viewState, std::exception_ptr *failed = nullptr)
    {
        static_assert(std::is_trivially_destructible_v<Apply> && std::is_trivially_destructible_v<Clear>,
            "a load callback captures only pointers and references (this, a named local)");
        QPointer<BaseModel> self(this);
        if (reload != Reload::pull) {
            clear();
            if (viewState)
                setBusy();
            else
                notifyListeners();
        }
        using Answer = std::conditional_t<std::is_void_v<T>, bool, T>;
        std::optional<Answer> answer;
        std::exception_ptr failure;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(fetch);
                answer = true;
            } else {
                answer = co_await std::move(fetch);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || m_disposed || !slot.owns(ticket))
            co_return LoadEnd::dropped;
        if (failure) {
            if (failed)
                *failed = failure;
            if (viewState)
                setError(failure);
            co_return LoadEnd::failed;
        }
        ViewState state = ViewState::idle;
        if constexpr (std::is_void_v<T>) {
            if constexpr (std::is_same_v<std::invoke_result_t<Apply &>, ViewState>)
                state = apply();
            else
                apply();
        } else if constexpr (std::is_same_v<std::invoke_result_t<Apply &, Answer &&>, ViewState>) {
            state = apply(std::move(*answer));
        } else {
            apply(std::move(*answer));
        }
        if (viewState)
            setViewState(state);
        else
            notifyListeners();
        co_return LoadEnd::applied;
    }

private:
    void submissionFailed(std::exception_ptr failure, FailureToast toast);

    bool m_disposed = false;
    ViewState m_viewState = ViewState::idle;
    std::optional<ViewStateError> m_viewStateError;
};

// Prints a failure between error frames and, when given, its trace between
// trace frames, to the debug console.
void printErrorStack(const QString &failure, const std::optional<QString> &stackTrace = std::nullopt);
