#pragma once

// How a reader meets a one-line field (QLineEdit): what Qt's own node gives
// (an editable text named by its label or placeholder, its value, caret,
// selection, character boxes and edits), answered by the client, over the
// field's public API. Qt 6.4's node walks word and sentence boundaries
// until one says it starts or ends an item, which never comes in Chinese
// text nor at the text's end: a reader asking for the word at the caret
// froze the program. Its text attributes come as empty runs, which Orca
// 43 reads as the text one character short. Here every boundary query ends
// within the text, and the attributes are one run over it. A field that
// hides what it holds (a password) reads as its mask, never its text.
// A multi-line box (QPlainTextEdit) reads the same way, lines as it draws
// them, and takes a reader's edit only where the person could type: Qt's
// own node edits its document past read-only.
namespace LineEditAccess {

// Once per process, before the first field is read (KeyboardFocus::install
// does it).
void install();

} // namespace LineEditAccess
