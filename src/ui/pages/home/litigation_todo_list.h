#pragma once

#include "model/entity/todo_info.h"

#include <QDate>

class QWidget;

// The todo calendar's right pane for the litigation reminders (update
// time-outs, court fees, hearings, judgments) of one day. Stands in until the
// litigation todo lists exist; the calendar asks this one function for them.
QWidget *createLitigationTodoList(TodoType type, QDate day);
