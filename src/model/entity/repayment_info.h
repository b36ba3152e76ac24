#pragma once

#include "util/json_transform_util.h"

#include <QString>

#include <optional>
#include <variant>

// A JSON number kept as it was sent: 12 and 12.0 differ on the wire.
struct JsonNumber
{
    std::variant<qint64, double> value = 0.0;

    double toDouble() const;
    bool isWhole() const { return std::holds_alternative<qint64>(value); }
    Json toJson() const;
};

// The repayment agreement of a case; the one repayment record that is sent.
struct RepaymentInfo
{
    QString settleCertificateUrl;
    JsonNumber repaymentAmount; // repaid so far
    QString repaymentStatus = QStringLiteral("0");
    JsonNumber disposalAmount; // amount in dispute
    QString debtorName;
    qint64 instalmentCount = 0;
    qint64 instalmentDate = 0; // day of the month
    JsonNumber agreedRepaymentAmount { qint64(0) };
    std::optional<QString> agreedRepaymentDate; // "yyyy-MM-dd"
    bool repaymentMode = false; // true: instalments ("2"), false: one-off ("1")
    QString creditorName;

    static RepaymentInfo fromJson(const Json &json);
    // The request form: seven keys, in the service's order.
    Json toJson() const;
};
