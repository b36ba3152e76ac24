#pragma once

class QFileDialog;
class QWidget;

// Qt's own file dialog, set up alike for opening and saving: application
// modal over the active window, and wholly in the interface's language.
// Qt formats sizes and dates in the system's locale and leaves a few words
// untranslated; the dialog's list shows them in the interface's locale
// (zh_CN) instead, whatever the system's language.
namespace FileDialogs {

QFileDialog *create(QWidget *parent);

} // namespace FileDialogs
