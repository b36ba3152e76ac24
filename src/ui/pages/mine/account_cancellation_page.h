#pragma once

#include <QWidget>

class MyButton;

// What closing an account takes; "注销申请" does nothing, since the service
// offers no way to close one.
class AccountCancellationPage final : public QWidget
{
    Q_OBJECT
public:
    explicit AccountCancellationPage(QWidget *parent = nullptr);

    MyButton *applyButton() const { return m_apply; }

private:
    QWidget *buildAlertItem(const QString &detail, const QString &title);

    MyButton *m_apply = nullptr;
};
