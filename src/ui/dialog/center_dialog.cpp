#include "ui/dialog/center_dialog.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/rounded_card.h"

#include <QVBoxLayout>

// A dialog covers the window, as a dialog does, not only the page that opened
// it: a page in a narrow right-hand panel would cut a 400-wide dialog off.
CenterDialog::CenterDialog(QWidget *child, QWidget *host, const QString &name, Confirm confirm, int height, int width)
    : ModalOverlay(host->window())
    , m_child(child)
    , m_card(new RoundedCard(Qt::white, 5, this))
    , m_size(width, height)
{
    setTitle(name);
    // Typed text is asked about before "取消", Escape or the barrier drop it.
    setDiscardQuestion(&DialogHelper::askDiscard);
    m_buttons = new AppBottomButtons(
        QStringLiteral("取消"), QStringLiteral("确认"), [this] { leave(); },
        [this, confirm = std::move(confirm)] {
            // The confirm callback decides whether to close; once closed, nothing more.
            if (confirm && !isFinished())
                confirm(this);
        });
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (child)
        column->addWidget(child, 1);
    column->addWidget(m_buttons);
    // Enter in the dialog's field confirms, as "确认" does.
    KeyboardFocus::submitOnEnter(m_card, m_buttons->rightButton());
}

QWidget *CenterDialog::firstFocus() const
{
    return firstStopIn(m_child);
}

void CenterDialog::layoutContent()
{
    m_card->setGeometry(QRect(QPoint((width() - m_size.width()) / 2, (height() - m_size.height()) / 2), m_size));
}

QCoro::Task<QVariant> showCenterDialog(
    QWidget *child, QWidget *host, const QString &name, CenterDialog::Confirm confirm, int height, int width)
{
    auto *dialog = new CenterDialog(child, host, name, std::move(confirm), height, width);
    dialog->open();
    return ModalOverlay::wait(dialog);
}

#include "moc_center_dialog.cpp"
