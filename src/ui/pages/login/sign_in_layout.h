#pragma once

#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// The frame of the sign-in and registration pages: the logo, the product
// title and the form, in one scrolling column while the window is taller
// than wide and in two columns otherwise, over the company footer.
class SignInLayout : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        int topSpace = 60; // above the logo in the single column
        int titleGap = 30; // between the title and the form in the single column
        int bottomExtra = 0; // under the form, beside the keyboard space
        int scrollOffset = 48; // where the column scrolls when the window changes
    };

    SignInLayout(Options options, QWidget *form, QWidget *parent = nullptr);

    // True while the single column shows.
    bool vertical() const { return m_vertical; }
    static bool isVertical(const QWidget *window);
    // Re-evaluates the window's shape; lays out again only when it changed.
    void changeVertical();
    qreal bottomSpace() const { return m_bottomSpace; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void metricsChanged();
    void layOut();
    QWidget *buildHeader();

    Options m_options;
    QWidget *m_form;
    QVBoxLayout *m_root;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QWidget *m_header;
    QWidget *m_bottomSpacer;
    QLabel *m_footer;
    QTimer *m_changeTimer;
    QPropertyAnimation *m_scrollAnimation = nullptr;
    bool m_vertical = true;
    bool m_built = false;
    bool m_firstShown = false;
    qreal m_bottomSpace = 0;
};
