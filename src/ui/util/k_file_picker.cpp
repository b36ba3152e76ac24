#include "ui/util/k_file_picker.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace {

QCoro::Task<QStringList> runFileDialog(QString filter, bool allowMultiple)
{
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog)
        co_return QStringList();
    QStringList chosen;
    if (result == QDialog::Accepted)
        chosen = dialog->selectedFiles();
    dialog->deleteLater();
    co_return chosen;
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
        while (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            patterns << QStringLiteral("*.") + extension;
    }
    return QStringLiteral("files (%1)").arg(patterns.join(QLatin1Char(' ')));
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
        if (!allowMultiple)
            break;
    }
    co_return files;
}

QCoro::Task<QList<KFile>> KFilePicker::pickPhotos()
{
    return pickFiles(kImageExtensions, false);
}
