#pragma once

#include <QString>

#include <optional>

class QWidget;

// Fixed-size, rounded picture views from whatever the app holds for a
// picture: nothing (the default avatar), an asset path ("assets/..."), a web
// address or a stored file id (loaded through the network image cache), or a
// local file path (shown when the file exists, else an empty box).
class ImageHelper
{
public:
    static QWidget *buildImage(
        const std::optional<QString> &source, int height, int width, qreal radius = 0, QWidget *parent = nullptr);
};
