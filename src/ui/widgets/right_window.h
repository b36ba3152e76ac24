#pragma once

#include "ui/widgets/modal_overlay.h"

class QLabel;
class QToolButton;
class QPropertyAnimation;

// A page shown in a panel that answers the back action (a barrier click,
// the back key) with a result of its own; the close icon still gives none.
class BackActionHandler
{
public:
    virtual ~BackActionHandler() = default;
    virtual QVariant backResult() const = 0;
};

// A page in a white panel against the right edge of a host area, full
// height, as wide as the host divided by the width factor; the rest of the
// host is a dimmed barrier whose click closes the panel with no result (or
// the page's own, when it is a BackActionHandler). A page inside closes the
// panel with its result through closeWith().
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
    void dismiss() override;
    void layoutContent() override;
    void showEvent(QShowEvent *event) override;

private:
    QRect panelRect() const;

    QWidget *m_panel;
    QPointer<QWidget> m_page;
    QToolButton *m_close;
    qreal m_widthFlex;
    QPropertyAnimation *m_slide = nullptr;
};
