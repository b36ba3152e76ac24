#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// A list row: leading view, gap and title on the left (3 parts of the width),
// subtitle and trailing view on the right (2 parts), an optional rule under it.
// Hover and selection show a light grey ground; a tap calls the callback.
class ListCellTitle : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QWidget *leading = nullptr;
        QWidget *title = nullptr; // required
        QWidget *subtitle = nullptr;
        QWidget *trailing = nullptr;
        bool selected = false;
        QColor background = Qt::white;
        std::optional<qreal> height; // absent or 0: 56
        bool divider = false;
        std::optional<QMargins> dividerInsets;
        QMargins margin;
        qreal leadingGap = 0;
        std::optional<QMargins> contentPadding; // absent: 16 left and right
        std::function<void()> onTap;
        qreal cornerRadius = 0;
    };

    explicit ListCellTitle(const Options &options, QWidget *parent = nullptr);

    // The row itself, without margin and rule.
    QWidget *row() const { return m_row; }
    QWidget *rightGroup() const { return m_right; }
    QColor groundColor() const;

    // A title or subtitle label in the list-row text style.
    static QLabel *label(const QString &text, bool subtitle = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Options m_options;
    QWidget *m_row;
    QWidget *m_right;
    bool m_hovered = false;
    bool m_pressed = false;
};
