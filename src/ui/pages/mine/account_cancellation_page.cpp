/*
 * Builds a fixed page once, in the constructor: an app bar above a scroll area that holds a
 * heading, a note, three condition items and a button. It has no model and loads nothing; the
 * conditions are constant texts, not results of a check on the account.
 */
#include "ui/pages/mine/account_cancellation_page.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

AccountCancellationPage::AccountCancellationPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountCancellationPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("账户安全"), Qt::white, this));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, which the wrapping note needs to break
    // its lines there.
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    list->setAutoFillBackground(true);
    list->setPalette(QPalette(Qt::white));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(20, 20, 20, 20);
    rows->setSpacing(14);
    auto *heading = new QLabel(QStringLiteral("申请注销账户"), list);
    AppStyle::setTextLook(heading, Qt::black, 22, true);
    rows->addWidget(heading);
    auto *note = new QLabel(QStringLiteral("提交的注销账号生效前，系统将进行一下验证以保证你的账号、财产安全"), list);
    note->setWordWrap(true);
    AppStyle::setTextLook(note, AppStyle::secondaryText, 13);
    rows->addWidget(note);
    rows->addWidget(buildAlertItem(QStringLiteral("该账户无关联正在处置中的案件"), QStringLiteral("无处置中案件")));
    rows->addWidget(buildAlertItem(QStringLiteral("该账户无创建/加入任何机构"), QStringLiteral("无关联机构")));
    rows->addWidget(buildAlertItem(QStringLiteral("该账户无待支付/提现金额"), QStringLiteral("无待结算的费用")));
    MyButton::Options button;
    button.key = QStringLiteral("apply");
    button.text = QStringLiteral("注销申请");
    button.fontSize = 15;
    // Enabled, and it does nothing: there is no service operation for it.
    button.onTap = [] {};
    m_apply = new MyButton(button, list);
    rows->addWidget(m_apply);
    // Takes up the spare height on a tall window, so the rows stay together at the top.
    rows->addStretch(1);
    // The scroll area takes ownership of the content widget.
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

// The detail comes first in the arguments although the title is shown above it. The item is made
// without a parent and gets one when the caller adds it to a layout.
QWidget *AccountCancellationPage::buildAlertItem(const QString &detail, const QString &title)
{
    auto *item = new QWidget;
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *head = new QLabel(QStringLiteral("●  ") + title, item);
    AppStyle::setTextLook(head, Qt::black, 15);
    column->addWidget(head);
    // The leading blanks indent the detail under the title, whose own text follows the bullet.
    auto *text = new QLabel(QStringLiteral("    ") + detail, item);
    AppStyle::setTextLook(text, AppStyle::secondaryText, 13);
    column->addWidget(text);
    return item;
}

#include "moc_account_cancellation_page.cpp"
