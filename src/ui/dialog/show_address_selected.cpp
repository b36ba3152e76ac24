/*
 * Shows the linked address wheels in a centre dialog and returns the chosen areas after it closes:
 * the confirm handler writes them into a shared answer, which the coroutine reads once its wait
 * ends.
 */
#include "ui/dialog/show_address_selected.h"

#include "ui/dialog/center_dialog.h"
#include "ui/widgets/address_list_widget.h"

#include <QVBoxLayout>

QCoro::Task<std::optional<QList<AddressInfo>>> showAddressSelected(
    QWidget *host, const QString &name, QList<AddressInfo> provinces)
{
    auto controller = std::make_shared<AddressSelectorController>();
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("addressWheels"));
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(Qt::white));
    panel->setFixedHeight(280);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(new AddressListWidget(std::move(provinces), controller), 1);

    auto answer = std::make_shared<std::optional<QList<AddressInfo>>>();
    CenterDialog::Confirm confirm = [controller, answer](CenterDialog *dialog) {
        const QList<AddressInfo> chosen = controller->selectedAddress();
        // With fewer than two areas chosen the dialog still closes, but the answer stays empty and
        // the caller gets none.
        if (chosen.size() >= 2)
            *answer = chosen;
        dialog->finish(true);
    };
    const QVariant closed = co_await showCenterDialog(panel, host, name, std::move(confirm));
    Q_UNUSED(closed)
    co_return *answer;
}
