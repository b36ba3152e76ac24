/*
 * Lists the devices that recently logged in and lets the user remove any but the first. The model
 * loads the devices, a state view around the provider covers loading and failure, and
 * showDevices() matches the rows to the model's list. Rows stand for positions, not for devices:
 * after a change the existing rows are given new texts, and a press on a row's button looks up
 * which device is at that position then. m_rows, m_rowsLayout and m_list belong to the body that
 * buildBody() made last.
 */
#include "ui/pages/mine/login_device_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/pages/mine/view_model/login_device_model.h"
#include "ui/router/organisation_scope.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/rows_in_place.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

const QColor kDeviceGround = QColor::fromRgba(0xFFF5F5F5);

// One device's row: brand over time and model, and "删除" after the first
// row. A row shows the device at its place in the list and takes the next
// one when the list changes.
class DeviceRow final : public ListRow
{
public:
    // remove() removes the device on show; the first row has no "删除".
    DeviceRow(const std::function<void()> &remove, QWidget *parent)
        : ListRow(parent)
    {
        setObjectName(QStringLiteral("deviceRow"));
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 10, 16, 10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        m_name = new QLabel(this);
        m_name->setObjectName(QStringLiteral("deviceName"));
        AppStyle::setTextLook(m_name, Qt::black, 14);
        texts->addWidget(m_name);
        m_detail = new QLabel(this);
        m_detail->setObjectName(QStringLiteral("deviceDetail"));
        AppStyle::setTextLook(m_detail, AppStyle::secondaryText, 12);
        texts->addWidget(m_detail);
        layout->addLayout(texts, 1);
        // Without a callback the row ends here and m_remove stays null, which showDevice() has to
        // allow for.
        if (!remove)
            return;
        m_remove = new QPushButton(QStringLiteral("删除"), this);
        m_remove->setObjectName(QStringLiteral("remove"));
        m_remove->setCursor(Qt::PointingHandCursor);
        m_remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 12px; border: 1px solid %1;"
                                               " border-radius: 11px; padding: 2px 12px; background: white; }")
                                    .arg(AppStyle::secondaryText.name(QColor::HexArgb)));
        // It signs the device out at once, asking nothing.
        markDestructive(m_remove);
        connect(m_remove, &QPushButton::clicked, this, remove);
        layout->addWidget(m_remove);
    }

    static QString firstLine(const RecentLoginDevice &device)
    {
        // For a device other than this one the line ends in a blank, which cannot be seen in the
        // label but has to be trimmed in item().
        return device.brand + QLatin1Char(' ') + (device.isCurrentDevice ? QStringLiteral("（本机）") : QString());
    }
    static QString secondLine(const RecentLoginDevice &device)
    {
        // The current device shows "当前在线" in place of its login time; another one reads as its
        // time, " | " and its model.
        return (device.isCurrentDevice ? QStringLiteral("当前在线") : device.loginTime) + QStringLiteral(" | ")
            + device.model;
    }
    // What the row is named by: both its lines.
    static RowItem item(const RecentLoginDevice &device)
    {
        return { device.deviceId, firstLine(device).trimmed() + QLatin1Char(' ') + secondLine(device) };
    }

    void showDevice(const RecentLoginDevice &device)
    {
        m_name->setText(firstLine(device));
        m_detail->setText(secondLine(device));
        // The buttons all show the same word, so the accessible name adds the brand. It is set
        // again here because the row may now show another device.
        if (m_remove)
            m_remove->setAccessibleName(QStringLiteral("删除 ") + device.brand);
    }

private:
    QLabel *m_name;
    QLabel *m_detail;
    QPushButton *m_remove = nullptr;
};

} // namespace

