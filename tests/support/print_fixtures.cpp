/*
 * Makes PDF, PNG and text input in memory, and checks a PDF by rendering a page and testing its
 * pixels. At 72 dpi a point is a pixel, so the layout numbers of PrintDocumentBuilder serve
 * directly as pixel positions. Both QR checks therefore need an image at the scale of
 * renderedPage.
 */
#include "support/print_fixtures.h"

#include "util/print_document_builder.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>

namespace testsupport {

namespace print_fixtures {

// Rounds outward to whole pixels, then drops 2 on each side to keep off the edges: a side of 60
// from x = 440 covers 440 to 499 and shrinks to 442 to 497.
QRect qrBox(qreal right)
{
    const QRectF area = PrintDocumentBuilder::contentRect();
    const qreal side = PrintDocumentBuilder::kQrSide;
    return QRectF(right - side, area.top(), side, side).toAlignedRect().adjusted(2, 2, -2, -2);
}

// The grey value is weighted, so pure red (87) and pure blue (39) count as dark, pure green (127)
// as light.
bool dark(QRgb pixel)
{
    return qGray(pixel) < 96;
}

} // namespace print_fixtures

QByteArray drawnA4Pdf(int pageCount, const std::function<void(QPainter &painter, int page)> &paintPage)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        paintPage(painter, page);
    }
    // Ending the painter writes the rest of the PDF into the buffer, so it has to come before
    // bytes is returned.
    painter.end();
    return bytes;
}

QByteArray colourPagesPdf(const QList<QColor> &colours)
{
    return drawnA4Pdf(int(colours.size()),
        [&colours](QPainter &painter, int page) { painter.fillRect(QRect(60, 110, 400, 600), colours[page]); });
}

QByteArray pngOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("第%1行").arg(i);
    return lines.join(QLatin1Char('\n')).toUtf8();
}

qreal contentRight()
{
    return PrintDocumentBuilder::contentRect().right();
}

qreal narrowBlockRight()
{
    return PrintDocumentBuilder::contentRect().left() + PrintDocumentBuilder::kQrSide;
}

// The limit is exclusive: at 16 a difference of 15 passes and 16 fails, and a tolerance of 0
// matches nothing.
bool sameColour(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) < tolerance && qAbs(a.green() - b.green()) < tolerance
        && qAbs(a.blue() - b.blue()) < tolerance;
}

QImage renderedPage(QPdfDocument &document, int page)
{
    const QImage rendered = document.render(page, document.pagePointSize(page).toSize());
    // Unpainted parts of a render can be transparent, and a zero pixel has grey 0, which dark()
    // would count as dark.
    QImage opaque(rendered.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, rendered);
    return opaque;
}

bool hasQrModules(const QImage &page, qreal boxRight)
{
    using namespace print_fixtures;
    const QRect box = qrBox(boxRight);
    int darkPixels = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            darkPixels += dark(page.pixel(x, y)) ? 1 : 0;
    }
    const int all = box.width() * box.height();
    const bool corners = dark(page.pixel(box.topLeft())) && dark(page.pixel(box.topRight()))
        && dark(page.pixel(box.bottomLeft()));
    // For a 56 by 56 box all is 3136, so 785 to 2351 dark pixels pass; a blank or solid box fails.
    return corners && darkPixels > all / 4 && darkPixels < all * 3 / 4;
}

// Not the opposite of hasQrModules: a single stray dark pixel makes both false.
bool qrBoxIsBlank(const QImage &page, qreal boxRight)
{
    using namespace print_fixtures;
    const QRect box = qrBox(boxRight);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (dark(page.pixel(x, y)))
                return false;
        }
    }
    return true;
}

} // namespace testsupport
