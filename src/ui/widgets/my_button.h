#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QPen>

#include <functional>
#include <optional>

// The app's text button. It is enabled exactly when it has a tap callback.
// Colours follow the app's light theme; "absent" optionals mean no value.
class MyButton : public QAbstractButton
{
    Q_OBJECT
public:
    struct Options
    {
        QString key; // object name: "login", "register", "getVerificationCode"
        QString text;
        QWidget *child = nullptr; // shown instead of the label
        qreal fontSize = 12;
        std::optional<QColor> textColor = QColor(Qt::white);
        std::optional<QColor> disabledTextColor;
        std::optional<QColor> borderColor;
        std::optional<QColor> backgroundColor = QColor::fromRgba(0xFF62B9F6);
        std::optional<QColor> disabledBackgroundColor;
        qreal height = 45;
        qreal width = 0; // 0: as wide as the layout allows
        std::function<void()> onTap;
        QMargins padding = QMargins(16, 0, 16, 0);
        qreal radius = 22;
        std::optional<QPen> borderSide;
        bool outlined = false;
    };

    explicit MyButton(Options options, QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    // Shows a view in place of the label (a busy spinner), or the label again with nullptr.
    void setChild(QWidget *child);
    const Options &options() const { return m_options; }

    QColor labelColor() const;
    QColor fillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The second press of a double click is not a second tap: one submission.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    Options m_options;
};
