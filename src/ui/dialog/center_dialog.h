#pragma once

#include "ui/widgets/modal_overlay.h"

#include <functional>

class AppBottomButtons;
class RoundedCard;

// A fixed-size white card centred over the host with the child above a
// "取消" / "确认" bar. "取消" and the barrier close it with no result; "确认"
// only calls the confirm callback, which decides whether to finish() it.
// Without a title of its own: a reader meets it as a dialog named `name`,
// what its child asks for or picks.
class CenterDialog final : public ModalOverlay
{
    Q_OBJECT
public:
    using Confirm = std::function<void(CenterDialog *dialog)>;

    CenterDialog(
        QWidget *child, QWidget *host, const QString &name, Confirm confirm, int height = 350, int width = 400);

    AppBottomButtons *buttons() const { return m_buttons; }
    RoundedCard *card() const { return m_card; }

protected:
    void layoutContent() override;
    // The child's first control, never "取消": while the child holds none
    // (its list still loading) the dialog itself holds the keys.
    QWidget *firstFocus() const override;

private:
    QWidget *m_child;
    RoundedCard *m_card;
    AppBottomButtons *m_buttons;
    QSize m_size;
};

// Opens a centre dialog over the host (the nearest navigator) and resolves
// to what the confirm callback finished it with, or an invalid QVariant.
[[nodiscard]] QCoro::Task<QVariant> showCenterDialog(QWidget *child, QWidget *host, const QString &name,
    CenterDialog::Confirm confirm, int height = 350, int width = 400);
