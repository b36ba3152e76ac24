#pragma once

#include "ui/widgets/modal_overlay.h"

class QLabel;
class QToolButton;
class QPropertyAnimation;

// A page in a white panel against the right edge of a host area, full
// height, as wide as the host divided by the width factor; the rest of the
// host is a dimmed barrier whose click closes the panel with no result. A page
// inside closes the panel with its result through closeWith().
class RightWindow final : public ModalOverlay
{
    Q_OBJECT
public:
    RightWindow(QWidget *page, QWidget *host, const QString &title, qreal widthFlex);

    QWidget *panel() const { return m_panel; }
    QToolButton *closeButton() const { return m_close; }
    // Closes the panel that holds the widget with a value; false when there is none.
    static bool closeWith(const QWidget *inside, const QVariant &value);

protected:
    void layoutContent() override;
    void showEvent(QShowEvent *event) override;

private:
    QRect panelRect() const;

    QWidget *m_panel;
    QToolButton *m_close;
    qreal m_widthFlex;
    QPropertyAnimation *m_slide = nullptr;
};
