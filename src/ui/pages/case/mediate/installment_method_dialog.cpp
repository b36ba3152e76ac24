/*
 * Builds a two-column picker and runs it inside a centre dialog. A click on a kind swaps the right
 * column for that kind's counts; a click on a count stores its row and tells the callback. What is
 * stored is a row index, not a count, so its meaning depends on the kind shown at that moment. The
 * dialog gets its answer in two ways: the confirm handler reads the highlighted row, and Enter on
 * a count emits a signal that finishes the dialog directly.
 */
#include "ui/pages/case/mediate/installment_method_dialog.h"

#include "ui/dialog/center_dialog.h"
#include "ui/router/navigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace installment_method {

QPushButton *item(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setAccessibleName(text);
    button->setFixedHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

void style(QAbstractButton *button, bool highlighted)
{
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; color: black; font-size: 13px;"
                                         " background: %1; } QPushButton:pressed { background: #40CCCCCC; }")
                              .arg(highlighted ? QStringLiteral("#F8F8F8") : QStringLiteral("white")));
}

} // namespace installment_method

InstallmentMethodWidget::InstallmentMethodWidget(std::function<void(int)> onSelected, QWidget *parent)
    : QWidget(parent)
    , m_onSelected(std::move(onSelected))
{
    using namespace installment_method;
    auto *halves = new QHBoxLayout(this);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    auto *kinds = new QVBoxLayout;
    kinds->setSpacing(0);
    // The order matters: restyle() and the Left key take index 0 as one payment and index 1 as
    // instalments.
    for (bool instalment : { false, true }) {
        QPushButton *kind = item(instalment ? QStringLiteral("分期还款") : QStringLiteral("一次性还款"));
        connect(kind, &QPushButton::clicked, this, [this, instalment] { showKind(instalment); });
        kind->installEventFilter(this);
        kinds->addWidget(kind);
        m_kinds.append(kind);
    }
    kinds->addStretch(1);
    halves->addLayout(kinds, 1);
    m_rowColumn = new QVBoxLayout;
    m_rowColumn->setSpacing(0);
    m_rowColumn->addStretch(1);
    halves->addLayout(m_rowColumn, 1);
    // Comes last because it inserts into m_rowColumn and ends in restyle(), which reads both
    // entries of m_kinds.
    rebuildRows();
}

QList<int> InstallmentMethodWidget::getInstallments(bool isInstalment)
{
    return isInstalment ? QList<int> { 3, 6, 9, 12, 18, 24 } : QList<int> { 1 };
}

std::optional<int> InstallmentMethodWidget::selectedCount() const
{
    if (!m_selectedRow)
        return std::nullopt;
    // The row is looked up in the list of the kind shown: row 2 is 9 with instalments.
    return getInstallments(m_isInstalment).value(*m_selectedRow);
}

// A highlight whose row also exists in the new kind survives the switch: row 0 goes from 3 periods
// to 1 without m_onSelected being called. Row 4 has no counterpart in the one-payment list and is
// dropped.
void InstallmentMethodWidget::showKind(bool isInstalment)
{
    m_isInstalment = isInstalment;
    rebuildRows();
}

void InstallmentMethodWidget::selectRow(int row)
{
    const QList<int> counts = getInstallments(m_isInstalment);
    // A row outside the current list changes nothing: the earlier highlight stays and the callback
    // is not called.
    if (row < 0 || row >= counts.size())
        return;
    m_selectedRow = row;
    restyle();
    if (m_onSelected)
        m_onSelected(counts.at(row));
}

