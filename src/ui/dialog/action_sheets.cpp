/*
 * Shows a column of tappable entries over a window and reports the chosen index through a
 * coroutine. showCupertinoActionSheets creates and opens the sheet, then indexResult waits for it
 * to finish. An entry finishes the sheet with its index and the cancel row finishes it with no
 * value, which becomes an empty optional. While open, the sheet filters the key presses of its own
 * rows to move the focus among them.
 */
#include "ui/dialog/action_sheets.h"

#include "ui/access/keyboard_focus.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
RippleWidget *sheetRow(const QString &text, const QColor &color, bool bottomLine)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    // layoutContent counts 52 for each row, so the two numbers must change together.
    label->setFixedHeight(52);
    AppStyle::setTextLook(label, color, 13);
    if (bottomLine)
        label->setStyleSheet(QStringLiteral("border-bottom: 1px solid #EDEDED;"));
    auto *row = new RippleWidget(label);
    row->setText(text);
    row->setCornerRadius(5);
    return row;
}

QCoro::Task<std::optional<int>> indexResult(ModalOverlay *sheet)
{
    const QVariant value = co_await ModalOverlay::wait(sheet);
    // The validity test has to come first: toInt() on an invalid variant gives 0, which would read
    // as a choice of the first entry.
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toInt();
}
} // namespace

ActionSheets::ActionSheets(QWidget *host, const QString &name, const QStringList &items)
    : ModalOverlay(host)
    , m_card(new RoundedCard(Qt::white, 5, this))
{
    setTitle(name);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *list = new QWidget;
    auto *rowsLayout = new QVBoxLayout(list);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (const QString &item : items) {
        RippleWidget *row = sheetRow(item, Qt::black, true);
        // Equal texts answer the first of them.
        const int index = int(items.indexOf(item));
        // For the items A, B, A the third row finishes with 0, not 2.
        row->setOnTap([this, index] { finish(index); });
        rowsLayout->addWidget(row);
        m_rows << row;
    }
    auto *scroll = new QScrollArea;
    m_scroll = scroll;
    // The entries take the keys; the box around them is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    // The stretch gives the list the height left over by the band and the cancel row, so a long
    // list scrolls while the cancel row stays in view.
    column->addWidget(scroll, 1);
    auto *band = new QWidget;
    band->setFixedHeight(12);
    band->setStyleSheet(QStringLiteral("background: #EDEDED;"));
    column->addWidget(band);
    m_cancel = sheetRow(QStringLiteral("取消"), AppStyle::secondaryText, false);
    m_cancel->setOnTap([this] { finish(); });
    column->addWidget(m_cancel);
    // A hidden widget takes no room in the layout, leaving just the band and the cancel row.
    if (items.isEmpty())
        scroll->hide();
    // Key presses go to the focused row, not to the sheet, so the sheet has to filter them there.
    for (RippleWidget *row : std::as_const(m_rows))
        row->installEventFilter(this);
    m_cancel->installEventFilter(this);
}

QWidget *ActionSheets::firstFocus() const
{
    return m_rows.isEmpty() ? m_cancel : m_rows.first();
}

bool ActionSheets::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return ModalOverlay::eventFilter(watched, event);
    // The cancel row is the last stop: with three entries they are 0 to 2, it is 3, and columnStep
    // is told of 4 stops. An object that is no stop gives -1 and moves nothing.
    QList<RippleWidget *> stops = m_rows;
    stops << m_cancel;
    const int at = int(stops.indexOf(static_cast<RippleWidget *>(watched)));
    const std::optional<int> to
        = at < 0 ? std::nullopt : KeyboardFocus::columnStep(static_cast<QKeyEvent *>(event), at, int(stops.size()));
    // Passing the key on lets the row handle it itself.
    if (!to)
        return false;
    RippleWidget *target = stops.at(*to);
    // The cancel row lies outside the scroll area, so only entries need scrolling into view.
    if (target != m_cancel)
        m_scroll->ensureWidgetVisible(target, 0, 0);
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void ActionSheets::layoutContent()
{
    const int w = qMin(480, width());
    // Entries, band and cancel row: three entries need 3 * 52 + 12 + 52 = 220 and fit whole, five
    // need 324 and are cut to 300, or to the window's height if that is less.
    const int natural = int(m_rows.size()) * 52 + 12 + 52;
    const int h = std::min({ 300, height(), natural });
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

// Not a coroutine itself, so the referenced name and items are used up before it returns; the
// waiting task keeps only the sheet pointer.
QCoro::Task<std::optional<int>> showCupertinoActionSheets(QWidget *host, const QString &name, const QStringList &items)
{
    auto *sheet = new ActionSheets(host, name, items);
    sheet->open();
    return indexResult(sheet);
}

#include "moc_action_sheets.cpp"
