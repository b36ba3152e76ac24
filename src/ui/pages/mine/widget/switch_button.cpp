#include "ui/pages/mine/widget/switch_button.h"

#include "ui/access/press_action.h"
#include "ui/widgets/app_style.h"

#include <QPainter>

SwitchButton::SwitchButton(const QString &accessibleName, QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    // A reader meets it as a check box, whose state Orca speaks as the keys
    // come and as it turns; a button's check it never speaks.
    PressAction::markCheck(this);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleName);
    setText(accessibleName);
}

QSize SwitchButton::sizeHint() const
{
    return QSize(46, 26);
}

void SwitchButton::nextCheckState()
{
    // The state follows the outcome, not the click.
    Q_EMIT flipRequested(!isChecked());
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? AppStyle::primary : QColor::fromRgba(0xFFE5E5EA));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

#include "moc_switch_button.cpp"