LoginDevicePage::LoginDevicePage(QWidget *parent)
    : QWidget(parent)
{
    OrganisationScope::markPersonal(this);
    setObjectName(QStringLiteral("LoginDevicePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kDeviceGround));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_provider = new ProviderWidget<LoginDeviceModel>(
        new LoginDeviceModel, [this](LoginDeviceModel *model, QWidget *) { return buildBody(model); },
        [](LoginDeviceModel *model) { startDetached(model->initData()); });
    // The list stays as devices go (covered by the state view while it
    // loads), and a "删除" with the keys keeps them.
    m_provider->setUpdater([this](LoginDeviceModel *model, QWidget *body) {
        // Before the first successful load the body is an empty widget, not m_list, and there are
        // no rows to update.
        if (body != m_list)
            return false;
        // While the model is busy or has failed, the rows are left as they were. The result is
        // still true, so the list counts as up to date and is kept.
        if (!model->isBusy() && !model->isError())
            showDevices(model);
        return true;
    });
    ViewStateOptions states;
    // Holds the model through a QPointer, so that a retry arriving after the model has gone does
    // nothing.
    states.retry = [target = QPointer<LoginDeviceModel>(m_provider->model())] {
        if (target)
            startDetached(target->initData());
    };
    // No device is still the list with its header.
    states.hasContent = [] { return true; };
    column->addWidget(new ViewStateView(m_provider->model(), m_provider, std::move(states)));
}

LoginDeviceModel *LoginDevicePage::model() const
{
    return m_provider->model();
}

QList<QWidget *> LoginDevicePage::rows() const
{
    return { m_rows.cbegin(), m_rows.cend() };
}

// Takes the id by value: the coroutine outlives the call that started it, and the string it was
// read from belongs to a list that the removal changes.
QCoro::Task<void> LoginDevicePage::removeDevice(QString deviceId)
{
    // Stays in the coroutine's frame until the removal has finished. If begin() gives nothing, no
    // request is sent.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    static_cast<void>(co_await model()->removeDevice(std::move(deviceId)));
}

QWidget *LoginDevicePage::buildBody(LoginDeviceModel *model)
{
    // The former rows go with the former body; an empty list makes showDevices() create rows for
    // the new layout.
    m_rows.clear();
    // No list to show yet: the state view covers the page.
    if (model->isBusy() || model->isError())
        return new QWidget;
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    list->setAutoFillBackground(true);
    list->setPalette(QPalette(kDeviceGround));
    m_rowsLayout = new QVBoxLayout(list);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(1);
    auto *header = new QLabel(QStringLiteral("最近登录记录"), list);
    header->setAlignment(Qt::AlignCenter);
    header->setContentsMargins(0, 10, 0, 10);
    AppStyle::setTextLook(header, AppStyle::secondaryText, 12);
    m_rowsLayout->addWidget(header);
    // The header is at index 0 and the stretch stays last, with the device rows inserted between
    // them.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(list);
    // Has to be set for the updater to recognise this body and change its rows in place.
    m_list = scroll;
    showDevices(model);
    return scroll;
}

void LoginDevicePage::showDevices(LoginDeviceModel *model)
{
    const QList<RecentLoginDevice> &devices = model->devices();
    // A device that goes gives its row to the next; rows come and go at the end.
    LivePage<LoginDevicePage> self(this);
    QList<RowItem> items;
    for (const RecentLoginDevice &device : devices)
        items.append(DeviceRow::item(device));
    keepRowsInPlace(
        m_rows, items,
        [&](qsizetype at) {
            std::function<void()> remove;
            if (at > 0) {
                // Captures the position and not the id, since the row can pass to another device.
                // With A, B, C listed, removing B moves C to the row at 1, and that row's button
                // then removes C. The bounds check covers a press after the list has become
                // shorter.
                remove = [self, at] {
                    if (self && at < self->model()->devices().size())
                        startDetached(self->removeDevice(self->model()->devices().at(at).deviceId));
                };
            }
            auto *row = new DeviceRow(remove, m_rowsLayout->parentWidget());
            // After the header.
            m_rowsLayout->insertWidget(int(at) + 1, row);
            KeyboardFocus::placeStopsWhereTheyStand(row);
            return row;
        },
        [&devices](ListRow *row, qsizetype at) { static_cast<DeviceRow *>(row)->showDevice(devices.at(at)); });
}

#include "moc_login_device_page.cpp"
