#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One picked file.
struct KFile
{
    QString path;
};

// Extension lists; a leading dot does not matter.
inline const QStringList kImageExtensions = { QStringLiteral(".jpg"), QStringLiteral(".png"), QStringLiteral(".jpeg") };
inline const QStringList kFileExtensions
    = { QStringLiteral(".jpg"), QStringLiteral(".png"), QStringLiteral(".jpeg"), QStringLiteral(".pdf") };
inline const QStringList kWordExtensions = { QStringLiteral("docx") };

// The platform's file-open dialog with one extension filter.
class KFilePicker
{
public:
    // Shows the dialog for the name filter and answers the chosen paths in
    // the dialog's order, nothing when cancelled. Replaceable for tests.
    using DialogRunner = std::function<QCoro::Task<QStringList>(QString nameFilter, bool allowMultiple)>;

    // The chosen files; the empty list when the user cancels.
    [[nodiscard]] static QCoro::Task<QList<KFile>> pickFiles(QStringList extensions, bool allowMultiple = false);
    [[nodiscard]] static QCoro::Task<QList<KFile>> pickPhotos();

    static QString nameFilter(const QStringList &extensions);
    static void setDialogRunner(DialogRunner runner);
};
