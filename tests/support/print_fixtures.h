#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

#include <functional>

class QPainter;
class QPdfDocument;

// Files for the case-file print and what a built document looks like when
// read back through QtPdf.
namespace testsupport {

// A PDF of A4 pages at 72 dpi (one unit a point, no margins), each drawn by
// paintPage(painter, page index).
QByteArray drawnA4Pdf(int pageCount, const std::function<void(QPainter &painter, int page)> &paintPage);
// A4 pages, each filled in its colour except a band at the top and the
// right, where the QR box of a built page lies.
QByteArray colourPagesPdf(const QList<QColor> &colours);
QByteArray pngOf(QSize size, QColor colour);
// "第1行" ... "第<count>行", one a line, UTF-8.
QByteArray numberedLines(int count);

// Colours equal within a tolerance per channel (scaling blends edges).
bool sameColour(const QColor &a, const QColor &b, int tolerance = 16);

// A page of a read-back document rendered at 72 dpi over white.
QImage renderedPage(QPdfDocument &document, int page);
// A point inside the content of every built page image (PDF pages, PNG).
inline constexpr QPoint kContentSample { 200, 300 };
// The right edge of the QR box: the content area's (a page image fills its
// width), or, over a narrow block such as a few short lines of text, the QR
// box's own width from the left margin.
qreal contentRight();
qreal narrowBlockRight();
// Whether the QR box of a rendered built page holds QR modules: dark and
// light modules mixed, the three finder corners dark.
bool hasQrModules(const QImage &page, qreal boxRight = contentRight());
// Whether the QR box is blank.
bool qrBoxIsBlank(const QImage &page, qreal boxRight = contentRight());

} // namespace testsupport
