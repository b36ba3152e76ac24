/*
 * Creates a file dialog whose list passes through a proxy that rewrites the size, type and date
 * texts and the column headers. The proxy keeps rows and columns in place and changes display text
 * alone, so icons and file names still come from the model below.
 */
#include "ui/util/file_dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace file_dialogs {

// The columns of Qt's file system model.
enum Column { nameColumn, sizeColumn, typeColumn, dateColumn };

class LocalisedFileList final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        // Names, other roles and a source that is not a QFileSystemModel pass through unchanged.
        if (role != Qt::DisplayRole || !files || index.column() == nameColumn)
            return QIdentityProxyModel::data(index, role);
        // The file model works on its own indexes, so the proxy's is mapped before the file is
        // asked about.
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        const QLocale locale; // the interface's, set at start
        switch (index.column()) {
        case sizeColumn:
            // Folders show no size; 1536 bytes read as 1.5 KB, in units of 1024 with one decimal.
            return info.isDir() ? QString() : locale.formattedDataSize(files->size(source), 1,
                                                  QLocale::DataSizeTraditionalFormat);
        case typeColumn:
            if (info.isDir())
                return QStringLiteral("文件夹");
            // The part after the last dot counts: "a.tar.gz" gives "GZ 文件", and a name without a
            // suffix gives the bare word.
            return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix().toUpper() + QStringLiteral(" 文件");
        case dateColumn:
            return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            switch (section) {
            case nameColumn:
                return QStringLiteral("名称");
            case sizeColumn:
                return QStringLiteral("大小");
            case typeColumn:
                return QStringLiteral("类型");
            case dateColumn:
                return QStringLiteral("修改日期");
            default:
                break;
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace file_dialogs

QFileDialog *FileDialogs::create(QWidget *parent)
{
    auto *dialog = new QFileDialog(parent);
    // Closing leaves the dialog alive, so its selection can still be read; it goes with its parent
    // or when the caller deletes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    // The proxy only takes effect in Qt's own dialog; a native one speaks the
    // system's language by itself.
    dialog->setProxyModel(new file_dialogs::LocalisedFileList(dialog));
    // The view is found by the object name Qt gives it; where it is absent, the widths are left
    // alone.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        // Sizes and dates are short; their columns fit them.
        details->header()->setSectionResizeMode(file_dialogs::sizeColumn, QHeaderView::ResizeToContents);
        details->header()->setSectionResizeMode(file_dialogs::dateColumn, QHeaderView::ResizeToContents);
    }
    return dialog;
}
