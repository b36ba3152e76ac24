/*
 * Lays out two headers, both fixed at 70 pixels high. The inner pages' bar is a row of back
 * control, title and closing stretch, and controls added later slip in ahead of that stretch. A
 * back tap looks up the navigator at that moment and either pops a page or, with nothing to pop,
 * clears the keyboard focus.
 */
#include "ui/widgets/my_app_bar.h"

#include "ui/router/navigator.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/semicircle_widget.h"
#include "ui/widgets/svg_icon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

MyAppBar::MyAppBar(const QString &title, QColor background, QWidget *parent)
    : QWidget(parent)
    , m_background(background)
{
    setFixedHeight(70);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(20);

    auto *backContent = new QWidget;
    auto *backRow = new QHBoxLayout(backContent);
    backRow->setContentsMargins(0, 0, 0, 0);
    backRow->setSpacing(2);
    auto *arrow = new QLabel;
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_back.svg"), QSize(20, 20), AppStyle::primary, 2));
    auto *backText = new QLabel(QStringLiteral("返回"));
    AppStyle::setTextLook(backText, AppStyle::primary, 15);
    backRow->addWidget(arrow);
    backRow->addWidget(backText);
    m_back = new RippleWidget(backContent);
    m_back->setText(QStringLiteral("返回"));
    m_back->setBackgroundColor(Qt::white);
    // The callback holds a guarded pointer, which turns null when the bar is destroyed, so a late
    // tap ends at the check below.
    QPointer<MyAppBar> self(this);
    m_back->setOnTap([self] {
        if (!self)
            return;
        // A pop takes the keys to what opened the page, so they are dropped
        // only where nothing is popped: Qt tells a reader of a cleared focus
        // as a move to the widget that lost it.
        Navigator *navigator = Navigator::of(self);
        // A null navigator counts as nothing to pop and falls through to the focus clearing.
        if (navigator && navigator->canPop()) {
            navigator->back();
            return;
        }
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
    });
    row->addWidget(m_back);
    m_title = new QLabel(title);
    AppStyle::setTextLook(m_title, Qt::black, 17, true);
    row->addWidget(m_title);
    row->addStretch(1);
}

void MyAppBar::addTrailing(QWidget *control)
{
    // The cast relies on the constructor's row staying this widget's layout. With back, title and
    // stretch the count is 3, so the first control goes in at index 2 and the next at index 3,
    // keeping the order of the calls.
    auto *row = static_cast<QHBoxLayout *>(layout());
    // Before the closing stretch.
    row->insertWidget(row->count() - 1, control);
}

void MyAppBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}

AppBarTitle::AppBarTitle(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(70);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch takes the spare height, which pushes the title and disc to the bottom edge.
    column->addStretch(1);
    auto *label = new QLabel(title);
    AppStyle::setTextLook(label, Qt::black, 17);
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addSpacing(15);
    column->addWidget(new SemicircleWidget(SemicircleWidget::Direction::top), 0, Qt::AlignHCenter);
}

#include "moc_my_app_bar.cpp"
