/*
 * Asks where one file should be saved and answers the path; nothing is written to disk here.
 * saveFile cleans the suggested name, then awaits the runner held in saveDialogRunner(), which is
 * runSaveDialog until setDialogRunner replaces it.
 */
#include "ui/util/k_file_saver.h"

#include "ui/util/file_dialogs.h"
#include "util/file_util.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace k_file_saver {

QCoro::Task<QString> runSaveDialog(QString suggestedName)
{
    QPointer<QFileDialog> dialog = FileDialogs::create(QApplication::activeWindow());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // writableLocation answers an empty string when it cannot determine the folder.
    if (folder.isEmpty())
        folder = QDir::homePath();
    dialog->setDirectory(folder);
    dialog->selectFile(suggestedName);
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    // A dialog destroyed during the wait gives the same empty path as a cancel.
    if (!dialog)
        co_return QString();
    QString chosen;
    if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    dialog->deleteLater();
    co_return chosen;
}

KFileSaver::DialogRunner &saveDialogRunner()
{
    static KFileSaver::DialogRunner runner = runSaveDialog;
    return runner;
}

} // namespace k_file_saver

void KFileSaver::setDialogRunner(DialogRunner runner)
{
    // Calling an empty std::function would throw, so an empty runner restores the real dialog.
    k_file_saver::saveDialogRunner() = runner ? std::move(runner) : DialogRunner(k_file_saver::runSaveDialog);
}

QCoro::Task<QString> KFileSaver::saveFile(QString suggestedName)
{
    const QString plain = FileUtil::plainFileName(suggestedName);
    co_return co_await k_file_saver::saveDialogRunner()(plain);
}
