/*
 * Holds one image field of a form as two halves: a controller with the state, and a widget that
 * redraws from it. Each change to the controller emits changed(), and the widget answers by
 * throwing away what its 44 x 44 slot shows and building it anew. A pick hands a new upload to the
 * controller, which turns the add tile into a progress tile; the cross clears the controller,
 * which brings the add tile back. The widget therefore keeps no copy of the state and tolerates a
 * controller that is destroyed first.
 */
#include "ui/widgets/file_single_upload_widget.h"

#include "ui/access/keyboard_focus.h"
#include "ui/util/k_file_picker.h"
#include "ui/widgets/my_image_widget.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

namespace file_single_upload {

const QColor kTileBorder = QColor::fromRgba(0xFFEDEDED);

// The white 44 x 44 frame with a hairline border around the picture or tile.
class Frame final : public QWidget
{
public:
    explicit Frame(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(FileUploadProgressItemWidget::kSize, FileUploadProgressItemWidget::kSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(kTileBorder, 0.5));
        // The 0.5 pen is centred on the path, so an inset of 0.25 puts the stroke between 0 and
        // 0.5, wholly inside the widget.
        p.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
    }
};

} // namespace file_single_upload

FileSingleUploadController::FileSingleUploadController(QObject *parent)
    : QObject(parent)
{
}

void FileSingleUploadController::setInitialFile(std::optional<FileUploadInfo> file)
{
    m_initialFile = std::move(file);
    Q_EMIT changed();
}

// Leaves the initial file in place, so uploadInfo() can still fall back on it until this upload
// has a result.
void FileSingleUploadController::setCurrentUpload(FileUploadProgressItemController::Pointer upload)
{
    m_currentUpload = std::move(upload);
    Q_EMIT changed();
}

std::optional<FileUploadInfo> FileSingleUploadController::uploadInfo() const
{
    if (m_currentUpload && m_currentUpload->result())
        return m_currentUpload->result();
    return m_initialFile;
}

// Both go before the one signal, so the rebuild it triggers finds an empty field. An upload still
// running is not stopped: its coroutine holds the item too.
void FileSingleUploadController::clearCache()
{
    m_currentUpload.reset();
    m_initialFile.reset();
    Q_EMIT changed();
}

FileSingleUploadWidget::FileSingleUploadWidget(QWidget *title, FileSingleUploadController *controller,
    std::function<void(const FileUploadInfo &)> onUploaded, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_onUploaded(std::move(onUploaded))
{
    setObjectName(QStringLiteral("singleUpload"));
    m_title = title;
    QVBoxLayout *column = uploadSectionColumn(this, title);
    m_slot = new QWidget(this);
    m_slot->setFixedSize(FileUploadProgressItemWidget::kSize, FileUploadProgressItemWidget::kSize);
    column->addWidget(m_slot, 0, Qt::AlignLeft);
    // The signal reports later changes only; the direct call after it shows what the controller
    // already holds.
    connect(controller, &FileSingleUploadController::changed, this, &FileSingleUploadWidget::rebuild);
    rebuild();
}

QCoro::Task<void> FileSingleUploadWidget::pickAndUpload()
{
    // The widget may be gone when the picker returns, so after the co_await only this local guard
    // is used, no member.
    QPointer<FileSingleUploadController> controller = m_controller;
    const QList<KFile> files = co_await KFilePicker::pickFiles(kImageExtensions, false);
    if (!controller || files.isEmpty())
        co_return;
    controller->setCurrentUpload(FileUploadProgressItemController::init(files.first().path));
}

void FileSingleUploadWidget::rebuild()
{
    // Read before hide(), which takes the focus away from the old tile.
    const bool heldFocus = KeyboardFocus::holdsFocus(m_shown);
    if (m_shown) {
        m_shown->hide();
        // A tap on the cross runs clearCache(), changed() and this method while the cross is still
        // handling its click, so deleting it at once would free a widget in use.
        m_shown->deleteLater();
    }
    m_shown = nullptr;
    m_add = nullptr;
    m_cross = nullptr;
    m_progress = nullptr;
    m_stored = nullptr;
    if (!m_controller)
        return;
    const auto &initial = m_controller->initialFile();
    // The id is what the stored picture is loaded by, so an initial file without one counts as
    // empty.
    const bool hasInitial = initial && initial->id;
    const FileUploadProgressItemController::Pointer upload = m_controller->currentUpload();
    if (!hasInitial && !upload) {
        const QPointer<FileSingleUploadWidget> self(this);
        m_add = makeFileAddTile(
            [self] {
                if (self)
                    startDetached(self->pickAndUpload());
            },
            m_slot, m_title);
        m_shown = m_add;
    } else {
        auto *frame = new file_single_upload::Frame(m_slot);
        const QPointer<FileSingleUploadController> controller = m_controller;
        auto clear = [controller] {
            if (controller)
                controller->clearCache();
        };
        // An upload goes before a stored picture when the controller has both.
        if (upload) {
            m_progress = new FileUploadProgressItemWidget(upload, m_onUploaded, clear, frame);
            // The field's cross below stands in its place: one cross, told once.
            m_progress->deleteButton()->hide();
        } else {
            m_stored = new MyImageWidget(FileUploadProgressItemWidget::kSize, *initial->id,
                FileUploadProgressItemWidget::kSize, MyImageWidget::Options {}, frame);
        }
        // The field's cross, over the tile's corner, so a tap always reaches it.
        m_cross = makeTileCross(clear, frame);
        m_cross->move(frame->width() - m_cross->width(), 0);
        m_cross->raise();
        nameTileCross(m_cross, m_title, 1);
        m_shown = frame;
    }
    m_shown->move(0, 0);
    // A child added to a parent already on screen stays hidden until it is shown.
    m_shown->show();
    // Made now, it would be the window's last Tab stop.
    KeyboardFocus::placeStopsWhereTheyStand(m_shown);
    // The tile a key opened the file dialog from gives way to the picture:
    // its cross takes the focus, and the new tile after a removal.
    if (heldFocus)
        (m_add ? m_add : m_cross)->setFocus(Qt::OtherFocusReason);
}

#include "moc_file_single_upload_widget.cpp"
