#pragma once

#include "model/entity/bank_card_info.h"

#include <QString>

class QWidget;

// How a bank card shows: masked in the list, by its last four in a choice,
// in full in blocks of four on its detail. Numbers are never logged.
namespace BankCardViews {

// "**** **** **** " and the last four; a shorter number shows whole.
QString maskedNo(const QString &bankCardNo);
// The bank name with the last four in full-width brackets.
QString choiceTitle(const BankCardInfo &card);
// The account kind's label, " ｜ " and the holder's name.
QString subtitle(const BankCardInfo &card);
// The kind's icon before the bank name (or the given title) over the subtitle.
QWidget *head(const BankCardInfo &card, const QString &title = {});
QWidget *icon(const QString &type, int size = 36);

} // namespace BankCardViews
