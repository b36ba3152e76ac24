/*
 * Lays out thumbnails of stored files in a grid of fixed cells, with no layout object. The
 * constructor makes one tile per file, the size functions work out columns and rows from a width,
 * and resizeEvent() places the tiles by the same arithmetic. Both sides share columnsFor() and the
 * cell constants, so the height asked for matches the rows placed.
 */
#include "ui/widgets/file_list_review_widget.h"

#include "ui/util/big_image_preview.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/file_preview_widget.h"
#include "ui/widgets/my_image_widget.h"
#include "ui/widgets/svg_icon.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

constexpr int tileSide = 44;
constexpr int tileMargin = 8; // above each tile and to its right
constexpr int tileSpacing = 8; // between neighbours in a row
// 44 + 8 + 8 = 60 across and 8 + 44 = 52 down; the last cell of a row does without its spacing.
constexpr int cellWidth = tileSide + tileMargin + tileSpacing;
constexpr int cellHeight = tileMargin + tileSide;

// A button around one thumbnail; the thumbnail itself takes no input.
class ReviewTile final : public QAbstractButton
{
public:
    ReviewTile(QWidget *thumbnail, const QString &name, QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(tileSide, tileSide);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(name);
        // The tile takes over the thumbnail, which lets the mouse through so that the click
        // reaches the button.
        thumbnail->setParent(this);
        thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
        thumbnail->setGeometry(rect());
    }

protected:
    // The button must implement this, but the thumbnail draws itself as its child.
    void paintEvent(QPaintEvent *) override { }
};

} // namespace

QWidget *FileListReviewWidget::buildPreviewWidget(const QString &fileId, const QString &suffix, QWidget *parent)
{
    // Whatever the preview shows as pages or text gets the document icon.
    const FilePreviewWidget::Kind kind = FilePreviewWidget::kindOf(fileId, suffix);
    if (kind == FilePreviewWidget::Kind::document || kind == FilePreviewWidget::Kind::text) {
        auto *icon = new QLabel(parent);
        icon->setFixedSize(tileSide, tileSide);
        icon->setPixmap(
            svgIcon(QStringLiteral(":/assets/images/icon_pdf.svg"), QSize(tileSide, tileSide), AppStyle::primary, 2));
        return icon;
    }
    return new MyImageWidget(0, fileId, 0, {}, parent);
}

FileListReviewWidget::FileListReviewWidget(const QList<FileUploadInfo> &files, QWidget *parent)
    : QWidget(parent)
{
    for (const FileUploadInfo &file : files) {
        // Absent ids and suffixes become empty strings instead of being skipped, so that index i
        // means the same file in both lists and in the tiles.
        m_ids.append(file.id.value_or(QString()));
        m_suffixes.append(file.fileSuffix.value_or(QString()));
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth() only when the policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int i = 0; i < m_ids.size(); ++i) {
        auto *tile
            = new ReviewTile(buildPreviewWidget(m_ids[i], m_suffixes[i]), QStringLiteral("附件%1").arg(i + 1), this);
        connect(tile, &QAbstractButton::clicked, this, [this, i] { startBigImagePage(this, m_ids, i, m_suffixes); });
        m_tiles.append(tile);
    }
}

int FileListReviewWidget::columnsFor(int width)
{
    // n cells take n * cellWidth - tileSpacing; at least one per row.
    return qMax(1, (width + tileSpacing) / cellWidth);
}

int FileListReviewWidget::heightFor(qsizetype files, int width)
{
    if (files <= 0)
        return 0;
    const int columns = columnsFor(width);
    // Rounded up to whole rows: 7 files in 3 columns give (7 + 2) / 3 = 3 rows, 156 high.
    return int((files + columns - 1) / columns) * cellHeight;
}

int FileListReviewWidget::heightForWidth(int width) const
{
    return heightFor(m_tiles.size(), width);
}

QSize FileListReviewWidget::sizeHint() const
{
    if (m_tiles.isEmpty())
        return QSize(0, 0);
    // The preferred size is all the files in a single row.
    return QSize(int(m_tiles.size()) * cellWidth - tileSpacing, cellHeight);
}

QSize FileListReviewWidget::minimumSizeHint() const
{
    return m_tiles.isEmpty() ? QSize(0, 0) : QSize(tileSide + tileMargin, cellHeight);
}

void FileListReviewWidget::resizeEvent(QResizeEvent *)
{
    const int columns = columnsFor(width());
    // In 3 columns tile 4 is in column 1 of row 1: x = 60, y = 52 + 8 = 60.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->move((i % columns) * cellWidth, (i / columns) * cellHeight + tileMargin);
}

#include "moc_file_list_review_widget.cpp"
