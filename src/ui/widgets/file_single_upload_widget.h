#pragma once

#include "ui/widgets/file_upload_progress_item.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// What a form reads back from a one-image field: the stored file it opened
// with, or the upload picked in the field.
class FileSingleUploadController : public QObject
{
    Q_OBJECT
public:
    explicit FileSingleUploadController(QObject *parent = nullptr);

    const std::optional<FileUploadInfo> &initialFile() const { return m_initialFile; }
    void setInitialFile(std::optional<FileUploadInfo> file);
    const FileUploadProgressItemController::Pointer &currentUpload() const { return m_currentUpload; }
    void setCurrentUpload(FileUploadProgressItemController::Pointer upload);

    // The current upload's result when it has one, else the initial file.
    std::optional<FileUploadInfo> uploadInfo() const;
    // Drops both the current upload and the initial file.
    void clearCache();

Q_SIGNALS:
    void changed();

private:
    std::optional<FileUploadInfo> m_initialFile;
    FileUploadProgressItemController::Pointer m_currentUpload;
};

// A form field holding at most one stored image: the title, 8 px, then the
// add tile while empty, else the stored picture or the upload's tile, with
// the field's own cross on top.
class FileSingleUploadWidget : public QWidget
{
    Q_OBJECT
public:
    // Takes the title view; the controller stays the page's.
    FileSingleUploadWidget(QWidget *title, FileSingleUploadController *controller,
        std::function<void(const FileUploadInfo &)> onUploaded, QWidget *parent = nullptr);

    QAbstractButton *addTile() const { return m_add; }
    // The field's cross (null while empty) and the upload's tile (null without one).
    QAbstractButton *crossButton() const { return m_cross; }
    FileUploadProgressItemWidget *progressTile() const { return m_progress; }
    // The stored picture on show (null otherwise).
    QWidget *storedPicture() const { return m_stored; }

    [[nodiscard]] QCoro::Task<void> pickAndUpload();

private:
    void rebuild();

    QPointer<FileSingleUploadController> m_controller;
    std::function<void(const FileUploadInfo &)> m_onUploaded;
    QWidget *m_slot;
    QPointer<QWidget> m_title;
    QWidget *m_shown = nullptr;
    QAbstractButton *m_add = nullptr;
    QAbstractButton *m_cross = nullptr;
    FileUploadProgressItemWidget *m_progress = nullptr;
    QWidget *m_stored = nullptr;
};
