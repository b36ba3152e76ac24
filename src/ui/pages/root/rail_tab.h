#pragma once

#include <QAbstractButton>

class QSvgRenderer;

// One entry of the navigation rail: an icon above its label, a light grey box
// when selected, and an optional red dot (unread notices). Screen readers see
// it as a page tab named by its label.
class RailTab final : public QAbstractButton
{
    Q_OBJECT
public:
    RailTab(const QString &label, const QString &iconPath, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool hasDot() const { return m_dot; }
    void setDot(bool dot);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // A double click selects once: the second press is not a second click.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The arrow keys move the focus along the rail, as in a tab bar.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSvgRenderer *m_icon;
    bool m_selected = false;
    bool m_dot = false;
};
