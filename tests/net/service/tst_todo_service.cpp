#include "support/test_main.h"
#include "net/api/http_reply.h"
#include "net/service/todo_service.h"
#include "service_table.h"

#include <nlohmann/json.hpp>

namespace tst_todo_service {

using namespace Qt::StringLiterals;
using servicetable::addRow;

class TestTodoService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the data function and the rows, so each request already goes
    // to the fake service.
    void initTestCase() { m_service.installAsBaseUrl(); }
    void operations_data();
    void operations() { servicetable::run(m_service); }

private:
    testsupport::FakeService m_service;
};

void TestTodoService::operations_data()
{
    servicetable::addColumns();

    // Each day as "day:counters".
    const auto notices = []() -> QCoro::Task<QString> {
        QStringList days;
        for (const auto &[day, counters] : (co_await todoService().getTodoNoticeList(u"2024-05"_s)).todoMap)
            days.append(day + u':' + QString::number(counters.size()));
        co_return days.join(u' ');
    };
    // The number counts the kinds of reminder, not the reminders: 2024-05-06 holds three entries
    // under two keys and gives 2. A null day stays in the map with 0.
    addRow("getTodoNoticeList", notices, "GET", u"/msg-service/notice/getAllByLawyer"_s,
        "selectMonth=2024-05&selectDate", "",
        R"({"2024-05-06":{"trailSessionRemind":[{},{}],"repaymentDateRemind":[{}]},"2024-05-07":null})",
        u"2024-05-06:2 2024-05-07:0"_s);
    // Null in place of the whole map fails the call, unlike the null day above.
    addRow("getTodoNoticeList null data", notices, "GET", u"/msg-service/notice/getAllByLawyer"_s,
        "selectMonth=2024-05&selectDate", "", "null", failed);

    // Folds the optional and its type into one string, so that "none" stands for no event at all.
    const auto count = []() -> QCoro::Task<QString> {
        const auto info = co_await todoService().getTodoCourtPaymentEventCount();
        if (!info)
            co_return u"none"_s;
        co_return (info->type == TodoType::pay ? u"pay "_s : u"other "_s) + QString::number(info->count);
    };
    const QString countPath = u"/order-service/court/getCount"_s;
    addRow("court fee count", count, "GET", countPath, "pc=false", "", "3", u"pay 3"_s);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    addRow("court fee count real", count, "GET", countPath, "pc=false", "", "2.9", u"pay 2"_s);
    addRow("court fee count text", count, "GET", countPath, "pc=false", "", R"("4")", u"pay 4"_s);
    // Zero gives no event rather than an event with count 0, just as null and unreadable text do
    // below.
    addRow("court fee count zero", count, "GET", countPath, "pc=false", "", "0", u"none"_s);
    addRow("court fee count null", count, "GET", countPath, "pc=false", "", "null", u"none"_s);
    addRow("court fee count not a number", count, "GET", countPath, "pc=false", "", R"("abc")", u"none"_s);
    // A boolean is not converted to 1; the call fails.
    addRow("court fee count truth value", count, "GET", countPath, "pc=false", "", "true", failed);

    // Page 2 shows that the page argument reaches the body; the other lists ask for page 1.
    addRow(
        "getTodoRepaymentList",
        []() -> QCoro::Task<QString> {
            co_return QString::number((co_await todoService().getTodoRepaymentList(2, u"2024-05-06"_s)).size());
        },
        "POST", u"/order-service/calendar/repaymentDate"_s, "",
        R"({"pageNumber":2,"pageSize":20,"searchExample":{"selectDate":"2024-05-06","pc":false}})",
        R"({"content":[{}]})", u"1"_s);
    const QByteArray dayBody
        = R"({"pageNumber":1,"pageSize":20,"searchExample":{"pc":false,"selectDate":"2024-05-06"}})";
    addRow(
        "getTodoCaseOpenCourtList",
        []() -> QCoro::Task<QString> {
            co_return QString::number((co_await todoService().getTodoCaseOpenCourtList(1, u"2024-05-06"_s)).size());
        },
        "POST", u"/order-service/calendar/trailSession"_s, "", dayBody, R"({"content":[{},{}]})", u"2"_s);
    // A null reply is an empty list here, not a failure.
    addRow(
        "getTodoCaseJudgmentEffectiveList",
        []() -> QCoro::Task<QString> {
            co_return QString::number(
                (co_await todoService().getTodoCaseJudgmentEffectiveList(1, u"2024-05-06"_s)).size());
        },
        "POST", u"/order-service/calendar/judgmentEffective"_s, "", dayBody, "null", u"0"_s);
    // Content that is not a list also counts as empty.
    addRow(
        "getTodoCaseTimeoutList",
        []() -> QCoro::Task<QString> {
            co_return QString::number((co_await todoService().getTodoCaseTimeoutList(1, u"2024-05-06"_s)).size());
        },
        "POST", u"/order-service/calendar/caseTimeout"_s, "", dayBody, R"({"content":"none"})", u"0"_s);
    // The slash in the id must be sent as %2F, or n/1 would become two path segments.
    addRow(
        "payTheCourt",
        []() -> QCoro::Task<QString> {
            co_return QString::number((co_await todoService().payTheCourt(u"n/1"_s)).statusCode);
        },
        "PUT", u"/order-service/court/confirm/n%2F1"_s, "", "", "null", u"200"_s);
}

} // namespace tst_todo_service

CHENGXI_TEST(tst_todo_service::TestTodoService);
#include "tst_todo_service.moc"
