#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a knob, the accent colour when on.
// A click asks to flip it (flipRequested) without flipping it: the owner
// moves it with setChecked once the change is done.
class SwitchButton final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SwitchButton(const QString &accessibleName, QWidget *parent = nullptr);

    QSize sizeHint() const override;

Q_SIGNALS:
    void flipRequested(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;
};
