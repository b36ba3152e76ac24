#include "ui/pages/mine/login_device_page.h"

#include "ui/pages/mine/view_model/login_device_model.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/provider_widget.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QColor kDeviceGround = QColor::fromRgba(0xFFF5F5F5);
} // namespace

LoginDevicePage::LoginDevicePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginDevicePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kDeviceGround));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_provider = new ProviderWidget<LoginDeviceModel>(
        new LoginDeviceModel, [this](LoginDeviceModel *model, QWidget *) { return buildBody(model); },
        [](LoginDeviceModel *model) { startDetached(model->initData()); });
    ViewStateOptions states;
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
    QWidget *body = m_provider->body();
    return body ? body->findChildren<QWidget *>(QStringLiteral("deviceRow")) : QList<QWidget *>();
}

QCoro::Task<void> LoginDevicePage::removeDevice(QString deviceId)
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    static_cast<void>(co_await model()->removeDevice(std::move(deviceId)));
}

QWidget *LoginDevicePage::buildBody(LoginDeviceModel *model)
{
    // No list to show yet: the state view covers the page.
    if (model->isBusy() || model->isError())
        return new QWidget;
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    list->setAutoFillBackground(true);
    list->setPalette(QPalette(kDeviceGround));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    auto *header = new QLabel(QStringLiteral("最近登录记录"), list);
    header->setAlignment(Qt::AlignCenter);
    header->setContentsMargins(0, 10, 0, 10);
    AppStyle::setTextLook(header, AppStyle::secondaryText, 12);
    rows->addWidget(header);
    for (int i = 0; i < model->devices().size(); ++i)
        rows->addWidget(listItem(model, i));
    rows->addStretch(1);
    scroll->setWidget(list);
    return scroll;
}

QWidget *LoginDevicePage::listItem(LoginDeviceModel *model, int index)
{
    const RecentLoginDevice &device = model->devices().at(index);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("deviceRow"));
    row->setAutoFillBackground(true);
    row->setPalette(QPalette(Qt::white));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 16, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    const QString first
        = device.brand + QLatin1Char(' ') + (device.isCurrentDevice ? QStringLiteral("（本机）") : QString());
    const QString second = (device.isCurrentDevice ? QStringLiteral("当前在线") : device.loginTime)
        + QStringLiteral(" | ") + device.model;
    auto *name = new QLabel(first, row);
    name->setObjectName(QStringLiteral("deviceName"));
    AppStyle::setTextLook(name, Qt::black, 14);
    texts->addWidget(name);
    auto *detail = new QLabel(second, row);
    detail->setObjectName(QStringLiteral("deviceDetail"));
    AppStyle::setTextLook(detail, AppStyle::secondaryText, 12);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    row->setAccessibleName(first.trimmed() + QLatin1Char(' ') + second);
    if (index > 0) {
        auto *remove = new QPushButton(QStringLiteral("删除"), row);
        remove->setObjectName(QStringLiteral("remove"));
        remove->setAccessibleName(QStringLiteral("删除 ") + device.brand);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 12px; border: 1px solid %1;"
                                             " border-radius: 11px; padding: 2px 12px; background: white; }")
                                  .arg(AppStyle::secondaryText.name(QColor::HexArgb)));
        // It signs the device out at once, asking nothing.
        markDestructive(remove);
        const QString deviceId = device.deviceId;
        connect(remove, &QPushButton::clicked, this, [this, deviceId] { startDetached(removeDevice(deviceId)); });
        layout->addWidget(remove);
    }
    return row;
}

#include "moc_login_device_page.cpp"
