/*
 * Turns a month's reminder reply into a list of counters for each day, and supplies the sentence
 * for each kind of counter. Days are pairs in a list searched from the front, which keeps their
 * order. After reading, find() looks a day up without changing anything, while day() adds a
 * missing one.
 */
#include "model/entity/todo_info.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

QString TodoInfo::prompt() const
{
    switch (type) {
    case TodoType::update:
        return QStringLiteral("您有超过约定更新时间的案件，请及时更新");
    case TodoType::pay:
        return QStringLiteral("您有已需缴纳立案费或公告费的案件，请及时确认");
    case TodoType::openCourt:
        return QStringLiteral("您有需要开庭的案子，请合理安排时间");
    case TodoType::judgment:
        return QStringLiteral("您有已判决的案件已到了生效时间，请及时确认");
    case TodoType::repayment:
        return QStringLiteral("您有案件的债务人已到约定还款日，请及时确认");
    }
    // Reached only with a value outside the enumerators; leaving out a default case lets the
    // compiler warn when a new kind has no sentence.
    return {};
}

QList<TodoInfo> &TodoInfoResponse::day(const QString &key)
{
    for (auto &entry : todoMap) {
        if (entry.first == key)
            return entry.second;
    }
    todoMap.append({ key, {} });
    return todoMap.last().second;
}

const QList<TodoInfo> *TodoInfoResponse::find(const QString &key) const
{
    for (const auto &entry : todoMap) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

TodoInfoResponse TodoInfoResponse::fromJson(const Json &json)
{
    requireObject(json, "TodoInfoResponse");
    TodoInfoResponse response;
    for (const auto &[key, value] : json.get_ref<const Json::object_t &>()) {
        QList<TodoInfo> list;
        const Json &reminders = value; // clang cannot capture a structured binding
        if (reminders.is_object()) {
            // The count is the length of the list under that name: three entries under
            // "trailSessionRemind" give { openCourt, 3 }, and an empty list adds no counter.
            const auto add = [&list, &reminders](const char *name, TodoType type) {
                const auto size = qint64(JsonTransformUtil::transformList(member(reminders, name)).size());
                if (size > 0)
                    list.append({ type, size });
            };
            add("trailSessionRemind", TodoType::openCourt);
            add("caseTimeoutNumber", TodoType::update);
            add("judgmentEffectiveRemind", TodoType::judgment);
            add("repaymentDateRemind", TodoType::repayment);
        }
        // A day without reminders, or whose value is no object, still gets an entry, so find()
        // returns an empty list for it and not null.
        response.todoMap.append({ QString::fromStdString(key), list });
    }
    return response;
}
