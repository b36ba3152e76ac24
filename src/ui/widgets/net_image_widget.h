#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

enum class ImageFit { none, contain, cover, fill };

// Where a picture of the given size is drawn in a box under a fit; none
// shrinks a larger picture to fit and never grows a smaller one.
QRectF fittedRect(const QSizeF &source, const QRectF &box, ImageFit fit);

// Makes the view that stands in for a picture (while loading, after a failure).
using ImageViewBuilder = std::function<QWidget *(QWidget *parent)>;

// A picture from the network image cache. The placeholder shows while it
// loads and the error view when it cannot be loaded; it never fails itself.
// A view smaller than the box at most is centred in it, others fill it.
class NetImageWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, loaded, failed };
    struct Options
    {
        qreal height = 0; // 0: the space given
        ImageViewBuilder placeholder;
        qreal width = 0; // 0: the space given
        qreal radius = 0; // the picture is clipped to corners of this radius
    };

    NetImageWidget(ImageViewBuilder errorBuilder, ImageFit fit, const QString &address, Options options,
        QWidget *parent = nullptr);

    State state() const { return m_state; }
    // The address asked for.
    const QString &address() const { return m_address; }
    // The view in place of the picture: the placeholder or the error view.
    QWidget *standIn() const { return m_standIn; }

signals:
    void stateChanged(NetImageWidget::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> fetch();
    void showStandIn(const ImageViewBuilder &builder);
    void placeStandIn();

    QString m_address;
    ImageViewBuilder m_errorBuilder;
    ImageFit m_fit;
    Options m_options;
    QImage m_image;
    QPointer<QWidget> m_standIn;
    State m_state = State::loading;
};

// The picture of a web address or, for any text not beginning with "http",
// of a stored file (its preview address). An absent image is the empty text.
NetImageWidget *buildAPPNetImageWidget(ImageViewBuilder errorBuilder, ImageFit fit, const std::optional<QString> &image,
    NetImageWidget::Options options = {}, QWidget *parent = nullptr);
