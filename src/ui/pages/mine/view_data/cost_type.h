#pragma once

#include <QString>

// The label after "费用类型：" of a bill line, from its cost type and, for
// court fees ("1"), its sub-type; an unknown court-fee sub-type reads "".
QString convertBillSubTypeLabel(const QString &billType, const QString &subBillType);
