/*
 * Gives accessibility clients a view of buttons and sends their actions through
 * PressAction::press(). Qt asks the installed factories by class name: buttonFactory answers for
 * the base button class, choiceFactory for classes entered in the choices() table, and both return
 * null otherwise. The views take their name from nameOf() and read their state from the live
 * button. A class must be registered before a reader first meets one of its buttons, since the
 * view is made then.
 */
#include "ui/widgets/press_action.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace press_action {

// A text's mnemonic marks are no part of what a reader says.
QString withoutMnemonic(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Drops the mark and keeps what follows it: "&Save" gives "Save", "A && B" gives "A & B".
        // A lone mark at the very end stays.
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        plain.append(text.at(i));
    }
    return plain;
}

// Its accessible name if it has one, else its text as a reader says it.
QString nameOf(const QAbstractButton *button)
{
    const QString name = button->accessibleName();
    return name.isEmpty() ? withoutMnemonic(button->text()) : name;
}

class ButtonAccessible final : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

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
        // A disabled button offers no press or toggle, but the base class's own actions are still
        // listed.
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // Both names run the one click, so a toggle also emits clicked() and its handlers run.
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

// Reached with the class name "QAbstractButton" only for buttons whose own
// class has no accessible view (Qt's push, tool, check and radio buttons
// have theirs, met first).
QAccessibleInterface *buttonFactory(const QString &className, QObject *object)
{
    // Qt tries a widget's own class name first, then its base classes' names, so this matches at
    // the base.
    if (className != QLatin1String("QAbstractButton"))
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button ? new ButtonAccessible(button) : nullptr;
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
        // An absent callback or an empty result falls back to the widget's own description.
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
        // Without a selected callback the checked state stands for the selection.
        s.selected = m_choice.selected ? m_choice.selected(button()) : button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        // Unlike ButtonAccessible, this adds none of the base class's actions: a disabled choice
        // has an empty list.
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
    // Subclasses of a registered class are found too, once Qt's walk up the class names reaches
    // it.
    const auto found = choices().constFind(className);
    if (found == choices().cend())
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button ? new ChoiceAccessible(button, *found) : nullptr;
}

} // namespace press_action

void PressAction::installChoice(const QMetaObject &meta, Choice choice)
{
    // The static's initialiser runs once, so many registered classes share one installed factory.
    static const bool installed = [] {
        QAccessible::installFactory(press_action::choiceFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Registering a class again replaces its entry; views already made keep the copy they hold.
    press_action::choices().insert(QString::fromLatin1(meta.className()), choice);
}

void PressAction::press(QAbstractButton *button)
{
    if (!button || !button->isEnabled() || !button->isVisible())
        return;
    // Moving the focus runs other widgets' focus handlers, which may delete this button; the guard
    // is then null and the click is skipped.
    QPointer<QAbstractButton> guard(button);
    // A bit test, as Qt::StrongFocus and Qt::WheelFocus include Qt::ClickFocus. A button with
    // Qt::TabFocus or Qt::NoFocus is clicked without taking the focus.
    if ((button->focusPolicy() & Qt::ClickFocus) && !button->hasFocus())
        button->setFocus(Qt::OtherFocusReason);
    if (guard)
        button->click();
}

void PressAction::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(press_action::buttonFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
