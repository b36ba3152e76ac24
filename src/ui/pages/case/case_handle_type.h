#pragma once

#include <QMetaType>
#include <QString>

// The kind of case work chosen on the case tab. A law firm works litigation,
// execution and repayment, a mediation organisation mediate and repayment.
// Execution goes out as disposalMode "1", litigation as "0".
enum class CaseHandleType { litigation, execution, mediate, repayment };

// "诉讼", "执行", "调解", "还款".
QString caseHandleTypeLabel(CaseHandleType type);

Q_DECLARE_METATYPE(CaseHandleType)
