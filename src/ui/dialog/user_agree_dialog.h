#pragma once

#include "ui/widgets/modal_overlay.h"

#include <optional>

class MyButton;
class QLabel;
class RoundedCard;

// The sheet at the bottom of the window that asks to accept the user
// agreement and the privacy policy. Only its buttons close it: the back key
// and a click on the dimmed area leave it open; the links open the pages
// through Utils::launchWebURL and leave it open.
class UserAgreeDialog final : public ModalOverlay
{
    Q_OBJECT
public:
    explicit UserAgreeDialog(QWidget *host);

    // Opens over the window of the context: true for "同意并继续", false for
    // "不同意", none when the window goes away first.
    [[nodiscard]] static QCoro::Task<std::optional<bool>> show(QWidget *context);

    MyButton *agreeButton() const { return m_agree; }
    MyButton *refuseButton() const { return m_refuse; }
    QLabel *paragraph() const { return m_paragraph; }

protected:
    void layoutContent() override;

private:
    RoundedCard *m_sheet;
    QLabel *m_paragraph;
    MyButton *m_refuse;
    MyButton *m_agree;
};
