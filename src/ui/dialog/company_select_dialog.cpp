/*
 * Shows the organisation menu and carries a pick from it to the model. `show` copies the model's
 * companies and opens a `CompanyMenu` over the window, where an entry is known only by its index
 * in that copy. A click emits `picked` and then finishes the layer, so the slot in `show` runs
 * while the menu is still open. That slot either hands the company to the model at once or parks
 * it, and the coroutine asks about typed input after the menu has closed.
 */
#include "ui/dialog/company_select_dialog.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/press_action.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/router/organisation_scope.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace company_select_dialog {

constexpr int kPadding = 16;
constexpr qreal kFontSize = 13;
const QColor kHoverGround = AppStyle::argb(0xFFF7F7F7);

} // namespace company_select_dialog

CompanyMenuEntry::CompanyMenuEntry(const QString &name, bool selected, QWidget *parent)
    : QAbstractButton(parent)
    , m_selected(selected)
{
    // The static initialiser registers the class once, with the first entry built; the comma
    // expression gives the flag its value.
    static const bool accessible = (PressAction::installChoice(staticMetaObject,
                                        { QAccessible::MenuItem,
                                            [](const QAbstractButton *entry) {
                                                return static_cast<const CompanyMenuEntry *>(entry)->isSelected();
                                            } }),
        true);
    Q_UNUSED(accessible);
    PressAction::install();
    setText(name);
    setFont(AppStyle::font(company_select_dialog::kFontSize));
    setFixedHeight(kHeight);
    // A click chooses and closes the menu, which gives the keys back where
    // they were: the entry takes none on the way, so a reader hears one move.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Repaints the entry as the mouse comes and goes, which the `underMouse()` ground in
    // `paintEvent` relies on.
    setAttribute(Qt::WA_Hover);
}

QSize CompanyMenuEntry::sizeHint() const
{
    // Padding on both sides of the text: a name 100 px wide asks for 132.
    return { 2 * company_select_dialog::kPadding + fontMetrics().horizontalAdvance(text()), kHeight };
}

void CompanyMenuEntry::paintEvent(QPaintEvent *)
{
    using namespace company_select_dialog;
    QPainter painter(this);
    if (underMouse() || isDown() || hasFocus())
        painter.fillRect(rect(), kHoverGround);
    painter.setPen(Qt::black);
    const QRect textRect = rect().adjusted(kPadding, 0, -kPadding, 0);
    // `layoutContent` may make the card narrower than the name asks for, so the text is cut with
    // an ellipsis inside the padding.
    painter.drawText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

CompanyMenu::CompanyMenu(QWidget *window, const QStringList &names, int selected, CompanyMenuPosition position)
    : ModalOverlay(window)
    , m_card(new RoundedCard(Qt::white, 4, this))
    , m_scroll(new QScrollArea(m_card))
    , m_position(position)
{
    setObjectName(QStringLiteral("companyMenu"));
    setTitle(QStringLiteral("机构"));
    // A menu: what lies beneath stays as it is.
    setBarrierColor(Qt::transparent);
    m_card->setBorder(AppStyle::argb(0xFFDDDDDD), 1);
    auto *column = new QVBoxLayout(m_card);
    // Keeps the list off the 1 px border; the `+ 2` in `layoutContent` makes room for these
    // margins.
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(m_scroll);
    // Made without a parent: `setWidget()` below gives it to the scroll area.
    auto *list = new QWidget;
    list->setAutoFillBackground(true);
    list->setPalette(QPalette(Qt::white));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < names.size(); ++i) {
        auto *entry = new CompanyMenuEntry(names.at(i), i == selected, list);
        connect(entry, &QAbstractButton::clicked, this, [this, i] {
            // A further click on a finished menu must not emit a second pick.
            if (isFinished())
                return;
            emit picked(i);
            finish(i);
        });
        // The keys arrive at the focused entry, so the menu has to watch each one to move between
        // them.
        entry->installEventFilter(this);
        rows->addWidget(entry);
        m_entries << entry;
    }
    // The entries take the keys; the box around them is no stop of its own.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(list);
}

