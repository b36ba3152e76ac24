#pragma once

#include "ui/widgets/file_upload_progress_item.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class FlowLayout;

// What a form reads back from its multi-file upload section. Only the
// section adds and removes items; the page reads it and may clear it.
class FileBulkUploadWidgetController : public QObject
{
    Q_OBJECT
public:
    using Item = FileUploadProgressItemController::Pointer;

    explicit FileBulkUploadWidgetController(QObject *parent = nullptr);

    const QList<Item> &items() const { return m_items; }
    // The results of the items that have one, in item order.
    QList<FileUploadInfo> uploadInfoList() const;
    // True for no items, else only when every item has a result.
    bool isUploadComplete() const;
    // Removes every item; running uploads go on and their results are dropped.
    void clear();

    // For the section.
    void addItemControllers(const QList<Item> &items);
    void removeItemController(const Item &item);

Q_SIGNALS:
    void itemsChanged();

private:
    QList<Item> m_items;
};

// The multi-file upload section: the title, 8 px, then a wrapping row of one
// tile per item and the add tile while fewer than 9 items are listed. Every
// picked file starts uploading at once; all run side by side.
class FileBulkUploadWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxForAdd = 9;

    // Takes the title view; the controller stays the page's.
    FileBulkUploadWidget(QWidget *title, FileBulkUploadWidgetController *controller, QWidget *parent = nullptr);

    FileBulkUploadWidgetController *controller() const { return m_controller; }
    // The tiles on show, in item order, and the add tile (null when gone).
    QList<FileUploadProgressItemWidget *> tiles() const;
    QAbstractButton *addTile() const { return m_add; }

    // What the add tile does: picks image and PDF files and lists them.
    [[nodiscard]] QCoro::Task<void> pickAndUpload();

private:
    void rebuild();

    FileBulkUploadWidgetController *m_controller;
    FlowLayout *m_flow;
    QAbstractButton *m_add = nullptr;
    QPointer<QWidget> m_title;
    QHash<const FileUploadProgressItemController *, FileUploadProgressItemWidget *> m_tiles;
};
