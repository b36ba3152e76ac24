#pragma once

#include "ui/widgets/app_style.h"

#include <QColor>
#include <QMargins>
#include <QVariant>
#include <QWidget>

#include <optional>

class QLabel;

// A label/value row: the grey title, then the value (text or a view), either
// right after the title or, with expand, aligned to the right.
class TextCell : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QVariant content; // shown as its text form; invalid: ""
        std::optional<QColor> contentColor;
        std::optional<int> contentTextMaxLines;
        std::optional<AppStyle::TextLook> contentTextStyle; // replaces the colour and size
        QWidget *contentWidget = nullptr;
        bool expand = false;
        qreal minHeight = 44;
        QMargins padding;
        bool small = false;
        std::optional<AppStyle::TextLook> titleTextStyle;
    };

    explicit TextCell(const QString &title, QWidget *parent = nullptr);
    TextCell(const QString &title, const Options &options, QWidget *parent = nullptr);

    // "12", "12000.0", "abc": reals as plain numbers (StringUtils::plainNumber).
    static QString contentText(const QVariant &content);

    QLabel *titleLabel() const { return m_title; }
    // Null when a content view was given.
    QLabel *contentLabel() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QLabel *m_title;
    QLabel *m_content = nullptr;
    QString m_fullText;
    std::optional<int> m_maxLines;
};
