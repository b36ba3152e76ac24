/*
 * Opens, swaps and closes side panels for pages, hosting each on the navigator around the calling
 * widget or, without one, on its top-level window. Opening yields a task that carries the panel's
 * result; the variants that show or replace start that task detached and drop the result.
 */
#include "ui/pages/mine/widget/mine_panels.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/auth_qualification_id_card_page.h"
#include "ui/pages/mine/auth_qualification_page.h"
#include "ui/pages/mine/view_data/certification_status.h"
#include "ui/router/navigator.h"
#include "ui/widgets/right_window.h"
#include "util/start_detached.h"

#include <QPointer>

namespace MinePanels {

QWidget *host(QWidget *context)
{
    QWidget *navigator = Navigator::of(context);
    return navigator ? navigator : context->window();
}

QCoro::Task<QVariant> open(QWidget *context, QWidget *page, const QString &title, qreal widthFlex)
{
    return DialogHelper::showRightWindow(page, host(context), title, widthFlex);
}

void show(QWidget *context, QWidget *page, const QString &title, qreal widthFlex)
{
    startDetached(open(context, page, title, widthFlex));
}

void replace(QWidget *page, QWidget *next, const QString &title)
{
    // The host is found before the close, while the page is still in its place in the widget tree.
    QWidget *navigator = host(page);
    RightWindow::closeWith(page, QVariant());
    startDetached(DialogHelper::showRightWindow(next, navigator, title, DialogHelper::defaultWidthFlex));
}

void close(QWidget *page, const QVariant &value)
{
    // A page not closed as a panel is popped from its navigator with the same value; without a
    // navigator nothing happens.
    if (RightWindow::closeWith(page, value))
        return;
    if (Navigator *navigator = Navigator::of(page))
        navigator->pop(value);
}

QWidget *firstQualificationStep(const QString &isRealNameAuthentication)
{
    // Either page is created without a parent, so the caller has to place it.
    if (convertRealNameStatus(isRealNameAuthentication) == RealNameStatus::checked)
        return new AuthQualificationPage();
    return new AuthQualificationIdCardPage();
}

} // namespace MinePanels
