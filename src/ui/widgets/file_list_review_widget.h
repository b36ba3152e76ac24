#pragma once

#include "model/entity/file_upload_info.h"

#include <QList>
#include <QWidget>

// A read-only wrapping row of 44 x 44 thumbnails of stored files: documents
// as a document icon, anything else as the picture. A tap opens the preview
// page at that file with all of them.
class FileListReviewWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit FileListReviewWidget(const QList<FileUploadInfo> &files, QWidget *parent = nullptr);

    // The thumbnail of one file.
    static QWidget *buildPreviewWidget(const QString &fileId, const QString &suffix, QWidget *parent = nullptr);

    // The tappable tiles, in list order.
    QList<QWidget *> tiles() const { return m_tiles; }

    // The height of a list of that many files at a width.
    static int heightFor(qsizetype files, int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static int columnsFor(int width);

    QStringList m_ids;
    QStringList m_suffixes;
    QList<QWidget *> m_tiles;
};
