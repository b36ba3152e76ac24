#pragma once

#include "ui/widgets/net_image_widget.h"

#include <QColor>
#include <QWidget>

#include <functional>

// One picture by web address or stored file id, in a box with a border and
// rounded corners; a tap calls onImageClick. Nothing shows while loading and
// the default avatar when the picture cannot be loaded. Width or height 0
// means the space given.
class MyImageWidget final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QColor borderColor = Qt::transparent;
        qreal borderWidth = 0;
        ImageFit fit = ImageFit::none;
        std::function<void()> onImageClick;
        qreal radius = 0;
    };
    using State = NetImageWidget::State;

    MyImageWidget(qreal height, const QString &image, qreal width, Options options, QWidget *parent = nullptr);

    State state() const { return m_picture->state(); }
    // The address asked for.
    const QString &address() const { return m_picture->address(); }

signals:
    void stateChanged(MyImageWidget::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Options m_options;
    NetImageWidget *m_picture;
};
