/*
 * Builds a titled multi-line input in a centre dialog and hands back its text as a task. The
 * confirm handler finishes the dialog with the text, and textResult() turns that closing value
 * into the optional the caller awaits.
 */
#include "ui/dialog/text_input_dialog.h"

#include "ui/dialog/center_dialog.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/loading_overlay.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtMath>

namespace {
// A dialog closed without a value gives an invalid variant, which becomes none here, so a caller
// can tell it from a text.
QCoro::Task<std::optional<QString>> textResult(ModalOverlay *dialog)
{
    const QVariant value = co_await ModalOverlay::wait(dialog);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toString();
}
} // namespace

QCoro::Task<std::optional<QString>> showTextInputDialog(QWidget *host, const QString &hint, const QString &title,
    const QString &content, const QList<TextInputFormatter> &inputFormatters)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("textInputPanel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    auto *titleLabel = new QLabel(title);
    AppStyle::setTextLook(titleLabel, Qt::black, 15);
    column->addWidget(titleLabel);
    auto *input = new QPlainTextEdit;
    input->setFrameShape(QFrame::NoFrame);
    input->setPlaceholderText(hint);
    input->setAccessibleName(title);
    input->setStyleSheet(QStringLiteral("QPlainTextEdit { color: black; background: white; }"));
    input->setFont(AppStyle::font(13));
    // Tab goes on to the dialog's buttons, as from any other field.
    input->setTabChangesFocus(true);
    // At most ten lines show; more scroll.
    input->setMaximumHeight(QFontMetrics(input->font()).lineSpacing() * 10
        + qCeil(2 * input->document()->documentMargin()) + 2 * input->frameWidth());
    QPalette palette = input->palette();
    palette.setColor(QPalette::PlaceholderText, AppStyle::hint);
    input->setPalette(palette);
    input->setPlainText(content);
    if (!inputFormatters.isEmpty())
        applyInputFormatters(input, inputFormatters);
    column->addWidget(input, 1);

    auto *dialog = new CenterDialog(
        panel, host, title,
        [input](CenterDialog *d) {
            // Only an empty text is turned away: the text is not trimmed, so a single space or
            // line break passes and is returned as typed.
            const QString text = input->toPlainText();
            if (text.isEmpty()) {
                LoadingOverlay::showInfo(QStringLiteral("请输入内容"));
                return;
            }
            d->finish(text);
        },
        300, 400);
    dialog->open();
    input->setFocus();
    // This function is no coroutine itself: it reads its reference parameters before it returns,
    // not after a suspension.
    return textResult(dialog);
}
