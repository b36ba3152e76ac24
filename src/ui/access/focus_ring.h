#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace keyboard_focus {

// The property that marks a control ringed as a text input (ringOutside).
inline constexpr char ringOutsideKey[] = "keyboardFocusRingOutside";

bool isTextInput(const QWidget *widget);

// Drawn just inside the edges of the focused widget, as a child of it: it
// moves, scrolls and goes with the widget, and never takes the mouse. A
// ring never covers the text of what it marks: where that text (or a
// part's, a badge's count) comes nearer the widget's edge than the ring's
// width, as an input's, a label's or a borderless chip's does, the ring
// stands just outside the widget, in the nearest parent with room for it
// (never out of a scrolled view).
class FocusRing final : public QWidget
{
public:
    static constexpr int kOutset = 4;

    FocusRing();

    QWidget *target() const { return m_target; }

    void follow(QWidget *target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Two bands, a deep accent outside and white inside: one of them stands
    // out on any background, a white page or a filled accent button alike.
    void paintEvent(QPaintEvent *) override;

public:
    // The app's blue, darkened to stand out on white and on the blue alike.
    static QColor outerColor() { return QColor(0x62, 0xB9, 0xF6).darker(170); }

private:
    // Whether the ring stands outside `target`: its text starts at its
    // edge (an input, a label, a painted field), or comes into the band the
    // ring takes inside it. A scrolled view's rows pass under its edges and
    // wear rings of their own: its ring stays inside.
    static bool standsOutside(QWidget *target);
    // The widget's rect with the ring's room around it, in `host`. Where a
    // label stands nearer on a side (a field's title just above it), the
    // ring takes only the room up to the label, so none of its text is
    // drawn over.
    QRect around(const QWidget *host) const;
    void place();

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
    QMetaObject::Connection m_gone;
    bool m_outside = false;
};

} // namespace keyboard_focus
