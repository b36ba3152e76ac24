#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

class QWidget;

// Right-hand panels of the account pages: over the context's nearest
// navigator, so a panel opened from a panel stacks on the same one.
namespace MinePanels {

inline constexpr qreal kWideFlex = 2.2;
inline constexpr QStringView kQualificationTitle = u"资质认证";

// Where a sheet or panel of a page goes: its nearest navigator, else its window.
QWidget *host(QWidget *context);

[[nodiscard]] QCoro::Task<QVariant> open(QWidget *context, QWidget *page, const QString &title, qreal widthFlex);
// Opened without waiting for its result.
void show(QWidget *context, QWidget *page, const QString &title, qreal widthFlex);
// Closes the panel that holds the page, then opens the next page as a new
// panel on the same navigator (the qualification chain).
void replace(QWidget *page, QWidget *next, const QString &title);
// Closes the panel that holds the page with a value, or pops the page's
// route when it was opened by name.
void close(QWidget *page, const QVariant &value);

// The first qualification step for a user: the certificate step when the
// identity has been checked ("1"), else the identity card step.
QWidget *firstQualificationStep(const QString &isRealNameAuthentication);

} // namespace MinePanels
