#pragma once

#include "ui/view_state/view_state_view.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/start_detached.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>

// What a bound list shows besides its rows.
struct RefreshListStates
{
    // The view of an empty list; by default ViewStateEmptyWidget ("暂无数据").
    std::function<QWidget *()> empty;
    // The search text that a search model's pull-down passes (a load-more
    // asks for the next page of page 1's query).
    std::function<QString()> keyword;
    // The error view's "重试"; by default the model's initData.
    std::function<void()> retry;
    // A page whose failed pull-down of the same query keeps its rows on
    // show; by default the error view replaces them. A changed query has
    // cleared them before it asked.
    bool keepRowsOnFailedPull = false;
    // A page whose failed load shows no error view at all (the rows, or
    // none, as they are; a pull-down tries again).
    bool noErrorView = false;
    // A page whose error view alone tells a failed pull-down (no toast too).
    bool errorViewOnly = false;
};

namespace refresh_list_binding {

template<typename Model> QCoro::Task<void> pullDown(QPointer<Model> model, QString keyword, bool toast)
{
    if (!model)
        co_return;
    if constexpr (requires { model->refresh(Reload::pull, keyword); })
        static_cast<void>(co_await model->refresh(Reload::pull, std::move(keyword)));
    else
        static_cast<void>(co_await model->refresh(Reload::pull));
    // A failed pull-down's text goes to a toast.
    if (toast && model && model->isError())
        model->showErrorMessage();
}

template<typename Model> QCoro::Task<void> pullUp(QPointer<Model> model)
{
    if (model)
        static_cast<void>(co_await model->loadMore());
}

// The state view of a bound list, in place of its rows.
inline void bindStates(
    RefreshListView *view, const BaseModel *model, std::function<bool()> hasRows, const RefreshListStates &states)
{
    ViewStateOptions options;
    options.retry = states.retry;
    options.empty = states.empty;
    options.hasContent = hasRows;
    if (states.noErrorView)
        options.showsError = [] { return false; };
    else if (states.keepRowsOnFailedPull)
        options.showsError = [hasRows] { return !hasRows(); };
    new ViewStateSwitch(
        model, [view](QWidget *state) { view->setStateView(state); }, std::move(options), view);
}

} // namespace refresh_list_binding

// Binds a list view to a paged list model (BaseRefreshListModel or
// BaseRefreshListSearchModel): the view follows the model's controller, a
// pull-down refreshes (toasting a failure), the end of the list loads more,
// and busy, an empty list and a failure with no
// load show the standard views in place of the rows. The page keeps one list
// view for the model's whole life.
template<typename Model> void bindRefreshList(RefreshListView *view, Model *model, RefreshListStates states = {})
{
    view->setController(model->refreshController());
    const QPointer<Model> guard(model);
    const std::function<QString()> keyword = states.keyword;
    const bool toast = !states.errorViewOnly;
    view->setOnRefresh([guard, keyword, toast] {
        return refresh_list_binding::pullDown<Model>(guard, keyword ? keyword() : QString(), toast);
    });
    view->setOnLoadMore([guard] { return refresh_list_binding::pullUp<Model>(guard); });
    if (!states.retry)
        states.retry = [guard] {
            if (guard)
                startDetached(guard->initData());
        };
    refresh_list_binding::bindStates(
        view, model, [guard] { return guard && !guard->list().isEmpty(); }, states);
}

// Binds a list view to a model read whole by its pull-down (no pages): the
// pull-down runs refresh, and busy, an empty list and a failure show the
// standard views in place of the rows, as above.
template<typename Model>
void bindRefreshList(RefreshListView *view, Model *model, std::function<bool()> hasRows,
    std::function<QCoro::Task<void>()> refresh, RefreshListStates states = {})
{
    view->setOnRefresh(std::move(refresh));
    if (!states.retry)
        states.retry = [guard = QPointer<Model>(model)] {
            if (guard)
                startDetached(guard->initData());
        };
    refresh_list_binding::bindStates(view, model, std::move(hasRows), states);
}
