#pragma once

#include "model/entity/information_info.h"

#include <QWidget>

class ElidedLabel;
class QAbstractButton;
class QLabel;

// One news row: the title on at most two lines, the day, reads and likes;
// the picture at the right, whose tap opens the large picture view (and
// does not select the row).
class NewsItem final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 100;

    explicit NewsItem(const InformationInfo &info, QWidget *parent = nullptr);

    ElidedLabel *titleLabel() const { return m_title; }
    QLabel *metaLabel() const { return m_meta; }
    QAbstractButton *pictureButton() const { return m_picture; }

    // "yyyy-MM-dd" + 4 blanks + reads + "阅读    " + likes + "赞".
    static QString metaText(const InformationInfo &info);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedLabel *m_title;
    QLabel *m_meta;
    QAbstractButton *m_picture;
};
