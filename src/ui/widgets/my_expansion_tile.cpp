/*
 * Stacks a clickable header row over a body that is shown or hidden as a whole. Header clicks and
 * outside callers both go through setExpanded(), which updates the flag, the body and the arrow
 * before it tells the callback. The constructor sets the starting state directly, without that
 * callback.
 */
#include "ui/widgets/my_expansion_tile.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// A flat white header taking clicks for the whole row.
class TileHeader : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    // Only the background is painted here; the arrow and title are child widgets that draw
    // themselves on top.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }
};

QWidget *whiteBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    // Without auto fill the palette's window colour would not be painted, and whatever lies behind
    // the body would show through.
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, Qt::white);
    box->setPalette(pal);
    return box;
}

} // namespace

MyExpansionTile::MyExpansionTile(const Options &options, QWidget *parent)
    : MyExpansionTile(options, ArrowPlace::leading, AppStyle::argb(0xFFC8C8C8), parent)
{
}

// Members are initialised in the order of their declaration, so the header must be declared before
// the arrow, which takes it as parent.
MyExpansionTile::MyExpansionTile(const Options &options, ArrowPlace place, QColor arrowColor, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_place(place)
    , m_arrowColor(arrowColor)
    , m_header(new TileHeader(this))
    , m_arrow(new QLabel(m_header))
    , m_body(whiteBox(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_body);

    m_header->setMinimumHeight(56);
    m_header->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(m_header);
    // Above and below, room for the keys' ring drawn inside the edges.
    row->setContentsMargins(options.tilePadding.value_or(QMargins(16, 6, 16, 6)));
    row->setSpacing(0);
    m_arrow->setFixedSize(24, 24);
    // Presses on the arrow or the title must reach the header, so that the whole row toggles the
    // tile.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (options.title)
        options.title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The title's stretch factor of 1 gives it the width left over, which pushes a trailing arrow
    // to the far edge. With a leading arrow and the default padding the title starts at 16 + 24 +
    // 4 = 44.
    if (place == ArrowPlace::leading) {
        row->addWidget(m_arrow);
        row->addSpacing(4);
        if (options.title)
            row->addWidget(options.title, 1, Qt::AlignVCenter);
    } else {
        if (options.title)
            row->addWidget(options.title, 1, Qt::AlignVCenter);
        row->addWidget(m_arrow);
    }
    // The header never paints this text; it gives the button a name for readers. It is copied
    // once, so a later change to the label is not followed.
    if (auto *label = qobject_cast<QLabel *>(options.title))
        m_header->setText(label->text());

    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *child : options.children)
        column->addWidget(child);

    // Going through setExpanded() would report a change for a tile that merely starts open. The
    // flag comes first because updateArrow() reads it.
    m_expanded = options.initiallyExpanded;
    m_body->setVisible(m_expanded);
    updateArrow();
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
}

void MyExpansionTile::setExpanded(bool expanded)
{
    // Setting the present state again does nothing, so the callback hears of real changes only.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_body->setVisible(expanded);
    updateArrow();
    // Called last, so a callback that looks at the tile finds the new state in place.
    if (m_options.onExpansionChanged)
        m_options.onExpansionChanged(expanded);
}

QString MyExpansionTile::arrowIcon() const
{
    // A trailing arrow uses the down icon in both states and is rotated when open, while a leading
    // one swaps right for down.
    if (m_place == ArrowPlace::trailing || m_expanded)
        return QStringLiteral(":/assets/images/icon_arrow_down.svg");
    return QStringLiteral(":/assets/images/icon_arrow_right.svg");
}

void MyExpansionTile::updateArrow()
{
    QPixmap icon = svgIcon(arrowIcon(), QSize(24, 24), m_arrowColor, devicePixelRatioF());
    // The trailing chevron turns over while open.
    if (m_place == ArrowPlace::trailing && m_expanded)
        icon = icon.transformed(QTransform().rotate(180));
    m_arrow->setPixmap(icon);
    // The spoken state is set together with the icon, so the two cannot drift apart.
    m_header->setAccessibleDescription(m_expanded ? QStringLiteral("展开") : QStringLiteral("收起"));
}

#include "moc_my_expansion_tile.cpp"
