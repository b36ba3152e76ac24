#pragma once

#include "model/entity/company_review_status.h"

#include <QString>

#include <optional>

class QWidget;

// The cards of an application result: its state with the time that goes
// with it (the waiting time, counted on every 10 s, while under review), and
// the reviewer's reason of a rejection.
namespace ReviewCards {

struct Times
{
    std::optional<QString> created; // the waiting time counts from here
    std::optional<QString> reviewed;
    std::optional<QString> cancelled;
};

QString statusTitle(CompanyReviewStatus status);
QWidget *buildStatusCard(CompanyReviewStatus status, const Times &times, QWidget *parent = nullptr);
QWidget *buildReasonCard(const std::optional<QString> &reason, QWidget *parent = nullptr);

} // namespace ReviewCards
