// The todos area: a month's reminders, the court fees waiting for
// confirmation and the case lists of one day.
#include "demo_world.h"

#include <QDate>
#include <QDateTime>

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::todos {

// The court-fee count that getCount reads and the confirm route lowers. addTodoRoutes makes one
// State and both handlers hold it through a shared_ptr, so a confirmation shows in the next count
// and the value starts at 2 again when the routes are added anew.
struct State
{
    int unpaidCourtFees = 2;
};

// Builds one row of a case list. The day must be an ISO date; with an invalid one the moment
// becomes an empty text, not an error.
Json todoCase(const char *id, const char *caseId, const char *stage, const char *debtor, const QString &day,
    int hoursLate, const char *paymentType)
{
    // Due (or raised) a number of hours before noon of the day.
    const QDateTime noon(QDate::fromString(day, Qt::ISODate), QTime(12, 0));
    // Counts back from noon: for 2026-03-10, 30 hours late gives 2026-03-09 06:00:00, and 0 gives
    // noon itself. The LL keeps the product in 64 bits, which addSecs takes.
    const std::string moment
        = noon.addSecs(-3600LL * hoursLate).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    return Json { { "id", id }, { "caseId", caseId }, { "caseNo", std::string("(2026)浙0106民初") + id + "号" },
        { "creditorName", "溪源消费金融有限公司" }, { "caseStage", stage }, { "debtorName", debtor },
        { "debtorDomicileArea", "浙江省杭州市" }, { "disposalAmount", 12800 }, { "timeout", moment },
        { "createTime", moment }, { "paymentType", paymentType } };
}

// Makes placeholders, since the length is what counts here.
Json entries(int count)
{
    // Starts as an array, not as a default Json, so that a count of zero gives [] instead of null.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json::object());
    return list;
}

// The reminders of one day: lists whose lengths the calendar counts. Today
// has every kind; the day after (the day before at a month's end) has 120
// repayments due.
Json reminders(const QDate &date)
{
    const QDate today = QDate::currentDate();
    // Keeps the busy day in the current month, so one month's answer holds both special days. On
    // 29 April it is the 30th; on 30 April tomorrow is in May, so it is the 29th.
    const QDate busy = today.addDays(1).month() == today.month() ? today.addDays(1) : today.addDays(-1);
    if (date == today) {
        return Json { { "trailSessionRemind", entries(1) }, { "caseTimeoutNumber", entries(3) },
            { "judgmentEffectiveRemind", entries(1) }, { "repaymentDateRemind", entries(2) } };
    }
    if (date == busy)
        return Json { { "repaymentDateRemind", entries(120) }, { "trailSessionRemind", entries(2) } };
    // Other days follow from the day number, so repeated requests agree. Day 16 gets a trial
    // session (16 % 7 = 2), two repayments (16 % 5 = 1) and a time-out (16 % 6 = 4); day 5 matches
    // nothing and gives an empty object. An invalid date has day 0, which matches nothing either.
    const int day = date.day();
    Json entry = Json::object();
    const Json one = Json::array({ Json::object() });
    if (day % 7 == 2)
        entry["trailSessionRemind"] = one;
    if (day % 5 == 1)
        entry["repaymentDateRemind"] = Json::array({ Json::object(), Json::object() });
    if (day % 9 == 3)
        entry["judgmentEffectiveRemind"] = one;
    if (day % 6 == 4)
        entry["caseTimeoutNumber"] = one;
    return entry;
}

QString dayOf(const DemoRequest &request)
{
    // Without a selectDate the lists are those of today.
    const QString day = request.criterion("selectDate");
    return day.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : day;
}

// The repayments due on the day, as many as the calendar counts there, from
// every source.
Json repayments(const DemoRequest &request)
{
    Json rows = Json::array();
    // The same member check as in the calendar route, so someone without reminders there gets an
    // empty list here.
    if (!request.user() || !request.user()->member)
        return rows;
    const QString day = dayOf(request);
    // Reads the calendar's own list for its length, which keeps the two in step. A day without
    // repayments falls back to an empty array and the loop doesn't run.
    const Json due = reminders(QDate::fromString(day, Qt::ISODate)).value("repaymentDateRemind", Json::array());
    static const char *const debtors[] = { "张某", "李某", "王某", "赵某", "钱某", "孙某", "周某", "吴某" };
    static const char *const sources[] = { "3", "2", "6", "4" };
    static const char *const states[] = { "0", "1", "0", "3" };
    // The remainders walk through the tables again and again. Row 9 is c-1010 with debtor 1,
    // source "2", status "1" and 1200 + 50.5 * 2 = 1301.
    for (int i = 0; i < int(due.size()); ++i)
        rows.push_back(Json { { "caseId", "c-" + std::to_string(1001 + i) }, { "repaymentStatus", states[i % 4] },
            { "creditorName", "溪源消费金融有限公司" }, { "debtorName", debtors[i % 8] },
            { "agreedRepaymentAmount", 1200 + 50.5 * (i % 7) }, { "agreedRepaymentDate", text(day) },
            { "isInvalid", "0" }, { "sourceType", sources[i % 4] } });
    return rows;
}

} // namespace standin::todos

