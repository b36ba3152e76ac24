#include "ui/widgets/watermark_util.h"

#include "ui/widgets/watermark_widget.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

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
    // Black at 0.002 opacity, 18 px, 3 copies in each of 10 rows.
    auto *layer = new WatermarkWidget(text, QColor::fromRgbF(0, 0, 0, 0.002), 18, 3, 10, host);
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

void WatermarkUtil::removeWatermark()
{
    delete watermark.data();
}

QWidget *WatermarkUtil::current()
{
    return watermark.data();
}
