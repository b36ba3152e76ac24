#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class RippleWidget;

// The inner pages' header: a back control ("返回") and the title. Back takes
// the focus away from any field, then asks the nearest navigator to pop.
class MyAppBar final : public QWidget
{
    Q_OBJECT
public:
    explicit MyAppBar(const QString &title, QColor background = Qt::white, QWidget *parent = nullptr);

    RippleWidget *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }
    // Puts a control after the title (and after those added before).
    void addTrailing(QWidget *control);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    RippleWidget *m_back;
    QLabel *m_title;
};

// The tab pages' title block: the title over an upward half disc, at the bottom of 70.
class AppBarTitle final : public QWidget
{
    Q_OBJECT
public:
    explicit AppBarTitle(const QString &title, QWidget *parent = nullptr);
};
