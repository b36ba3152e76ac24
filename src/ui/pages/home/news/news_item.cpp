/*
 * Paints one news row and works out where its parts lie. The picture box is fixed to the right
 * edge, and the text column takes what is left of it, so both follow the row's width. The title
 * runs down from the top of that column while the meta line sits at its bottom. The code keeps no
 * state of its own between rows except the default picture, which is drawn once and reused.
 */
#include "ui/pages/home/news/news_item.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/net_image_widget.h"
#include "util/text_util.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>

namespace news_item {

constexpr int kInset = 15;
constexpr int kGap = 15;
constexpr int kTitleLines = 2;
constexpr qreal kRadius = 5;

// The texts' column: from the left inset to the gap before the picture.
QRect textsRect(const QRect &row)
{
    const QRect picture = NewsItem::pictureRect(row);
    // QRect's corner points are inclusive, hence the extra 1. For a row of 375 x 100 at 0,0 the
    // picture starts at x 236, so the texts span x 15 to 220 and y 15 to 84.
    return QRect(QPoint(row.left() + kInset, row.top() + kInset), QPoint(picture.left() - kGap - 1, row.bottom() - kInset));
}

// The default picture, drawn once at twice the box's size.
const QImage &fallbackPicture()
{
    static const QImage picture = [] {
        QImage image(NewsItem::kPicture * 2, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer avatar(QStringLiteral(":/assets/images/icon_avatar_def.svg"));
        avatar.render(&painter, fittedRect(avatar.defaultSize(), QRectF(image.rect()), ImageFit::cover));
        return image;
    }();
    return picture;
}

} // namespace news_item

QString NewsItem::metaText(const InformationInfo &info)
{
    return StringUtils::getYMDDay(info.createTime) + QStringLiteral("    ") + QString::number(info.readeNum)
        + QStringLiteral("阅读    ") + QString::number(info.likes) + QStringLiteral("赞");
}

QStringList NewsItem::titleLines(const QString &title, int width)
{
    const QFont font = AppStyle::font(12);
    const QFontMetrics metrics(font);
    // A row narrower than the insets and the picture gives a negative width, which is raised to 0.
    width = std::max(0, width);
    QStringList lines;
    QTextLayout layout(title, font);
    layout.beginLayout();
    for (int i = 0; i < news_item::kTitleLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Setting the width is what breaks the text: the line's length is known only afterwards,
        // and the next createLine() goes on from its end. A title that fits on the first line ends
        // the loop there.
        line.setLineWidth(width);
        // The last line takes the rest, cut.
        if (i == news_item::kTitleLines - 1)
            lines << metrics.elidedText(title.mid(line.textStart()), Qt::ElideRight, width);
        else
            lines << title.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QRect NewsItem::pictureRect(const QRect &row)
{
    // right() is the last pixel inside the row, hence the + 1. At width 375 that is 374 - 15 - 124
    // + 1 = 236, which leaves 15 free pixels at the right.
    return QRect(QPoint(row.right() - news_item::kInset - kPicture.width() + 1,
                     row.top() + (row.height() - kPicture.height()) / 2),
        kPicture);
}

void NewsItem::paint(QPainter &painter, const QRect &row, const InformationInfo &info, const Picture &picture,
    bool pressed)
{
    using namespace news_item;
    // The painter belongs to the caller; the matching restore at the end gives back its font, pen
    // and hints.
    painter.save();
    painter.fillRect(row, Qt::white);
    if (pressed)
        painter.fillRect(row, QColor(0, 0, 0, 18));
    const QRect texts = textsRect(row);
    painter.setFont(AppStyle::font(12));
    painter.setPen(Qt::black);
    const QFontMetrics title(painter.font());
    int top = texts.top();
    for (const QString &line : titleLines(info.title, texts.width())) {
        painter.drawText(QRect(texts.left(), top, texts.width(), title.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += title.lineSpacing();
    }
    painter.setFont(AppStyle::font(11));
    painter.setPen(AppStyle::hint);
    const QFontMetrics meta(painter.font());
    // Placed from the bottom, so the line stays put whether the title has one line or two.
    painter.drawText(QRect(texts.left(), texts.bottom() - meta.height() + 1, texts.width(), meta.height()),
        Qt::AlignLeft | Qt::AlignVCenter, meta.elidedText(metaText(info), Qt::ElideRight, texts.width()));

    // The picture cropped to fill its box, corners rounded; the default
    // picture when it could not be loaded; nothing while it loads.
    const QRectF box(pictureRect(row));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(box, kRadius, kRadius);
    painter.save();
    painter.setClipPath(clip);
    if (picture.state == Picture::State::loaded && !picture.image.isNull()) {
        painter.drawImage(fittedRect(picture.image.size(), box, ImageFit::cover), picture.image);
    } else if (picture.state == Picture::State::failed) {
        painter.drawImage(box, fallbackPicture());
    }
    // Lifts the rounded clip before the rule is drawn; the rule lies below the picture box and
    // would be cut away.
    painter.restore();
    // The rule under the row, inset by 15 at both ends.
    painter.fillRect(QRectF(row.left() + kInset, row.bottom() + 1 - 0.8, row.width() - 2 * kInset, 0.8), AppStyle::rule);
    painter.restore();
}