void CompanyMenu::layoutContent()
{
    int w = 0;
    for (const CompanyMenuEntry *entry : std::as_const(m_entries))
        w = qMax(w, entry->sizeHint().width());
    // The inner `qMax` keeps the upper bound at 1 or more, as `std::clamp` needs in a tiny window.
    // With a widest entry of 132, an 800 px window and a right distance of 20, the card is 134
    // wide at x = 646.
    w = std::clamp(w + 2, 1, qMax(1, width() - m_position.right));
    const int natural = int(m_entries.size()) * CompanyMenuEntry::kHeight + 2;
    // Three entries take 3 * 48 + 2 = 146 px. Twenty would take 962, but a 600 px window with a
    // top of 70 leaves 530, and the rest scrolls.
    const int h = std::clamp(natural, 1, qMax(1, height() - m_position.top));
    m_card->setGeometry(width() - m_position.right - w, m_position.top, w, h);
}

QWidget *CompanyMenu::firstFocus() const
{
    for (CompanyMenuEntry *entry : m_entries) {
        if (entry->isSelected())
            return entry;
    }
    // Reached when `selected` was -1 and no entry is marked.
    return m_entries.isEmpty() ? nullptr : m_entries.first();
}

bool CompanyMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return ModalOverlay::eventFilter(watched, event);
    // The cast pointer is only compared, so another watched object gives -1 and no step.
    const int at = int(m_entries.indexOf(static_cast<CompanyMenuEntry *>(watched)));
    const std::optional<int> to
        = at < 0 ? std::nullopt : KeyboardFocus::columnStep(static_cast<QKeyEvent *>(event), at, int(m_entries.size()));
    if (!to)
        return false;
    m_scroll->ensureWidgetVisible(m_entries.at(*to), 0, 0);
    m_entries.at(*to)->setFocus(Qt::OtherFocusReason);
    return true;
}

QCoro::Task<void> CompanySelectDialog::show(QWidget *context, CompanySelectModel *model, CompanyMenuPosition position)
{
    startDetached(model->loadData());
    const QList<Company> companies = model->companies();
    if (companies.isEmpty() || !context)
        co_return;

    QStringList names;
    int selected = -1;
    const std::optional<Company> current = model->selectedCompany();
    for (const Company &company : companies) {
        // The size before the append is this company's index; the `selected < 0` test keeps the
        // first match if an id occurs twice.
        if (current && current->id == company.id && selected < 0)
            selected = int(names.size());
        // A company without a name still gets a row, so menu indexes and `companies` stay aligned.
        names << company.companyName.value_or(QString());
    }
    const QPointer<QWidget> window = context->window();
    auto *menu = new CompanyMenu(window, names, selected, position);
    QPointer<CompanySelectModel> target(model);
    // Another organisation closes what was opened for this one: where that
    // drops what the person typed, the choice waits for their 是.
    auto asking = std::make_shared<std::optional<Company>>();
    QObject::connect(menu, &CompanyMenu::picked, model, [target, companies, current, window, asking](int index) {
        const Company &pick = companies.at(index);
        // Picking the current organisation again, or any while none is selected, needs no question
        // and goes straight to the model.
        if (current && pick.id != current->id && window && OrganisationScope::dropsInput(window))
            *asking = pick;
        else if (target)
            target->upSelectedCompany(pick);
    });
    menu->open();
    static_cast<void>(co_await ModalOverlay::wait(menu));
    // Empty when the menu closed without a pick or the slot has already passed it on.
    if (!*asking || !window)
        co_return;
    // Answered before the keys go back to the bar: it names the choice as they come.
    const QVariant discard = co_await ModalOverlay::wait(DialogHelper::askDiscard(window));
    // An invalid result also reads as false, and the model may have gone during the waits.
    if (discard.toBool() && target)
        target->upSelectedCompany(**asking);
}

#include "moc_company_select_dialog.cpp"
