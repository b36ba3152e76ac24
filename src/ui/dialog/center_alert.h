#pragma once

#include "ui/widgets/modal_overlay.h"

#include <functional>
#include <optional>

class RippleWidget;
class RoundedCard;

struct CenterAlertOptions
{
    QString cancel; // null: one button only
    std::function<void()> cancelCallback;
    std::function<void()> confirmCallback;
    QString content;
    QWidget *contentWidget = nullptr;
    bool dismissible = true;
    qreal outerSpacing = 24;
};

// The confirmation alert: a white card centred over the whole window with a
// title, a text and one or two buttons. A button closes the alert (the
// confirming one with true) and then runs its callback, so a callback may
// open the next dialog at once.
class CenterAlert final : public ModalOverlay
{
    Q_OBJECT
public:
    using Options = CenterAlertOptions;
    static constexpr int maxDesktopWidth = 500;

    // Opens over the window of the context (the root navigator).
    static CenterAlert *open(QWidget *context, const QString &confirm, const QString &title, Options options = {});
    // Resolves when the alert has closed; callers act in the callbacks.
    [[nodiscard]] static QCoro::Task<void> show(
        QWidget *context, const QString &confirm, const QString &title, Options options = {});

    RippleWidget *confirmButton() const { return m_confirm; }
    RippleWidget *cancelButton() const { return m_cancel; }
    RoundedCard *card() const { return m_card; }

protected:
    void layoutContent() override;

private:
    CenterAlert(QWidget *host, const QString &confirm, const QString &title, Options options);

    RoundedCard *m_card;
    RippleWidget *m_confirm = nullptr;
    RippleWidget *m_cancel = nullptr;
    qreal m_outerSpacing;
};
