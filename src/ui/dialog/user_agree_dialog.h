#pragma once

#include "ui/widgets/modal_overlay.h"

#include <QUrl>

#include <functional>
#include <optional>

class MyButton;
class QLabel;
class RoundedCard;

// The sheet at the bottom of the window that asks to accept the user
// agreement and the privacy policy. The back key leaves it open; the links
// open the pages and leave it open.
class UserAgreeDialog final : public ModalOverlay
{
    Q_OBJECT
public:
    explicit UserAgreeDialog(QWidget *host);

    // Opens over the window of the context: true for "同意并继续", false for
    // "不同意", none when closed another way.
    [[nodiscard]] static QCoro::Task<std::optional<bool>> show(QWidget *context);
    // How the links are opened; the system browser unless the app sets another.
    static void setLinkOpener(std::function<void(const QUrl &)> opener);

    MyButton *agreeButton() const { return m_agree; }
    MyButton *refuseButton() const { return m_refuse; }
    QLabel *paragraph() const { return m_paragraph; }

protected:
    void layoutContent() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    RoundedCard *m_sheet;
    QLabel *m_paragraph;
    MyButton *m_refuse;
    MyButton *m_agree;
};
