#pragma once

#include <QColor>
#include <QWidget>

// A text that keeps within a number of lines: its type shrinks one pixel at
// a time from the given size down to the smallest size, and what still does
// not fit ends in an ellipsis. Exposed to assistive technology as a label
// holding the whole text.
class ShrinkingText final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kMinFontSize = 12;

    ShrinkingText(const QString &text, qreal fontSize, int maxLines, QColor color = Qt::black,
        qreal minFontSize = kMinFontSize, bool bold = false, QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    // The lines shown at a width, after shrinking and cutting.
    QStringList shownLines(int width) const;
    // The size the text takes at a width.
    qreal fittedFontSize(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Fit
    {
        qreal fontSize;
        QStringList lines;
    };
    Fit fit(int width) const;

    QString m_text;
    qreal m_fontSize;
    int m_maxLines;
    QColor m_color;
    qreal m_minFontSize;
    bool m_bold;
};
