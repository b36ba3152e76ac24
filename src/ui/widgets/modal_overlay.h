#pragma once

#include "ui/access/keyboard_focus.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QWidget>

#include <coroutine>
#include <functional>

// A modal layer over the area of a host widget: a barrier that takes every
// click meant for what lies beneath, with content laid out by the subclass.
// It ends once, with a value or with none (an invalid QVariant); then it hides
// and deletes itself. Destroyed while open (its host went away), it ends with none.
// While open it holds the keyboard and assistive technology as a dialog does,
// without touching what lies beneath (the host's children stacked under it,
// still drawn and enabled as they were): the focus starts on the first
// control inside, Tab and Shift+Tab go round inside, a focus sent beneath
// comes back inside, keys and clicks meant for what lies beneath are
// dropped, Escape takes the back action, and on closing the focus goes back
// to where it was, once its answer is applied. A reader meets it as a
// dialog named by its title, with the barrier as a button "关闭" beside the
// content, and meets nothing that lies beneath it.
// Its input guard and its reader's view stand in files of their own
// (modal_overlay_guard.cpp, modal_overlay_access.cpp).
// Where an app-wide overlay (toast, loading display) goes: the host set at
// start while it exists, else the active window, else the first visible window.
QWidget *overlayHost(QWidget *preferred);

// The first control inside an area that Tab reaches, in Tab order, or null.
QWidget *firstTabStop(const QWidget *area);

// A control that deletes, withdraws, unbinds or sends as soon as it is
// pressed, asking nothing. No layer opens with the keys on it, so the Enter
// that opened a layer is never followed by one that cannot be undone.
void markDestructive(QWidget *control);
// Marked so.
bool isDestructive(const QWidget *control);
// A bar of a layer's closing answers ("取消" beside "确认", "同意", "提交"),
// or one such answer. No layer opens with the keys on it: a layer whose
// content holds no control besides opens on itself, told as its title (and
// moves on to the content's first control once one shows); Tab goes on to
// the bar.
void markClosingAnswers(QWidget *bar);

class ModalOverlay;

// Asks over a widget whether the text the person typed may be dropped; runs
// `discard` on yes. Answers the question's layer.
using DiscardQuestion = std::function<ModalOverlay *(QWidget *over, std::function<void()> discard)>;

// What every way out of a part (a layer, a pushed page) but its own result
// does: where a field inside holds text the person typed (TypedText), it
// asks first and runs `drop` on yes; else, or with no question to ask, it
// drops at once. After no the keys go back where they were as the way out
// began (a click on a barrier or a list takes them first). Answers the
// question's layer, or null where none opened.
ModalOverlay *askBeforeDropping(const QWidget *part, QWidget *over, const DiscardQuestion &ask, std::function<void()> drop);

class ModalOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit ModalOverlay(QWidget *host);
    ~ModalOverlay() override;

    QWidget *host() const { return m_host; }
    // The name a reader gives the dialog: the title it shows, or for a
    // picker what it picks, as its opener says (never whatever held the keys).
    void setTitle(const QString &title);
    // false: a barrier click and the back key (Escape) leave it open.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }
    void setBarrierColor(const QColor &color);

    void open();
    // Ends with the value; a second call does nothing. What awaits the
    // overlay (wait, waitClosed) goes on at once, up to its own first wait,
    // before the keys go back to the opener: what it applies is there as
    // they come.
    void finish(const QVariant &value = {});
    // Ends with the value and then, once closed, runs then(), only if
    // the overlay had not ended yet: of all its buttons, rows and its
    // barrier, the first one acts and the others do nothing. Callers hold
    // the overlay by a QPointer, so nothing runs once it is deleted.
    void finishThen(const QVariant &value, const std::function<void()> &then);
    bool isFinished() const { return m_finished; }
    QFuture<QVariant> result() { return m_future; }

    // Resolves when the overlay ends; the overlay must have been opened.
    [[nodiscard]] static QCoro::Task<QVariant> wait(ModalOverlay *overlay);
    [[nodiscard]] static QCoro::Task<void> waitClosed(ModalOverlay *overlay);
    // The overlay that holds a widget, if any.
    static ModalOverlay *enclosing(const QWidget *inside);
    // Reads layers and the widgets that may host them as a reader should
    // (a host lists only what a layer leaves in sight). Called before the
    // window is made, so that no host is first read as a plain widget: a
    // host's node made again would leave a reader holding the old one as
    // the parent of everything in it (Orca then takes the window for gone).
    static void installReaderViews();
    // The open layer on top in a window: the innermost one holding the
    // focus, else the last one opened that shows; null when none is open.
    static ModalOverlay *topmost(const QWidget *window);
    // Where the content stands, in the overlay's coordinates (a dialog's
    // card, a panel once slid in); the whole overlay when it shows none.
    virtual QRect contentArea() const;
    // The open layer that holds the keyboard over a widget lying beneath one
    // (a child of a layer's host stacked under it, or inside one), else null.
    static ModalOverlay *covering(const QWidget *widget);
    // While an area is held, the person's mouse, wheel and keys inside it
    // are dropped, except on a spinner there (InputLock). Held areas nest.
    static void holdInput(QWidget *area);
    static void releaseInput(QWidget *area);
    // Closes every layer on a window at once: each open overlay ends with
    // none (no finishThen callback runs, so none of its buttons acts any
    // more), the top one first, and Qt's popups and dialogs over the window
    // close. What signs a person out calls it before the next page shows.
    // Layers that `stays` answers true for are left open (an organisation
    // switch keeps what is the person's own).
    static void closeAll(QWidget *window, const std::function<bool(const ModalOverlay *)> &stays = {});

