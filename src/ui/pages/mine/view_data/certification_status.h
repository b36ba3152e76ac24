#pragma once

#include <QString>

// The review state of the qualification record.
enum class CertificationStatus { pending, succeed, fail, unKnown };

// "1" pending, "2" succeed, "3" fail, anything else unKnown.
CertificationStatus convertCertificationStatus(const QString &code);
QString convertCertificationStatusIcon(CertificationStatus status);
QString convertCertificationStatusLabel(CertificationStatus status);

// Whether the user's identity has been checked ("1"); only `checked` changes
// what the qualification pages do.
enum class RealNameStatus { checked, refused, unchecked };
RealNameStatus convertRealNameStatus(const QString &code);

// A user's order-receiving choice: "1" receive, anything else unReceive.
enum class ReceiveOrderStatus { receive, unReceive };
ReceiveOrderStatus convertReceiveOrderStatus(const QString &code);
QString receiveOrderStatusValue(ReceiveOrderStatus status);
// "接单中" or "停止接单".
QString receiveOrderStatusLabel(const QString &code);
