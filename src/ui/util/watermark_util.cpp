#include "ui/util/watermark_util.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// The text in 10 rows of 3, each copy turned by pi/10, black at 0.002 opacity.
class WatermarkLayer final : public QWidget
{
public:
    WatermarkLayer(const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr int columns = 3;
        constexpr int rows = 10;
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font = painter.font();
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(0, 0, 0, 0.002));
        const qreal cellWidth = qreal(width()) / columns;
        const qreal cellHeight = qreal(height()) / rows;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QPointF centre((column + 0.5) * cellWidth, (row + 0.5) * cellHeight);
                painter.save();
                painter.translate(centre);
                painter.rotate(180.0 / 10);
                painter.drawText(
                    QRectF(-cellWidth / 2, -cellHeight / 2, cellWidth, cellHeight), Qt::AlignCenter, m_text);
                painter.restore();
            }
        }
    }

private:
    QString m_text;
};

QPointer<QWidget> watermark;

// Keeps the layer on top of the window's content and as large as it.
class LayerKeeper final : public QObject
{
public:
    LayerKeeper(QWidget *layer, QWidget *host)
        : QObject(layer)
        , m_layer(layer)
    {
        host->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            m_layer->setGeometry(static_cast<QWidget *>(watched)->rect());
        } else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
            // Overlays added later (alerts, toasts) go above the watermark only
            // when they raise themselves; pages never cover it.
            m_layer->raise();
        }
        return false;
    }

private:
    QWidget *m_layer;
};

} // namespace

void WatermarkUtil::addWatermark(QWidget *context, const QString &text)
{
    delete watermark.data();
    if (!context)
        return;
    QWidget *host = context->window();
    auto *layer = new WatermarkLayer(text, host);
    // Decoration only; its text stays readable for tools.
    layer->setAccessibleDescription(text);
    layer->setObjectName(QStringLiteral("watermark"));
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    layer->setGeometry(host->rect());
    new LayerKeeper(layer, host);
    layer->show();
    layer->raise();
    watermark = layer;
}

QWidget *WatermarkUtil::current()
{
    return watermark.data();
}
