/*
 * Runs the upload of a picked file and draws its small square tile, with the helpers that upload
 * sections share. The item starts its upload on creation, keeps progress, result and failure, and
 * tells one registered callback after each change. The tile registers that callback, redraws from
 * the item's state and passes a finished result on to its owner. Item and tile have separate
 * lifetimes: the running coroutine keeps the item alive, while the tile withdraws its callback
 * when it is destroyed.
 */
#include "ui/widgets/file_upload_progress_item.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace file_upload_item {

const QColor kTileBorder = QColor::fromRgba(0xFFEDEDED);
// The alpha of 0xCC is 80 %, so the picture stays faintly visible under the failure text.
const QColor kFailedGround = QColor::fromRgba(0xCCCCCCCC);
const QColor kBlue = QColor::fromRgba(0xFF3D9BDD);
const QColor kCrossGround = QColor::fromRgba(0xFFCCCCCC);
constexpr int kCross = 12;

// The failure box over the whole tile; a tap retries.
class RetryBox final : public QAbstractButton
{
public:
    explicit RetryBox(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("retryBox"));
        setText(QStringLiteral("上传失败\n点击重试"));
        setAccessibleName(QStringLiteral("上传失败，点击重试"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), kFailedGround);
        p.setFont(AppStyle::font(10));
        p.setPen(kBlue);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

class Cross final : public QAbstractButton
{
public:
    explicit Cross(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("cross"));
        // A general name; nameTileCross() replaces it where a tile belongs to a titled section.
        setAccessibleName(QStringLiteral("删除"));
        setFixedSize(kCross, kCross);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), kCrossGround);
        p.drawPixmap(0, 0, svgIcon(QStringLiteral(":/assets/images/icon_clear.svg"), size()));
    }
};

