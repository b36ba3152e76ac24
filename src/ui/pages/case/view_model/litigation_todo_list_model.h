#pragma once

#include "model/entity/case_search_condition.h"
#include "model/entity/case_todo_info.h"
#include "model/entity/todo_info.h"
#include "view_model/base/base_refresh_list_model.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <optional>

// The litigation cases of one day for one kind of reminder (update
// time-outs, court fees, hearings, judgments), 20 to a page. A failed page
// is a failure of the list (error view, or a page put back), never a day
// with nothing due.
class LitigationTodoListModel final : public BaseRefreshListModel<CaseTodoInfo>
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    LitigationTodoListModel(TodoType type, QDate day, QObject *parent = nullptr);

    TodoType todoType() const { return m_type; }
    QDate day() const { return m_day; }
    // What "now" is for the day counts; the system clock unless set.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const;

    // The chip of the judgment list: reloads page 1, whatever it holds.
    void onSingleFilter(const CaseSearchCondition &condition);
    // Confirms a reminder's court fee; reports its own failures.
    [[nodiscard]] QCoro::Task<bool> payTheCourt(std::optional<QString> id);

    // The "超时时间" count of a row at a moment, and its text ("N天", 0 shown as 1).
    static qint64 dayCount(TodoType type, const CaseTodoInfo &row, const QDateTime &now);
    static QString dayCountText(qint64 days);

    using BaseRefreshListModel<CaseTodoInfo>::loadData;
    [[nodiscard]] QCoro::Task<QList<CaseTodoInfo>> loadData(int pageNum) override;

private:
    TodoType m_type;
    QDate m_day;
    Clock m_clock;
};
