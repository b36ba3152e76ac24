#pragma once

#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

// A list loaded by one request. A concrete model supplies loadData.
template<typename T> class BaseListModel : public BaseModel
{
public:
    using BaseModel::BaseModel;

    // The rows shown; views may toggle selection flags in place.
    QList<T> &list() { return m_list; }
    const QList<T> &list() const { return m_list; }

    // Loads as a first load.
    [[nodiscard]] QCoro::Task<void> initData() { co_await firstLoad(); }

    // Replaces the rows through the load step: a first or query load clears
    // them before it asks; a failure sets the error state and is not raised.
    [[nodiscard]] QCoro::Task<void> refresh(Reload reload = Reload::pull)
    {
        const auto apply = [this](QList<T> &&rows) {
            m_list = std::move(rows);
            return m_list.isEmpty() ? ViewState::empty : ViewState::idle;
        };
        const auto clear = [this] { m_list.clear(); };
        static_cast<void>(co_await this->load(m_listSlot, reload, loadData(), apply, clear));
    }

    [[nodiscard]] virtual QCoro::Task<QList<T>> loadData() = 0;

protected:
    // The refresh that initData runs; the paged models use their own.
    [[nodiscard]] virtual QCoro::Task<void> firstLoad() { return refresh(Reload::first); }

    QList<T> m_list;

private:
    LoadSlot m_listSlot;
};
