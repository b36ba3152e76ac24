#pragma once

#include <QPointer>
#include <QWidget>

// What the person typed and has not sent, for the whole application: each
// text field (QLineEdit, QPlainTextEdit, QTextEdit) keeps, from when it
// first shows, the text the program put there last; what the person does to
// it (keys, the input method, a paste, a drop, a reader's edit) leaves that
// alone, whatever the field or its page made of it meanwhile (a validator's
// rewrite, a key refused, a formatting setText inside a change handler).
// A field holds typed text while it reads otherwise than that. It watches
// from the making of the application on, the program's and a test's alike.
namespace TypedText {

// Whether a text field inside `part` (or `part` itself) holds text the
// person typed: it reads otherwise than what the program put there.
bool heldIn(const QWidget *part);

// An edit a reader makes of a field, as the person's own.
class ReaderEdit
{
public:
    explicit ReaderEdit(QWidget *field);
    ~ReaderEdit();
    ReaderEdit(const ReaderEdit &) = delete;
    ReaderEdit &operator=(const ReaderEdit &) = delete;

private:
    QPointer<QWidget> m_before;
};

// Where the keys were as the click under way began: the control that held
// them before the click took them (a list entry or a dimmed barrier takes
// them as it is pressed), else where they are now.
QWidget *keysAsClickBegan();

} // namespace TypedText
