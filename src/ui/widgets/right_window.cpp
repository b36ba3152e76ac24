#include "ui/widgets/right_window.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/svg_icon.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

bool holdsTypedText(const QWidget *form)
{
    if (!form)
        return false;
    for (const QLineEdit *field : form->findChildren<QLineEdit *>()) {
        if (field->isModified() && !field->text().isEmpty())
            return true;
    }
    for (const QPlainTextEdit *field : form->findChildren<QPlainTextEdit *>()) {
        if (field->document()->isModified() && !field->document()->isEmpty())
            return true;
    }
    for (const QTextEdit *field : form->findChildren<QTextEdit *>()) {
        if (field->document()->isModified() && !field->document()->isEmpty())
            return true;
    }
    return false;
}

RightWindow::RightWindow(
    QWidget *page, QWidget *host, const QString &title, qreal widthFlex, DiscardQuestion askDiscard)
    : ModalOverlay(host)
    , m_panel(new QWidget(this))
    , m_page(page)
    , m_close(new QToolButton)
    , m_widthFlex(widthFlex > 0 ? widthFlex : 2.6)
    , m_askDiscard(std::move(askDiscard))
{
    setTitle(title);
    m_panel->setObjectName(QStringLiteral("rightWindowPanel"));
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(palette);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 10, 10, 10);
    auto *titleLabel = new QLabel(title);
    AppStyle::setTextLook(titleLabel, Qt::black, 15);
    header->addWidget(titleLabel, 1);
    m_close->setIcon(QIcon(svgIcon(QStringLiteral(":/assets/images/icon_close.svg"), QSize(24, 24), {}, 2)));
    m_close->setIconSize(QSize(24, 24));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setAccessibleName(QStringLiteral("关闭"));
    connect(m_close, &QToolButton::clicked, this, [this] { finish(); });
    header->addWidget(m_close);

    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(new HDivider(AppStyle::rule, 0.8));
    if (page)
        column->addWidget(page, 1);
    else
        column->addStretch(1);
}

RightWindow *RightWindow::topmost(const QWidget *window)
{
    if (!window)
        return nullptr;
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto *panel = qobject_cast<RightWindow *>(w);
        if (panel && !panel->isFinished() && panel->window() == window)
            return panel;
    }
    RightWindow *top = nullptr;
    for (RightWindow *panel : window->findChildren<RightWindow *>()) {
        if (panel->isVisible() && !panel->isFinished())
            top = panel;
    }
    return top;
}

bool RightWindow::closeWith(const QWidget *inside, const QVariant &value)
{
    for (ModalOverlay *overlay = ModalOverlay::enclosing(inside); overlay; overlay = ModalOverlay::enclosing(overlay)) {
        if (auto *window = qobject_cast<RightWindow *>(overlay)) {
            window->finish(value);
            return true;
        }
    }
    return false;
}

bool RightWindow::back(const QWidget *inside)
{
    for (ModalOverlay *overlay = ModalOverlay::enclosing(inside); overlay; overlay = ModalOverlay::enclosing(overlay)) {
        if (auto *window = qobject_cast<RightWindow *>(overlay)) {
            window->dismiss();
            return true;
        }
    }
    return false;
}

void RightWindow::dismiss()
{
    const auto *holder = dynamic_cast<const UnsentInputHolder *>(m_page.data());
    if (!holder || !holder->hasUnsentInput() || !m_askDiscard) {
        closeAsBack();
        return;
    }
    if (m_question)
        return;
    QPointer<RightWindow> self(this);
    m_question = m_askDiscard(this, [self] {
        if (self)
            self->closeAsBack();
    });
}

QWidget *RightWindow::firstFocus() const
{
    return firstStopIn(m_page);
}

void RightWindow::closeAsBack()
{
    const auto *handler = dynamic_cast<const BackActionHandler *>(m_page.data());
    finish(handler ? handler->backResult() : QVariant());
}

QRect RightWindow::panelRect() const
{
    const int w = qRound(width() / m_widthFlex);
    return QRect(width() - w, 0, w, height());
}

void RightWindow::layoutContent()
{
    const QRect target = panelRect();
    if (m_slide && m_slide->state() == QAbstractAnimation::Running) {
        m_slide->setEndValue(target.topLeft());
        m_panel->resize(target.size());
        return;
    }
    m_panel->setGeometry(target);
}

void RightWindow::showEvent(QShowEvent *event)
{
    ModalOverlay::showEvent(event);
    // Slides in from one panel width to the right along a fast-out, slow-in
    // curve while fading in.
    const QRect target = panelRect();
    m_slide = new QPropertyAnimation(m_panel, "pos", this);
    m_slide->setDuration(250);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_slide->setStartValue(target.topLeft() + QPoint(target.width(), 0));
    m_slide->setEndValue(target.topLeft());
    m_panel->setGeometry(target.translated(target.width(), 0));
    auto *fade = new QGraphicsOpacityEffect(m_panel);
    fade->setOpacity(0);
    m_panel->setGraphicsEffect(fade);
    auto *fadeIn = new QPropertyAnimation(fade, "opacity", this);
    fadeIn->setDuration(m_slide->duration());
    fadeIn->setEasingCurve(m_slide->easingCurve());
    fadeIn->setEndValue(1.0);
    // The effect draws the panel off-screen; once in, the panel draws directly.
    connect(fadeIn, &QAbstractAnimation::finished, m_panel, [panel = m_panel] { panel->setGraphicsEffect(nullptr); });
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);
}

#include "moc_right_window.cpp"
