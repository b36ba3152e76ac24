#pragma once

#include "model/entity/file_upload_info.h"
#include "view_model/base/file_loader.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

// One file on its way to the file service. Shared: the section's list, the
// tile and the running upload each hold it, so removing a tile, clearing the
// list or closing the page never leaves an upload writing into a freed item.
class FileUploadProgressItemController : public std::enable_shared_from_this<FileUploadProgressItemController>
{
public:
    using Pointer = std::shared_ptr<FileUploadProgressItemController>;
    using WidgetCallback = std::function<void(bool uploaded)>;

    // Makes the item for a local file and starts its upload at once, through
    // loader (which outlives the item); by default the installed one.
    static Pointer init(const QString &filePath, FileLoader &loader = fileLoader());

    const QString &file() const { return m_file; }
    // Bytes sent over bytes to send, 0 to 1.
    double progress() const { return m_progress; }
    bool failed() const { return m_failed; }
    const std::optional<FileUploadInfo> &result() const { return m_result; }

    // One attempt; ends when the attempt does and never fails. A file that
    // is gone changes nothing (the item stays at 0 without a failure).
    [[nodiscard]] QCoro::Task<void> uploadFile();

    // The tile's callback; owner tells whose it is, so a tile going away
    // drops only its own.
    void setUploadWidgetCallback(WidgetCallback callback, const void *owner = nullptr);
    void updateWidget(bool uploaded);
    // Drops the tile callback (only owner's when given); an upload goes on.
    void dispose(const void *owner = nullptr);

private:
    FileUploadProgressItemController(QString file, FileLoader &loader);
    static QCoro::Task<void> runUpload(Pointer item);

    QString m_file;
    FileLoader *m_loader;
    double m_progress = 0;
    bool m_failed = false;
    std::optional<FileUploadInfo> m_result;
    WidgetCallback m_callback;
    const void *m_callbackOwner = nullptr;
};

// The 44 x 44 tile of one upload: the picked picture (a PDF stays blank),
// a progress bar along the bottom while uploading, the box "上传失败\n点击重试"
// (a tap retries) after a failure, and a cross in the top-right corner.
class FileUploadProgressItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSize = 44;

    FileUploadProgressItemWidget(FileUploadProgressItemController::Pointer item,
        std::function<void(const FileUploadInfo &)> onUploaded, std::function<void()> onDelete,
        QWidget *parent = nullptr);
    ~FileUploadProgressItemWidget() override;

    const FileUploadProgressItemController::Pointer &item() const { return m_item; }
    QAbstractButton *retryBox() const { return m_retry; }
    QAbstractButton *deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh(bool uploaded);
    QString stateName() const;

    FileUploadProgressItemController::Pointer m_item;
    std::function<void(const FileUploadInfo &)> m_onUploaded;
    QImage m_picture;
    QAbstractButton *m_retry;
    QAbstractButton *m_delete;
};

// The add tile: the "add file" picture at 44 x 44 with an ink ripple.
// The tile is named after the section's title ("添加营业执照照片"), where a
// plain title is given, so a reader knows what it takes.
QAbstractButton *makeFileAddTile(std::function<void()> onTap, QWidget *parent = nullptr, const QWidget *title = nullptr);
// The column of an upload section: the title (when given), 8 px, then what
// the caller adds.
QVBoxLayout *uploadSectionColumn(QWidget *section, QWidget *title);
// The cross of a tile: a white clear icon of 12 on a 0xFFCCCCCC square.
QAbstractButton *makeTileCross(std::function<void()> onTap, QWidget *parent);
// What a section's title names ("营业执照" for "* 营业执照"), empty for no
// plain title.
QString uploadSectionName(const QWidget *title);
// Names a tile's cross by its section and the picture's place in it:
// "删除 营业执照 第1张".
void nameTileCross(QAbstractButton *cross, const QWidget *title, int number);