namespace standin {

void addTodoRoutes(DemoRouter &router, DemoSession &)
{
    using namespace standin::todos;
    auto state = std::make_shared<State>();
    const QString calendar = QStringLiteral("/order-service/calendar/");

    router.on(QStringLiteral("/msg-service/notice/getAllByLawyer"), [](const DemoRequest &request) {
        // The query holds year and month, so 2026-04 becomes 2026-04-01. A text that makes no date
        // leaves the month invalid and the answer an empty object.
        const QDate month = QDate::fromString(request.queryOr(QStringLiteral("selectMonth")) + QStringLiteral("-01"),
            Qt::ISODate);
        Json days = Json::object();
        if (month.isValid() && request.user() && request.user()->member) {
            for (int day = 1; day <= month.daysInMonth(); ++day) {
                Json entry = reminders(month.addDays(day - 1));
                // Days without reminders are left out; the client sees a key for a day just when
                // something is due.
                if (!entry.empty())
                    days[month.addDays(day - 1).toString(Qt::ISODate).toStdString()] = std::move(entry);
            }
        }
        return ok(days);
    });
    router.on(QStringLiteral("/order-service/court/getCount"), [state](const DemoRequest &) {
        return ok(state->unpaidCourtFees);
    });
    router.onPrefix(QStringLiteral("/order-service/court/confirm/"), [state](const DemoRequest &) {
        // The rest of the path is not read: the calls count 2, 1, 0, and further ones still
        // succeed but leave it at 0.
        if (state->unpaidCourtFees > 0)
            --state->unpaidCourtFees;
        return ok(nullptr);
    });
    router.on(calendar + QStringLiteral("repaymentDate"), [](const DemoRequest &request) {
        return ok(pageOf(repayments(request), request));
    });
    router.on(calendar + QStringLiteral("trailSession"), [](const DemoRequest &request) {
        const QString day = dayOf(request);
        return ok(pageOf(Json::array({ todoCase("td-1", "c-1002", "420", "李某", day, 0, "1"),
                                 todoCase("td-4", "c-1101", "420", "周某", day, 0, "1") }),
            request));
    });
    router.on(calendar + QStringLiteral("judgmentEffective"), [](const DemoRequest &request) {
        return ok(pageOf(Json::array({ todoCase("td-2", "c-1102", "431", "吴某", dayOf(request), 0, "3") }), request));
    });
    // The update time-outs; the court-fee reminders read the same list.
    router.on(calendar + QStringLiteral("caseTimeout"), [](const DemoRequest &request) {
        const QString day = dayOf(request);
        // Hours before noon of the asked day: 72 is noon three days earlier, 200 is eight days and
        // eight hours back, at 04:00.
        return ok(pageOf(Json::array({ todoCase("td-3", "c-1003", "412", "王某", day, 30, "1"),
                                 todoCase("td-5", "c-1001", "412", "张某", day, 72, "2"),
                                 todoCase("td-6", "c-1002", "420", "李某", day, 200, "4") }),
            request));
    });
}

} // namespace standin
