#pragma once

#include "ui/widgets/modal_overlay.h"

#include <QGraphicsEffect>
#include <QPoint>

#include <functional>

class QAbstractAnimation;
class QLabel;
class QToolButton;

// A widget sliding in, as painted only: it stands in its place from the
// start while it is drawn shifted by a shrinking offset (and faded in), so
// what the keys reach in it is told, and clicked, where it stands, never
// where it passes mid-slide.
class SlideEffect final : public QGraphicsEffect
{
public:
    // Slides `widget` in from `offset` off its place over `ms` on a fast-out,
    // slow-in curve, fading in too where `fade`; the effect goes once it is
    // in. The animation, running, for the caller to follow its end.
    static QAbstractAnimation *slideIn(QWidget *widget, QPoint offset, int ms, bool fade);

protected:
    void draw(QPainter *painter) override;

private:
    using QGraphicsEffect::QGraphicsEffect;

    QPoint m_offset;
    qreal m_opacity = 1.0;
};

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
// the page's own, when it is a BackActionHandler). Where the person typed
// into a field of the page, every way out but its result asks first, with
// the question its opener hands it (the dialogs' alert). A page inside closes the
// panel with its result through closeWith(), or takes the back action
// through back(). The page's accessible description as it opens is the
// panel's: why the dialog came, spoken with it.
class RightWindow final : public ModalOverlay
{
    Q_OBJECT
public:
    // Without a question, the back action throws typed input away unasked.
    RightWindow(QWidget *page, QWidget *host, const QString &title, qreal widthFlex, DiscardQuestion askDiscard = {});

    QWidget *panel() const { return m_panel; }
    QWidget *page() const { return m_page; }
    QToolButton *closeButton() const { return m_close; }
    // Where the panel stands once it has slid in, in this overlay's coordinates.
    QRect panelArea() const { return panelRect(); }
    QRect contentArea() const override { return panelRect(); }
    // The open panel on top in a window: the one holding the focus, else the
    // last one shown (a panel of a tab not on show is hidden).
    static RightWindow *topmost(const QWidget *window);
    // Closes the panel that holds the widget with a value; false when there is none.
    static bool closeWith(const QWidget *inside, const QVariant &value);
    // The back action of the panel that holds the widget, as a barrier click
    // takes it; false when there is none.
    static bool back(const QWidget *inside);

protected:
    void dismiss() override;
    // The first control of the page, never the close button.
    QWidget *firstFocus() const override;
    void layoutContent() override;
    void showEvent(QShowEvent *event) override;

private:
    QRect panelRect() const;

    QWidget *m_panel;
    QPointer<QWidget> m_page;
    QToolButton *m_close;
    qreal m_widthFlex;
};
