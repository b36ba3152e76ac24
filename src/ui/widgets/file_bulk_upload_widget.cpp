/*
 * Keeps a list of upload items in a controller and mirrors it as tiles in a wrapping row. A pick
 * makes one item per file and appends them to the controller; each change there emits
 * itemsChanged, which runs rebuild() to match the tiles to the list. A tile's removal goes the
 * same way: it alters the controller, and the tile goes only in the rebuild that follows.
 */
#include "ui/widgets/file_bulk_upload_widget.h"

#include "ui/access/keyboard_focus.h"
#include "ui/util/k_file_picker.h"
#include "ui/widgets/flow_layout.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVBoxLayout>

FileBulkUploadWidgetController::FileBulkUploadWidgetController(QObject *parent)
    : QObject(parent)
{
}

QList<FileUploadInfo> FileBulkUploadWidgetController::uploadInfoList() const
{
    QList<FileUploadInfo> done;
    for (const Item &item : m_items) {
        if (item->result())
            done.append(*item->result());
    }
    return done;
}

bool FileBulkUploadWidgetController::isUploadComplete() const
{
    return std::all_of(m_items.cbegin(), m_items.cend(), [](const Item &item) { return item->result().has_value(); });
}

void FileBulkUploadWidgetController::clear()
{
    m_items.clear();
    Q_EMIT itemsChanged();
}

void FileBulkUploadWidgetController::addItemControllers(const QList<Item> &items)
{
    m_items.append(items);
    Q_EMIT itemsChanged();
}

void FileBulkUploadWidgetController::removeItemController(const Item &item)
{
    // An item that is not listed, such as one already cleared, causes no signal and so no rebuild.
    if (m_items.removeOne(item))
        Q_EMIT itemsChanged();
}

FileBulkUploadWidget::FileBulkUploadWidget(
    QWidget *title, FileBulkUploadWidgetController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_title(title)
{
    setObjectName(QStringLiteral("bulkUpload"));
    QVBoxLayout *column = uploadSectionColumn(this, title);
    auto *tiles = new QWidget(this);
    m_flow = new FlowLayout(tiles, 8, 8);
    column->addWidget(tiles);
    // The controller is held as a plain pointer and read without a check, so it must not be null
    // and must outlive the section. The first rebuild shows items it already holds.
    connect(m_controller, &FileBulkUploadWidgetController::itemsChanged, this, &FileBulkUploadWidget::rebuild);
    rebuild();
}

QList<FileUploadProgressItemWidget *> FileBulkUploadWidget::tiles() const
{
    QList<FileUploadProgressItemWidget *> shown;
    for (const auto &item : m_controller->items()) {
        if (auto *tile = m_tiles.value(item.get()))
            shown.append(tile);
    }
    return shown;
}

QCoro::Task<void> FileBulkUploadWidget::pickAndUpload()
{
    // The section may be gone by the time the picker closes, so after the wait only this guarded
    // pointer is used and no member.
    QPointer<FileBulkUploadWidgetController> controller = m_controller;
    const QList<KFile> files = co_await KFilePicker::pickFiles(kFileExtensions, true);
    if (!controller || files.isEmpty())
        co_return;
    QList<FileUploadProgressItemController::Pointer> items;
    for (const KFile &file : files)
        items.append(FileUploadProgressItemController::init(file.path));
    // Added as one batch, so several files cost a single rebuild.
    controller->addItemControllers(items);
}

void FileBulkUploadWidget::rebuild()
{
    const QList<FileUploadProgressItemController::Pointer> &items = m_controller->items();
    // Tiles of removed items go; the others stay as they are. The focus on a
    // removed tile moves to the add tile.
    bool heldFocus = false;
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        const bool listed = std::any_of(
            items.cbegin(), items.cend(), [&](const auto &item) { return item.get() == it.key(); });
        if (listed) {
            ++it;
            continue;
        }
        // Asked before hide(), since hiding a widget takes the focus from it.
        heldFocus = heldFocus || KeyboardFocus::holdsFocus(it.value());
        it.value()->hide();
        // Not deleted at once: the removal may have been started by a click inside this very tile,
        // whose handler is still running.
        it.value()->deleteLater();
        it = m_tiles.erase(it);
    }
    // Empties the row so that it can be refilled in list order. Deleting a layout item leaves its
    // widget alive.
    while (QLayoutItem *placed = m_flow->takeAt(0))
        delete placed;
    QWidget *host = m_flow->parentWidget();
    for (const auto &item : items) {
        FileUploadProgressItemWidget *tile = m_tiles.value(item.get());
        if (!tile) {
            const QPointer<FileBulkUploadWidgetController> controller = m_controller;
            // The callback holds the item weakly and so does not prolong its life; the locked
            // pointer keeps it alive while it is being removed.
            const std::weak_ptr<FileUploadProgressItemController> weak = item;
            tile = new FileUploadProgressItemWidget(item, {}, [controller, weak] {
                if (const auto removed = weak.lock(); removed && controller)
                    controller->removeItemController(removed);
            }, host);
            // Keyed by the item's address, so every change of the list must reach rebuild() before
            // new items are made: a freed address could come back for another item and find the
            // old tile.
            m_tiles.insert(item.get(), tile);
        }
        m_flow->addWidget(tile);
        tile->show();
    }
    // The add tile stands for 0 to 8 items. At nine it goes, and a removal back to eight makes a
    // new one.
    if (items.size() < kMaxForAdd) {
        if (!m_add) {
            m_add = makeFileAddTile([self = QPointer<FileBulkUploadWidget>(this)] {
                if (self)
                    startDetached(self->pickAndUpload());
            }, host, m_title);
        }
        m_flow->addWidget(m_add);
        m_add->show();
    } else if (m_add) {
        m_add->hide();
        m_add->deleteLater();
        m_add = nullptr;
    }
    m_flow->invalidate();
    updateGeometry();
    // Tiles made now would be the window's last Tab stops: Tab goes the
    // flow's way, the add tile last.
    QList<QWidget *> flowOrder;
    for (int i = 0; i < m_flow->count(); ++i)
        flowOrder.append(m_flow->itemAt(i)->widget());
    // Numbered as they stand now: a removal renumbers the ones after it.
    for (qsizetype i = 0; i < items.size(); ++i)
        nameTileCross(m_tiles.value(items.at(i).get())->deleteButton(), m_title, int(i) + 1);
    KeyboardFocus::placeStopsBefore(flowOrder, host);
    // Going from ten items to nine leaves no add tile, and the focus is then not placed here.
    if (heldFocus && m_add)
        m_add->setFocus(Qt::OtherFocusReason);
}

#include "moc_file_bulk_upload_widget.cpp"
