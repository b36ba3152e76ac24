#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QMetaObject>
#include <QString>

// One press path for the app's buttons: a click of the mouse, Enter or Space
// on the focused button, and a screen reader's Press (or Toggle) action all
// run the same click, at once.
namespace PressAction {

// What Enter on the button does: the focus goes to it where the keys can
// stop on it, then it is clicked (toggled first when checkable). Nothing for
// a disabled or hidden button.
void press(QAbstractButton *button);

// Once per process: every button (the app's own on QAbstractButton, and
// Qt's push, check, radio and tool buttons without a menu) answers a
// reader's Press and Toggle with press(): a checkable one's Toggle is its
// click, as the mouse's is. Qt's would click 100 ms later, after the
// reader's next question, and its Toggle would change the check without a
// click, so nothing the click does would follow.
void install();

// A checkable button of the app's own that is a tick (a select-all box):
// a reader meets it as a check box, whose check Orca speaks.
void markCheck(QAbstractButton *button);

// A checkable button that stands for the chosen one of several (a status
// step, a month, a reminder of the day): a reader hears its name with the
// chosen mark (ReaderStates::chosenName) while it is checked, and the name
// change as it is chosen or let go; chosen where the keys already are, it
// is told so (ReaderStates::tellChosen). Its check stays for readers that
// read it.
void markChosen(QAbstractButton *button);
// Marked so.
bool isMarkedChosen(const QAbstractButton *button);

// How a reader meets a button that stands for one choice of several (a
// page's tab, a menu's entry): with this role, selectable, and selected
// while `selected` answers so. Its one action is the click. Such a button
// is no check box: a check change is told as checked, which a choice has
// not, so its selection is its own and tellSelected tells its changes.
struct Choice
{
    QAccessible::Role role = QAccessible::PageTab;
    bool (*selected)(const QAbstractButton *button) = nullptr;
    // Said after the name when it answers a text (a badge, say).
    QString (*description)(const QAbstractButton *button) = nullptr;
};

// Once per class (it has its own Q_OBJECT), before its first object is
// shown: its buttons are read as that choice.
void installChoice(const QMetaObject &meta, Choice choice);

// A choice on show became selected or stopped being so: a reader hears it
// on that choice. Nothing for one out of sight.
void tellSelected(QAbstractButton *button, bool selected);

} // namespace PressAction

// A button standing for one choice of several that its page marks chosen
// (a menu's entry, a kind's tab): it repaints, and a reader hears the mark
// change on it. Its class, with a Q_OBJECT of its own, installs the choice
// with `chosen` as what says it is selected.
class ChoiceButton : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    static bool chosen(const QAbstractButton *button)
    {
        return static_cast<const ChoiceButton *>(button)->isSelected();
    }

private:
    bool m_selected = false;
};
