#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

// A header that opens and closes a white box of children below it. The arrow
// sits before the title and points down while open.
class MyExpansionTile : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool initiallyExpanded = false;
        QWidget *title = nullptr;
        QList<QWidget *> children;
        std::optional<QMargins> tilePadding; // absent: 16 left and right, 6 above and below
        std::function<void(bool)> onExpansionChanged;
    };

    explicit MyExpansionTile(const Options &options, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QAbstractButton *header() const { return m_header; }
    QWidget *body() const { return m_body; }
    // The icon shown now, ":/assets/images/...".
    QString arrowIcon() const;

protected:
    enum class ArrowPlace { leading, trailing };
    MyExpansionTile(const Options &options, ArrowPlace place, QColor arrowColor, QWidget *parent);

private:
    void updateArrow();

    Options m_options;
    ArrowPlace m_place;
    QColor m_arrowColor;
    bool m_expanded = false;
    QAbstractButton *m_header;
    QLabel *m_arrow;
    QWidget *m_body;
};
