#include "ui/access/press_action.h"

#include "ui/access/reader_states.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace press_action {

constexpr char chosenProperty[] = "pressActionChosen";
constexpr char checkProperty[] = "pressActionCheck";

// A text's mnemonic marks are no part of what a reader says.
QString withoutMnemonic(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        plain.append(text.at(i));
    }
    return plain;
}

// Its accessible name if it has one, else its text as a reader says it.
QString plainName(const QAbstractButton *button)
{
    const QString own = button->accessibleName();
    return own.isEmpty() ? withoutMnemonic(button->text()) : own;
}

// The name a reader hears: a chosen one of several says so (markChosen).
QString nameOf(const QAbstractButton *button)
{
    if (!button->property(chosenProperty).toBool())
        return plainName(button);
    return ReaderStates::chosenName(plainName(button), button->isChecked());
}

// The button a reader's press brought the keys to, until they move on or
// it is chosen (a tap area chooses a moment after its click): a reader
// hears what it is as they come, not again as a choice.
QPointer<QAbstractButton> keysBrought;

void bringKeys(QAbstractButton *button)
{
    static const QMetaObject::Connection forget
        = QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
              if (now != keysBrought)
                  keysBrought = nullptr;
          });
    Q_UNUSED(forget);
    button->setFocus(Qt::OtherFocusReason);
    keysBrought = button;
}

class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    // A tick marked so reads as a check box, as Qt reads it, also once the
    // press path is installed: a reader speaks no push button's check.
    QAccessible::Role role() const override
    {
        if (button()->isCheckable() && button()->property(checkProperty).toBool())
            return QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return nameOf(button());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() || name == toggleAction()) {
            PressAction::press(button());
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction() || name == toggleAction())
            return { QStringLiteral("Space") };
        return QAccessibleWidget::keyBindingsForAction(name);
    }
};

// Qt's push, check, radio and tool buttons read as Qt reads them (the
// role follows the check and the menu), but a reader's Toggle clicks them:
// Qt's would flip the check without the click, so a chip marked so sent
// nothing and read as chosen beside the one really chosen.
class QtButtonAccessible final : public ButtonAccessible
{
public:
    using ButtonAccessible::ButtonAccessible;

    QMenu *menu() const
    {
        if (auto *push = qobject_cast<QPushButton *>(widget()))
            return push->menu();
        return nullptr;
    }

    QAccessible::Role role() const override
    {
        if (menu())
            return QAccessible::ButtonMenu;
        if (qobject_cast<QRadioButton *>(widget()))
            return QAccessible::RadioButton;
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return qobject_cast<QToolButton *>(widget()) ? QAccessible::PushButton : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ButtonAccessible::state();
        if (auto *box = qobject_cast<QCheckBox *>(widget()))
            s.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        if (auto *push = qobject_cast<QPushButton *>(widget())) {
            s.defaultButton = push->isDefault();
            s.hasPopup = push->menu() != nullptr;
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (!menu() || !widget()->isEnabled())
            return ButtonAccessible::actionNames();
        return QStringList { showMenuAction() } + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        if (menu() && (name == showMenuAction() || name == pressAction())) {
            static_cast<QPushButton *>(widget())->showMenu();
            return;
        }
        ButtonAccessible::doAction(name);
    }
};

// Asked with each class name of a button's line, its own first: the app's
// buttons built on QAbstractButton get ButtonAccessible; Qt's push, check
// and radio buttons, and tool buttons without a menu (Qt's view of those
// offers the menu's actions), get QtButtonAccessible. A class of the app's
// with a view of its own (installChoice, say) is met before either.
QAccessibleInterface *buttonFactory(const QString &className, QObject *object)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button)
        return nullptr;
    if (className == QLatin1String("QAbstractButton"))
        return new ButtonAccessible(button);
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox")
        || className == QLatin1String("QRadioButton"))
        return new QtButtonAccessible(button);
    if (className == QLatin1String("QToolButton")) {
        auto *tool = static_cast<QToolButton *>(button);
        return tool->menu() ? nullptr : new QtButtonAccessible(button);
    }
    return nullptr;
}

class ChoiceAccessible final : public QAccessibleWidget
{
public:
    ChoiceAccessible(QAbstractButton *button, PressAction::Choice choice)
        : QAccessibleWidget(button, choice.role)
        , m_choice(choice)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return nameOf(button());
        if (t == QAccessible::Description && m_choice.description) {
            const QString description = m_choice.description(button());
            if (!description.isEmpty())
                return description;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = m_choice.selected && m_choice.selected(button());
        return s;
    }

    QStringList actionNames() const override
    {
        return widget()->isEnabled() ? QStringList { pressAction() } : QStringList();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            PressAction::press(button());
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return { QStringLiteral("Space") };
        return {};
    }

private:
    PressAction::Choice m_choice;
};

QHash<QString, PressAction::Choice> &choices()
{
    static QHash<QString, PressAction::Choice> registered;
    return registered;
}

QAccessibleInterface *choiceFactory(const QString &className, QObject *object)
{
    const auto found = choices().constFind(className);
    if (found == choices().cend())
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button ? new ChoiceAccessible(button, *found) : nullptr;
}

} // namespace press_action

void PressAction::installChoice(const QMetaObject &meta, Choice choice)
{
    static const bool installed = [] {
        QAccessible::installFactory(press_action::choiceFactory);
        return true;
    }();
    Q_UNUSED(installed);
    press_action::choices().insert(QString::fromLatin1(meta.className()), choice);
}

void PressAction::tellSelected(QAbstractButton *button, bool selected)
{
    if (!QAccessible::isActive() || !button->isVisible())
        return;
    // Qt's bridge passes on a selection event, reading the node's state as it
    // is now; a state change of selected it drops.
    QAccessibleEvent event(button, selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
}

void PressAction::press(QAbstractButton *button)
{
    if (!button || !button->isEnabled() || !button->isVisible())
        return;
    QPointer<QAbstractButton> guard(button);
    // A reader presses where it is: the keys go there, as for Enter, also on
    // a button a click leaves them off, so what the press opens gives them
    // back there.
    if (button->focusPolicy() != Qt::NoFocus && !button->hasFocus())
        press_action::bringKeys(button);
    if (guard)
        button->click();
}

void PressAction::markCheck(QAbstractButton *button)
{
    button->setProperty(press_action::checkProperty, true);
}

void PressAction::markChosen(QAbstractButton *button)
{
    if (button->property(press_action::chosenProperty).toBool())
        return;
    button->setProperty(press_action::chosenProperty, true);
    // Told before Qt tells the check, so that the change a reader speaks
    // carries the name; chosen where the keys already were, told as it is.
    QObject::connect(button, &QAbstractButton::toggled, button, [button](bool checked) {
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent renamed(button, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        if (!checked)
            return;
        if (press_action::keysBrought == button)
            press_action::keysBrought = nullptr;
        else
            ReaderStates::tellChosen(button, press_action::plainName(button));
    });
}

bool PressAction::isMarkedChosen(const QAbstractButton *button)
{
    return button && button->property(press_action::chosenProperty).toBool();
}

void PressAction::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(press_action::buttonFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ChoiceButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
    PressAction::tellSelected(this, selected);
}