bool isPdf(const QString &path)
{
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// The picked picture at tile size; nothing for a PDF or an unreadable file.
QImage tilePicture(const QString &path)
{
    if (isPdf(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Scales so that the shorter side becomes 44: 4000 x 3000 is read as 58 x 44, and paintEvent()
    // cuts 7 off the left. Both sides stay at least 44 even when the auto transform turns the
    // picture. Where the format tells no size, the picture is read unscaled.
    if (full.isValid())
        reader.setScaledSize(full.scaled(FileUploadProgressItemWidget::kSize, FileUploadProgressItemWidget::kSize,
            Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

} // namespace file_upload_item

FileUploadProgressItemController::FileUploadProgressItemController(QString file, FileLoader &loader)
    : m_file(std::move(file))
    , m_loader(&loader)
{
}

FileUploadProgressItemController::Pointer FileUploadProgressItemController::init(
    const QString &filePath, FileLoader &loader)
{
    // The constructor is private, which rules out make_shared. The shared pointer must own the
    // item before uploadFile() runs, since that calls shared_from_this().
    Pointer item(new FileUploadProgressItemController(filePath, loader));
    startDetached(item->uploadFile());
    return item;
}

QCoro::Task<void> FileUploadProgressItemController::uploadFile()
{
    // A coroutine keeps its parameters in its frame, so the pointer passed here holds the item
    // until the attempt ends; a member coroutine would hold only a bare this.
    return runUpload(shared_from_this());
}

QCoro::Task<void> FileUploadProgressItemController::runUpload(Pointer item)
{
    // Tested before m_failed is cleared, so a retry on a file that has since vanished leaves the
    // failure box up.
    if (!QFileInfo::exists(item->m_file))
        co_return;
    item->m_failed = false;
    // Weak, so that a progress callback kept by the loader does not keep the item alive.
    const std::weak_ptr<FileUploadProgressItemController> weak = item;
    FileLoader::Progress onProgress = [weak](qint64 sent, qint64 total) {
        const Pointer reported = weak.lock();
        // A total of zero or less gives no usable fraction; otherwise 512 of 2048 bytes gives
        // 0.25.
        if (!reported || total <= 0)
            return;
        reported->m_progress = double(sent) / double(total);
        reported->updateWidget(false);
    };
    try {
        const QString path = item->m_file;
        FileUploadInfo info = co_await item->m_loader->upload(path, onProgress);
        // Stored before the callback, because the tile's refresh(true) reads the result to hand it
        // on.
        item->m_result = std::move(info);
        item->m_failed = false;
        item->updateWidget(true);
    } catch (...) {
        // Whatever the upload throws ends here as a state, so nothing escapes into the detached
        // task; the tile then offers the retry.
        item->m_failed = true;
        item->updateWidget(false);
    }
}

// There is one callback at a time: a new tile for the same item takes over from the old one.
void FileUploadProgressItemController::setUploadWidgetCallback(WidgetCallback callback, const void *owner)
{
    m_callback = std::move(callback);
    m_callbackOwner = owner;
}

void FileUploadProgressItemController::updateWidget(bool uploaded)
{
    // The tile may drop or replace its callback while it runs.
    const WidgetCallback callback = m_callback;
    if (callback)
        callback(uploaded);
}

void FileUploadProgressItemController::dispose(const void *owner)
{
    // A rebuilt field makes the new tile before the old one is deleted. The old tile's late
    // dispose() then names an owner that no longer matches and must leave the new callback alone.
    // The owner is only compared, never dereferenced.
    if (owner && owner != m_callbackOwner)
        return;
    m_callback = nullptr;
    m_callbackOwner = nullptr;
}

// The picture is read through m_item, since the item parameter has been moved from by then; this
// relies on m_item being declared before m_picture.
FileUploadProgressItemWidget::FileUploadProgressItemWidget(FileUploadProgressItemController::Pointer item,
    std::function<void(const FileUploadInfo &)> onUploaded, std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_onUploaded(std::move(onUploaded))
    , m_picture(file_upload_item::tilePicture(m_item->file()))
    , m_retry(new file_upload_item::RetryBox(this))
    , m_delete(new file_upload_item::Cross(this))
{
    setObjectName(QStringLiteral("uploadTile"));
    setFixedSize(kSize, kSize);
    m_retry->setGeometry(rect());
    connect(m_retry, &QAbstractButton::clicked, this, [this] {
        // The task runs at once up to its first suspension, so m_failed is already cleared when
        // the refresh below hides the box.
        startDetached(m_item->uploadFile());
        refresh(false);
    });
    // With a side of 12 in a tile of 44, the cross starts at x = 32.
    m_delete->move(kSize - file_upload_item::kCross, 0);
    connect(m_delete, &QAbstractButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete)
            onDelete();
    });
    // The item can outlive the tile, so the callback checks that the tile still exists.
    const QPointer<FileUploadProgressItemWidget> self(this);
    m_item->setUploadWidgetCallback(
        [self](bool uploaded) {
            if (self)
                self->refresh(uploaded);
        },
        this);
    // Passing false draws the present state without reporting a result again when the tile is made
    // for an upload already finished.
    refresh(false);
}

FileUploadProgressItemWidget::~FileUploadProgressItemWidget()
{
    m_item->dispose(this);
}

void FileUploadProgressItemWidget::refresh(bool uploaded)
{
    m_retry->setVisible(m_item->failed());
    // The retry box covers the whole tile and would otherwise take the taps meant for the cross.
    m_delete->raise();
    AppStyle::setAccessible(this, stateName(), QAccessible::Graphic);
    update();
    if (uploaded && m_item->result() && m_onUploaded)
        m_onUploaded(*m_item->result());
}

QString FileUploadProgressItemWidget::stateName() const
{
    const QString name = QFileInfo(m_item->file()).fileName();
    // Failure is asked first, then the result; what remains is shown as running, with 0.25 read as
    // 25%.
    if (m_item->failed())
        return name + QStringLiteral("，上传失败");
    if (m_item->result())
        return name + QStringLiteral("，已上传");
    return name + QStringLiteral("，上传中 %1%").arg(qRound(m_item->progress() * 100));
}

void FileUploadProgressItemWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_picture.isNull()) {
        // Centred crop of the picture, as a cover fit.
        const QRect source((m_picture.width() - kSize) / 2, (m_picture.height() - kSize) / 2, kSize, kSize);
        p.drawImage(rect(), m_picture, source);
    }
    // The bar takes the bottom 2 px: at 0.25 the blue part is 11 px wide over the grey track. It
    // goes at full progress, even before the result arrives, and on failure.
    if (!m_item->failed() && m_item->progress() < 1) {
        const QRectF track(0, kSize - 2, kSize, 2);
        p.fillRect(track, file_upload_item::kTileBorder);
        p.fillRect(QRectF(0, kSize - 2, kSize * std::clamp(m_item->progress(), 0.0, 1.0), 2), file_upload_item::kBlue);
    }
    QPen border(file_upload_item::kTileBorder, 0.5);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
}

QAbstractButton *makeFileAddTile(std::function<void()> onTap, QWidget *parent, const QWidget *title)
{
    auto *picture = new QLabel;
    picture->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_add_file.svg"),
        QSize(FileUploadProgressItemWidget::kSize, FileUploadProgressItemWidget::kSize)));
    picture->setFixedSize(FileUploadProgressItemWidget::kSize, FileUploadProgressItemWidget::kSize);
    auto *tile = new RippleWidget(picture, parent);
    tile->setObjectName(QStringLiteral("addTile"));
    tile->setText(QStringLiteral("添加文件"));
    tile->setFixedSize(FileUploadProgressItemWidget::kSize, FileUploadProgressItemWidget::kSize);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setOnTap(std::move(onTap));
    // A tile with no section name is left with the text set above.
    if (const QString name = uploadSectionName(title); !name.isEmpty()) {
        tile->setAccessibleName(QStringLiteral("添加") + name);
        tile->setAccessibleDescription(QStringLiteral("添加文件"));
    }
    return tile;
}

// Accepts null or a widget that is no label, as the cast then yields null. The accessible name is
// preferred; rich text without one gives an empty name, so that no markup is read out.
QString uploadSectionName(const QWidget *title)
{
    const auto *label = qobject_cast<const QLabel *>(title);
    if (!label)
        return {};
    // A required title reads "* " first; the section's name goes without it.
    QString name = label->accessibleName();
    if (name.isEmpty() && label->textFormat() != Qt::RichText)
        name = label->text();
    if (name.startsWith(QStringLiteral("* ")))
        name = name.mid(2);
    return name;
}

// The number counts from 1. Without a section name the result is "删除 第1张".
void nameTileCross(QAbstractButton *cross, const QWidget *title, int number)
{
    // Every picture has a cross: the name tells whose.
    QStringList name { QStringLiteral("删除") };
    if (const QString section = uploadSectionName(title); !section.isEmpty())
        name << section;
    name << QStringLiteral("第%1张").arg(number);
    cross->setAccessibleName(name.join(u' '));
}

QVBoxLayout *uploadSectionColumn(QWidget *section, QWidget *title)
{
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without a title the gap is left out too, so the content starts at the top.
    if (title) {
        column->addWidget(title);
        column->addSpacing(8);
    }
    return column;
}

QAbstractButton *makeTileCross(std::function<void()> onTap, QWidget *parent)
{
    auto *cross = new file_upload_item::Cross(parent);
    // The connection owns the callback and ends with the cross; an empty function is allowed and
    // does nothing.
    QObject::connect(cross, &QAbstractButton::clicked, cross, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return cross;
}

#include "moc_file_upload_progress_item.cpp"
