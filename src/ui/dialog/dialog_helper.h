#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>

class ModalOverlay;
class QWidget;

class DialogHelper
{
public:
    static constexpr qreal defaultWidthFlex = 2.6;

    // Opens the page as a right-hand panel over the area of the context's
    // nearest navigator (so a tab's panel leaves the rail usable), sized from
    // it; over the context's window when no navigator holds it. Resolves to
    // the value the page closed the panel with (RightWindow::closeWith), or an
    // invalid QVariant for the close button, an outside click or the back key.
    [[nodiscard]] static QCoro::Task<QVariant> showRightWindow(
        QWidget *page, QWidget *context, const QString &title, qreal widthFlex = defaultWidthFlex);
    // Asks over the context's window whether typed input may be thrown
    // away (是/否); runs `discard` once 是 closed it, and the layer ends with
    // true for 是. Answers the question's layer.
    static ModalOverlay *askDiscard(QWidget *context, std::function<void()> discard = {});
};
