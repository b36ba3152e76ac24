#pragma once

#include <QColor>
#include <QLabel>

// The label of a required field: a red "* " before the text.
class StarText : public QLabel
{
    Q_OBJECT
public:
    explicit StarText(const QString &text, QColor color = QColor::fromRgba(0x993C3C43), qreal fontSize = 13,
        QWidget *parent = nullptr);

    // Another label with the same star and style.
    void setStarText(const QString &text);
};
