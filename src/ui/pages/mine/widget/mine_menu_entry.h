#pragma once

#include "ui/access/press_action.h"

#include <QPixmap>

// One entry of the "我的" menu: an icon and a title on a 56 px row, the
// selected entry on the list cells' selected ground with its title in the
// accent colour. Each entry is a Tab stop; ↑ and ↓ move the focus along the
// entries of its menu, Enter or Space presses it as a click does. A reader
// meets it as a page tab, selected while its page shows, whose one action
// is that click.
class MineMenuEntry final : public ChoiceButton
{
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    MineMenuEntry(const QString &iconPath, const QString &title, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap m_icon;
};