signals:
    void finished(const QVariant &value);

protected:
    // Places the content inside rect() (the host's area).
    virtual void layoutContent() = 0;
    // A barrier click or the back key when dismissible; leaves with none by default.
    virtual void dismiss();
    // Every way out but the layer's own result (its close icon, "取消", the
    // barrier, Escape): ends with `result`, once the person agrees to drop
    // what they typed in it, where a question was handed (its opener's).
    void leave(const QVariant &result = {});
    void setDiscardQuestion(DiscardQuestion ask) { m_askDiscard = std::move(ask); }
    // Where the focus starts when the overlay opens: the first control of
    // its content that Tab reaches; null while the content holds none.
    virtual QWidget *firstFocus() const;
    // The controls inside that Tab reaches, in Tab order.
    QList<QWidget *> tabChain() const;
    // The first of them inside `part` (the content, not its close button), or null.
    QWidget *firstStopIn(const QWidget *part) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ModalOverlayAccess;
    // Awaits the end: resumed by finish() as it ends, or on the loop's next
    // turn when the overlay goes with its host.
    struct Ended
    {
        ModalOverlay *overlay;
        bool await_ready() const { return overlay->m_future.isFinished(); }
        void await_suspend(std::coroutine_handle<> waiting) { overlay->m_waiting.append(waiting); }
        void await_resume() const noexcept { }
    };
    void end(const QVariant &value, const std::function<void()> &then);
    void endPromise(const QVariant &value);
    // A focus sent beneath comes back: to the first or last stop for Tab or
    // Shift+Tab, else where it was inside.
    void takeFocusBack(Qt::FocusReason reason);
    QWidget *openerNow() const;
    // Where the keys go as the layer opens: its first control in sight with
    // the content at its head (of several choices, the chosen one), unless
    // that one is destructive or none is;
    // then the layer itself, told as its title, with the first control one
    // Tab away. Null while the content holds no control but its closing
    // answers.
    QWidget *openingFocus() const;
    // A widget inside showed: the content may hold its first control now.
    void contentShown();
    void focusContent();

    QPointer<QWidget> m_host;
    // Where the keyboard was before this overlay opened; it goes back there
    // when the overlay closes, so a second Esc reaches the panel beneath.
    QPointer<QWidget> m_focusBefore;
    // The opener as a person knows it, to find its replacement where the
    // page made it again meanwhile.
    KeyboardFocus::ControlTrace m_opener;
    // open() put the focus on the layer for want of a control; until it moves.
    bool m_waitingForContent = false;
    bool m_contentCheckQueued = false;
    QPromise<QVariant> m_promise;
    QFuture<QVariant> m_future;
    QList<std::coroutine_handle<>> m_waiting;
    QColor m_barrier;
    DiscardQuestion m_askDiscard;
    QPointer<ModalOverlay> m_question;
    bool m_dismissible = true;
    bool m_finished = false;
    // The press under way is the second of a double click.
    bool m_secondPress = false;
};
