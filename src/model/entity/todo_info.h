#pragma once

#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <utility>

// The kinds of reminder of the todo calendar (labels and colours are the
// calendar's).
enum class TodoType { update, pay, openCourt, judgment, repayment };

// One reminder counter of a day.
struct TodoInfo
{
    TodoType type = TodoType::update;
    qint64 count = 0;

    // The sentence that the calendar shows for the counter's kind.
    QString prompt() const;
};

// The reminders of a month, by day; days keep the reply's order and its key
// text ("yyyy-MM-dd" expected). The calendar adds to it after reading.
struct TodoInfoResponse
{
    QList<std::pair<QString, QList<TodoInfo>>> todoMap;

    // The day's list, created (empty) when the day is missing.
    QList<TodoInfo> &day(const QString &key);
    // The day's list, or null when the day is missing.
    const QList<TodoInfo> *find(const QString &key) const;

    static TodoInfoResponse fromJson(const Json &json);
};
