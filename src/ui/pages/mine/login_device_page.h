#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class ListRow;
class LoginDeviceModel;
class QVBoxLayout;
template<typename M> class ProviderWidget;

// The account's recent sign-ins with this device on top; "删除" removes any
// other without asking.
class LoginDevicePage final : public QWidget
{
    Q_OBJECT
public:
    explicit LoginDevicePage(QWidget *parent = nullptr);

    LoginDeviceModel *model() const;
    // The rows on show, in order.
    QList<QWidget *> rows() const;

    // Does nothing while a removal runs.
    [[nodiscard]] QCoro::Task<void> removeDevice(QString deviceId);

private:
    QWidget *buildBody(LoginDeviceModel *model);
    // Row i shows device i.
    void showDevices(LoginDeviceModel *model);

    ProviderWidget<LoginDeviceModel> *m_provider;
    QPointer<QWidget> m_list;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<ListRow *> m_rows;
};