void InstallmentMethodWidget::rebuildRows()
{
    const QList<int> counts = getInstallments(m_isInstalment);
    if (m_selectedRow && *m_selectedRow >= counts.size())
        m_selectedRow.reset();
    for (QAbstractButton *row : std::as_const(m_rows)) {
        // Deletion waits for the event loop, so the old rows are hidden first and do not show
        // beside the new ones.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (qsizetype i = 0; i < counts.size(); ++i) {
        QPushButton *row = installment_method::item(QString::number(counts.at(i)) + QStringLiteral("期"));
        const int index = int(i);
        connect(row, &QPushButton::clicked, this, [this, index] { selectRow(index); });
        // Before the key reaches the button (which Enter would click): Enter
        // on a count chooses it.
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
            // The shortcut is a child of its row and goes with it on the next rebuild. It fires
            // only while that very row has the focus.
            new QShortcut(
                QKeySequence(key), row,
                [this, index] {
                    selectRow(index);
                    if (const std::optional<int> count = selectedCount())
                        emit chosen(*count);
                },
                Qt::WidgetShortcut);
        }
        row->installEventFilter(this);
        // The last layout item is the stretch, so inserting at count() - 1 keeps the rows in order
        // above it, even while old rows still await deletion.
        m_rowColumn->insertWidget(m_rowColumn->count() - 1, row);
        m_rows.append(row);
    }
    restyle();
}

// Answering true consumes the key, false lets the button handle it. Arrows only move the focus;
// the highlight changes through selectRow() and rebuildRows().
bool InstallmentMethodWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Arrows from the numeric keypad carry KeypadModifier, so it is masked out; with Shift, Ctrl
    // or Alt the key passes through.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool inKinds = m_kinds.contains(static_cast<QAbstractButton *>(watched));
    const QList<QAbstractButton *> &column = inKinds ? m_kinds : m_rows;
    const int at = int(column.indexOf(static_cast<QAbstractButton *>(watched)));
    if (at < 0)
        return false;
    QAbstractButton *target = nullptr;
    switch (key->key()) {
    case Qt::Key_Up:
        // Movement stops at the ends instead of wrapping: Up on entry 0 stays at 0, Down on entry
        // 5 of 6 stays at 5.
        target = column.at(qMax(0, at - 1));
        break;
    case Qt::Key_Down:
        target = column.at(qMin(int(column.size()) - 1, at + 1));
        break;
    case Qt::Key_Right:
        // Enters the counts at the highlighted row, or at the first one when none is highlighted.
        if (inKinds && !m_rows.isEmpty())
            target = m_rows.value(m_selectedRow.value_or(0), m_rows.first());
        break;
    case Qt::Key_Left:
        // Returns to the kind whose counts are shown, whatever row the focus came from.
        if (!inKinds)
            target = m_kinds.at(m_isInstalment ? 1 : 0);
        break;
    default:
        return false;
    }
    // Left among the kinds and Right among the counts have no target, yet the key is still
    // consumed, so the button's own arrow handling does not move the focus.
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    return true;
}

void InstallmentMethodWidget::restyle()
{
    installment_method::style(m_kinds.at(0), !m_isInstalment);
    installment_method::style(m_kinds.at(1), m_isInstalment);
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        installment_method::style(m_rows.at(i), m_selectedRow == int(i));
}

QCoro::Task<std::optional<int>> showInstallmentMethodPicker(QWidget *context, const QString &name)
{
    QWidget *host = Navigator::of(context);
    // Without a navigator the dialog falls back to the context's window, and to no host at all
    // when the context is null.
    if (!host)
        host = context ? context->window() : nullptr;
    auto *widget = new InstallmentMethodWidget;
    QPointer<InstallmentMethodWidget> guard(widget);
    CenterDialog::Confirm confirm = [guard](CenterDialog *dialog) {
        const std::optional<int> count = guard ? guard->selectedCount() : std::nullopt;
        // An invalid QVariant stands for no choice, which keeps it apart from a real count when
        // the answer is read below.
        dialog->finish(count ? QVariant(*count) : QVariant());
    };
    QObject::connect(widget, &InstallmentMethodWidget::chosen, widget, [widget](int count) {
        if (ModalOverlay *dialog = ModalOverlay::enclosing(widget))
            dialog->finish(count);
    });
    const QVariant answer = co_await showCenterDialog(widget, host, name, std::move(confirm), 300, 400);
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toInt();
}

#include "moc_installment_method_dialog.cpp"
