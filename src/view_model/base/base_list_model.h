#pragma once

#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

// A list loaded by one request. A concrete model supplies loadData.
template<typename T> class BaseListModel : public BaseModel
{
public:
    using BaseModel::BaseModel;

    // The rows shown; views may toggle selection flags in place.
    QList<T> &list() { return m_list; }
    const QList<T> &list() const { return m_list; }

    // Sets busy, then loads as a first load.
    [[nodiscard]] QCoro::Task<void> initData()
    {
        setBusy();
        co_await firstLoad();
    }

    // Replaces the rows; a failure sets the error state (and, for a first
    // load, clears the rows) and is not raised.
    [[nodiscard]] QCoro::Task<void> refresh(bool init = false)
    {
        QPointer<BaseModel> self(this);
        try {
            const QList<T> rows = co_await loadData();
            if (!self)
                co_return;
            m_list.clear();
            if (rows.isEmpty()) {
                setEmpty();
            } else {
                m_list.append(rows);
                setIdle();
            }
        } catch (...) {
            if (!self)
                co_return;
            if (init)
                m_list.clear();
            setError(std::current_exception());
        }
    }

    [[nodiscard]] virtual QCoro::Task<QList<T>> loadData() = 0;

protected:
    // The refresh that initData runs; the paged models use their own.
    [[nodiscard]] virtual QCoro::Task<void> firstLoad() { return refresh(true); }

    QList<T> m_list;
};
