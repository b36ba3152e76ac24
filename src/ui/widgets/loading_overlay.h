#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;
class ButtonProgressIndicator;

// The app-wide loading overlay: a spinner, or an info, success or error
// message, in a dark box at the centre of the window. The spinner covers the
// dialog, panel page or page that holds the focus (else the window) and
// takes every click there; a click closes it and reaches nothing beneath. A message takes neither clicks nor the focus: what is clicked or
// typed meanwhile reaches the page. Messages close by themselves after the
// display time.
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

    static void show(const QString &status = {});
    static void showInfo(const QString &text);
    // A display time above 0 replaces the style's for this message.
    static void showSuccess(const QString &text, int displayTimeMs = 0);
    static void showError(const QString &text);
    static void dismiss();
    // Closes the spinner; a message that replaced it stays for its display time.
    static void dismissSpinner();

    // The overlay when one shows, else nullptr.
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
    explicit LoadingOverlay(QWidget *host);
    static void present(Kind kind, const QString &text, int displayTimeMs = 0);
    void setContent(Kind kind, const QString &text, int displayTimeMs);
    void placeBox();

    QWidget *m_box;
    ButtonProgressIndicator *m_spinner;
    QWidget *m_mark;
    QLabel *m_label;
    QTimer *m_timer;
    Kind m_kind = Kind::spinner;
};
