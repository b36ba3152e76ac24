#pragma once

#include "ui/widgets/net_image_widget.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

// One picture by web address or stored file id, in a box with a border and
// rounded corners; a click on it calls onImageClick (it is a button then,
// also inside a tap area; without one it takes no press). Nothing shows while
// loading and the default avatar when the picture cannot be loaded. Width or
// height 0 means the space given.
class MyImageWidget final : public QAbstractButton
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
    bool hitButton(const QPoint &pos) const override;

private:
    Options m_options;
    NetImageWidget *m_picture;
};
