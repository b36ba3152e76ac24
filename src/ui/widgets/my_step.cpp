/*
 * Builds one step from plain widgets and two small painted ones, a connector line and a circle.
 * The constructor picks one of two arrangements by the step's type: a vertical step puts the title
 * and content at the sides of the circle, a horizontal one puts the title below it. Both create
 * the two lines and the circle in either case, so the pointers the accessors return are set on
 * each path. The options are read once; nothing here updates a step afterwards.
 */
#include "ui/widgets/my_step.h"

#include "ui/widgets/app_style.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int circleSize = 22;

// A connector: a 2-px line of a colour, centred across its box, or nothing.
class StepLine : public QWidget
{
public:
    StepLine(Qt::Orientation orientation, QColor color, bool shown)
        : m_orientation(orientation)
        , m_color(color)
    {
        // Only painting looks at this property. Hiding the widget instead would take it out of the
        // layout and let the circle move from its place.
        setProperty("shown", shown);
        if (orientation == Qt::Vertical) {
            // Fixed across the line and expanding along it, so the layout stretches the connector
            // but never thickens it.
            setFixedWidth(2);
            setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        } else {
            setFixedHeight(2);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!property("shown").toBool())
            return;
        QPainter(this).fillRect(rect(), m_color);
    }

private:
    Qt::Orientation m_orientation;
    QColor m_color;
};

class StepCircle : public QWidget
{
public:
    StepCircle(QColor fill, QColor textColor, qreal textSize, const QString &text)
        : m_fill(fill)
        , m_textColor(textColor)
        , m_textSize(textSize)
        , m_text(text)
    {
        // Fixed both ways, so the spare width of a row goes to the stretched items beside the
        // circle.
        setFixedSize(circleSize, circleSize);
        AppStyle::setAccessible(this, text, QAccessible::StaticText);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(m_textColor);
        painter.setFont(AppStyle::font(m_textSize));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QColor m_fill;
    QColor m_textColor;
    qreal m_textSize;
    QString m_text;
};

QLabel *styledLabel(const QString &text, const QColor &color, qreal pixelSize)
{
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, color, pixelSize);
    label->setWordWrap(true);
    return label;
}

} // namespace

MyStep::MyStep(const Options &options, QWidget *parent)
    : QWidget(parent)
{
    // A step without a number gets an empty text: the circle is still drawn, with nothing in it.
    const QString number = options.number ? QString::number(*options.number) : QString();
    if (options.type == StepType::vertical) {
        const QColor line = AppStyle::argb(options.active ? 0xFF62B9F6 : 0x1917C2C2);
        m_before = new StepLine(Qt::Vertical, line, !options.first);
        m_after = new StepLine(Qt::Vertical, line, !options.last);
        m_circle = new StepCircle(AppStyle::argb(options.active ? 0xFF62B9F6 : 0xFFF8F8F8),
            options.active ? QColor(Qt::white) : AppStyle::argb(0xFFBBBBBB), 13, number);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The line has a fixed width, so it is centred in the column; its height still follows the
        // stretch, which is the same for both lines.
        column->addWidget(m_before, 1, Qt::AlignHCenter);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        auto *title = new QLabel(options.title);
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        title->setWordWrap(true);
        title->setContentsMargins(0, 0, 16, 0);
        // Title and content have equal stretch, which keeps the circle on the column's centre, in
        // line with the connectors above and below. The content label is therefore added even when
        // there is no content.
        row->addWidget(title, 1);
        row->addWidget(m_circle);
        auto *content
            = styledLabel(options.content.value_or(QString()), AppStyle::argb(0xFF333333), 13);
        content->setContentsMargins(16, 0, 0, 0);
        row->addWidget(content, 1);
        column->addLayout(row);
        column->addWidget(m_after, 1, Qt::AlignHCenter);
        return;
    }
    // Here one colour serves the lines and the circle; an inactive vertical step uses two
    // different ones.
    const QColor color = AppStyle::argb(options.active ? 0xFF62B9F6 : 0xFFD6D7DC);
    m_before = new StepLine(Qt::Horizontal, color, !options.first);
    m_after = new StepLine(Qt::Horizontal, color, !options.last);
    m_circle = new StepCircle(color, Qt::white, 12, number);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_before, 1);
    row->addWidget(m_circle);
    row->addWidget(m_after, 1);
    column->addLayout(row);
    column->addSpacing(10);
    auto *title = styledLabel(options.title, AppStyle::secondaryText, 12);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // The step may not grow taller than its size hint, so spare height in the parent does not
    // spread it out.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

#include "moc_my_step.cpp"
