#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;
class ButtonProgressIndicator;

// Sizes a label of a message: one line when its text fits in maxWidth,
// else wrapped at that width (a wrapping label would otherwise guess a
// narrower width and break even a short text).
void fitMessageLabel(QLabel *label, int maxWidth);

// The app-wide loading overlay: a spinner, or an info, success or error
// message, each in a dark box. The spinner covers the dialog, panel page or
// page that holds the focus (else the window), centred there, and takes every
// click there; a click closes it and reaches nothing beneath. A message
// belongs to the layer on top when it shows (a dialog over a panel: the
// dialog; no layer: the window): it is centred on that layer's content and
// goes when that layer closes. It keeps a short text on one line, and takes
// neither clicks nor the focus: what is clicked or typed meanwhile reaches
// the page. A message ends the spinner it follows; otherwise it closes by
// itself after its display time (neither the end of the busy display nor a
// spinner after it ends it early), unless the task whose spinner it took
// ends it with dismissWithMessage. To assistive technology a message is an
// alert with its text, announced as it shows; once its time ends it hides,
// and its node keeps its text until the next message, for a reader that
// comes to it late.
class LoadingOverlay : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        int displayTimeMs = 2000;
        int spinnerSize = 45;
        qreal radius = 10;
        QColor background = QColor::fromRgba(0x8A000000); // black at 54 %
        QColor indicatorColor = Qt::white;
        QColor textColor = Qt::white;
        QColor mask = Qt::transparent;
        bool dismissOnTap = true;
    };
    enum class Kind { spinner, info, success, error };

    // Set once at start; takes effect at the next show.
    static void configure(const Style &style);
    static const Style &style();
    // The window the overlay covers; without one, the active window.
    static void setHost(QWidget *host);

    // One task's hold on the spinner, from show() to dismiss(hold): the
    // spinner shows while any task holds it, so the end of one task leaves
    // the spinner of another up.
    using Hold = quint64;
    static Hold show(const QString &status = {});
    static void showInfo(const QString &text);
    // A display time above 0 replaces the style's for this message.
    static void showSuccess(const QString &text, int displayTimeMs = 0);
    static void showError(const QString &text);
    // Ends one task's busy display: the spinner closes once no task holds
    // it. A message stays for its display time, so the text a check or a
    // failure showed is read in full.
    static void dismiss(Hold hold);
    // Ends one task's busy display together with the message that took the
    // place of its spinner (the success it has just shown, where its page
    // goes at once); another task's spinner or message stays.
    static void dismissWithMessage(Hold hold);
    // Closes the spinner, whoever holds it.
    static void dismiss();
    // Closes the spinner and the message at once (the window is going).
    static void clear();

    // The overlay shown last that still shows, else nullptr.
    static LoadingOverlay *current();
    Kind kind() const { return m_kind; }
    // How long the message on show stays, in ms; 0 for the spinner.
    int displayTimeMs() const;
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LoadingOverlay(QWidget *host, Kind kind);
    // The overlay shown; nullptr without a window.
    static LoadingOverlay *present(Kind kind, const QString &text, int displayTimeMs = 0);
    void setContent(Kind kind, const QString &text, int displayTimeMs);
    // Where the box is centred: the host's area for the spinner; for a
    // message, the content of the layer it belongs to, else the window.
    QRect boxArea() const;
    void placeBox();
    // The layer holding this message closed: it moves to the one on top now.
    void moveOffClosedLayer();

    QWidget *m_box;
    ButtonProgressIndicator *m_spinner;
    QWidget *m_mark;
    QLabel *m_label;
    QTimer *m_timer;
    Kind m_kind = Kind::spinner;
    QList<Hold> m_holds; // the spinner's
    QList<Hold> m_followed; // a message's: the holds of the spinner it took the place of
};
