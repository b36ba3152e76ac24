#pragma once

#include "model/entity/case_repayment_info.h"
#include "model/entity/case_todo_info.h"
#include "model/entity/todo_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class HttpReply;

// The todo calendar: a month's reminders, the court fees waiting for
// confirmation, the case lists of one day and the confirmation of a paid
// court fee. Months go out as "yyyy-MM", days as "yyyy-MM-dd". Stateless;
// every failure reaches the caller unchanged.
class TodoService
{
public:
    [[nodiscard]] QCoro::Task<TodoInfoResponse> getTodoNoticeList(QString month);
    // A pay counter when the count is above 0; none otherwise.
    [[nodiscard]] QCoro::Task<std::optional<TodoInfo>> getTodoCourtPaymentEventCount();

    // The lists of one day (tolerant page reading).
    [[nodiscard]] QCoro::Task<QList<CaseRepaymentInfo>> getTodoRepaymentList(int pageNumber, QString day);
    [[nodiscard]] QCoro::Task<QList<CaseTodoInfo>> getTodoCaseOpenCourtList(int pageNumber, QString day);
    [[nodiscard]] QCoro::Task<QList<CaseTodoInfo>> getTodoCaseJudgmentEffectiveList(int pageNumber, QString day);
    [[nodiscard]] QCoro::Task<QList<CaseTodoInfo>> getTodoCaseTimeoutList(int pageNumber, QString day);

    // The reply itself; the caller only waits for it.
    [[nodiscard]] QCoro::Task<HttpReply> payTheCourt(QString id);
};

TodoService &todoService();
