/*
 * Asks for files through an asynchronous dialog and wraps the chosen paths as KFile values.
 * pickFiles builds the name filter, awaits whichever runner dialogRunner() holds, then converts
 * the answer; pickPhotos takes the same path with the image extensions and a single file. The
 * runner is shared by the whole process, so a replacement stays in force until setDialogRunner is
 * called again.
 */
#include "ui/util/k_file_picker.h"

#include "ui/util/file_dialogs.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>

#include <algorithm>

namespace {

QCoro::Task<QStringList> runFileDialog(QString filter, bool allowMultiple)
{
    QPointer<QFileDialog> dialog = FileDialogs::create(QApplication::activeWindow());
    dialog->setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    // The dialog can be destroyed during the wait; the QPointer then reads null, which counts as a
    // cancel.
    if (!dialog)
        co_return QStringList();
    QStringList chosen;
    if (result == QDialog::Accepted)
        chosen = dialog->selectedFiles();
    // Deferred, because the coroutine may be resumed from inside the dialog's own finished signal.
    dialog->deleteLater();
    co_return chosen;
}

bool isImagePattern(const QString &pattern)
{
    // These extensions carry their dot, so '*' + ".jpg" gives "*.jpg", the form nameFilter builds;
    // "*.JPG" matches too.
    for (const QString &extension : kImageExtensions) {
        if (pattern.compare(u'*' + extension, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

KFilePicker::DialogRunner &dialogRunner()
{
    static KFilePicker::DialogRunner runner = runFileDialog;
    return runner;
}

} // namespace

QString KFilePicker::nameFilter(const QStringList &extensions)
{
    QStringList patterns;
    for (QString extension : extensions) {
        // "pdf" and ".pdf" both become "*.pdf"; an entry that is empty or only dots is dropped.
        while (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            patterns << QStringLiteral("*.") + extension;
    }
    QString name = QStringLiteral("文档");
    // all_of is true for an empty list, hence the isEmpty test. For .jpg and .pdf the result is
    // "图片和文档 (*.jpg *.pdf)".
    if (!patterns.isEmpty() && std::all_of(patterns.cbegin(), patterns.cend(), isImagePattern))
        name = QStringLiteral("图片");
    else if (std::any_of(patterns.cbegin(), patterns.cend(), isImagePattern))
        name = QStringLiteral("图片和文档");
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

void KFilePicker::setDialogRunner(DialogRunner runner)
{
    dialogRunner() = runner ? std::move(runner) : DialogRunner(runFileDialog);
}

QCoro::Task<QList<KFile>> KFilePicker::pickFiles(QStringList extensions, bool allowMultiple)
{
    const QString filter = nameFilter(extensions);
    const QStringList paths = co_await dialogRunner()(filter, allowMultiple);
    QList<KFile> files;
    for (const QString &path : paths) {
        files.append(KFile { path });
        // Holds a replaced runner to one file too, should it answer several.
        if (!allowMultiple)
            break;
    }
    co_return files;
}

QCoro::Task<QList<KFile>> KFilePicker::pickPhotos()
{
    return pickFiles(kImageExtensions, false);
}
