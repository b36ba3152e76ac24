#pragma once

#include "model/entity/information_info.h"

#include <QImage>
#include <QRect>
#include <QStringList>

class QPainter;

// One news row, painted: the title on at most two lines, the day, reads and
// likes; the picture at the right, whose tap opens the large picture view
// (and does not select the row).
class NewsItem final
{
public:
    static constexpr int kHeight = 100;
    static constexpr QSize kPicture = QSize(124, 70);

    // The row's picture as far as it came: nothing while it loads, the
    // default picture when it could not be loaded.
    struct Picture
    {
        enum class State { loading, loaded, failed };
        State state = State::loading;
        QImage image;
    };

    // "yyyy-MM-dd" + 4 blanks + reads + "阅读    " + likes + "赞".
    static QString metaText(const InformationInfo &info);
    // The title as drawn in a width: at most two lines, the last cut with an ellipsis.
    static QStringList titleLines(const QString &title, int width);
    // Where the picture lies in a row.
    static QRect pictureRect(const QRect &row);
    static void paint(QPainter &painter, const QRect &row, const InformationInfo &info, const Picture &picture,
        bool pressed);
};
