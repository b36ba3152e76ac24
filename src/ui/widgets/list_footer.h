#pragma once

#include <QAbstractButton>
#include <QPointer>

class QAbstractScrollArea;

// The load-more footer under the last row of a scroll area (any item view,
// or an area whose content ends at its scroll range): a band kHeight high
// that scrolls with the rows, the scroll range extended to hold it. It lies
// over the area (a child of the area's parent, not of its viewport), so a
// reader meets it beside the list as a button; a click, Enter or Space on it
// (Tab reaches it only while `pressable`; a click leaves the focus where it
// was) or a reader's press asks for the page again.
class ListFooter final : public QAbstractButton
{
    Q_OBJECT
public:
    ListFooter(int height, QWidget *parent);
    ~ListFooter() override;

    void attach(QAbstractScrollArea *area);
    void setText(const QString &text);
    // A press asks again (a failed page); else the footer only tells.
    void setPressable(bool pressable);
    // Shown: the band lies under the rows and the range takes it.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // The rows' height, without the footer.
    int contentHeight() const;
    // The band in the area's viewport (it may lie out of view); empty when hidden.
    QRect band() const;
    // Follows the rows (their layout, a scroll, a resize).
    void place();
    // Tells a reader the text as a message, for when the keys are not on the
    // footer: a reader speaks a message as it shows, so the text shows anew
    // as one, where the footer lies in view (or at the foot of the rows,
    // where it comes into view). It goes when the text changes.
    void tell();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void extendRange();
    // The range and the band, once the rows' layout follows what changed.
    void followLater();
    int contentBottom() const;

    QPointer<QAbstractScrollArea> m_area;
    // The text as a message: paints nothing, takes no mouse and no keys.
    QWidget *m_message;
    // Watched for its size; events come also while the area is destroyed.
    QPointer<QWidget> m_viewport;
    int m_height;
    bool m_shown = false;
    bool m_extending = false;
    bool m_followQueued = false;
    // The range's end as the area set it, without the footer.
    int m_areaMax = 0;
};
