#pragma once

#include "model/entity/todo_info.h"

#include <QColor>
#include <QString>

#include <optional>

// The label and the colour of a kind of reminder; empty text and an invalid
// colour for none.
QString getTodoTypeDesc(std::optional<TodoType> type);
QColor getTodoTypeColor(std::optional<TodoType> type);
