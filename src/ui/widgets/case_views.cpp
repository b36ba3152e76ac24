/*
 * Draws and builds the small pieces a case page is made of: status badges, cards, menu choices,
 * upload sections, a round tick, a link and rows of submitted entries. A review status is turned
 * into a label and a StatusButtonType, and StatusButton gets its text and background colours from
 * that type. The builders take no parent, so the caller must put what they return into a layout or
 * under a parent. The clickable pieces report through a callback, and the tick and the menu choice
 * leave their shown state to be set from outside. The badge and the tick paint through functions
 * that get the painter, the box and the values as arguments.
 */
#include "ui/widgets/case_views.h"

#include "ui/access/press_action.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/star_text.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/text_cell.h"

#include <QAccessible>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace case_views {

constexpr int kBadgePadding = 10;
constexpr int kCheckSize = NoStateRoundCheckBox::tickSize;
constexpr int kCheckGap = 8;
const QColor kLink = QColor::fromRgba(0xFF586B90);

// QColor's QRgb constructor ignores the alpha byte, so a plain 0xRRGGBB value comes out opaque and
// the alpha is set afterwards. QColor::fromRgba would read the same value as fully transparent.
QColor withAlpha(QRgb rgb, int alpha)
{
    QColor color(rgb);
    color.setAlpha(alpha);
    return color;
}

// A choice of a status-update menu: a click chooses it through its menu,
// which checks the chosen one; it never unchecks itself.
class SelectStatusItem final : public RippleWidget
{
public:
    using RippleWidget::RippleWidget;

protected:
    // QAbstractButton calls this on a click to toggle a checkable button. With an empty body the
    // checked state moves through setChecked alone, so a click on the chosen item leaves it
    // chosen.
    void nextCheckState() override { }
};

} // namespace case_views

// No type at all has a colour of its own, apart from the four named types. A value outside the
// enum gives an invalid QColor.
QColor returnTextColor(std::optional<StatusButtonType> type)
{
    if (!type)
        return QColor::fromRgba(0xFF13C2C2);
    switch (*type) {
    case StatusButtonType::warning:
        return QColor::fromRgba(0xFFFA8C16);
    case StatusButtonType::success:
        return QColor::fromRgba(0xFF52C41A);
    case StatusButtonType::fail:
        return QColor::fromRgba(0xFFFF4D4F);
    case StatusButtonType::cancel:
        return QColor::fromRgba(0xFF999999);
    }
    return {};
}

// Three types get their hue at alpha 25 of 255, so what lies under the badge shows through. No
// type and cancel get opaque colours instead. A new type needs a case here and in returnTextColor.
QColor returnBgColor(std::optional<StatusButtonType> type)
{
    // A tenth of 255, truncated.
    constexpr int tenth = 0x19;
    if (!type)
        return QColor::fromRgba(0xFFE7F9F9);
    switch (*type) {
    case StatusButtonType::warning:
        return case_views::withAlpha(0xFA8C15, tenth);
    case StatusButtonType::success:
        return case_views::withAlpha(0x52C41A, tenth);
    case StatusButtonType::fail:
        return case_views::withAlpha(0xFF4D4F, tenth);
    case StatusButtonType::cancel:
        return QColor::fromRgba(0xFFF8F8F8);
    }
    return {};
}

// A missing text becomes an empty one, which still makes a badge of at least minWidth. The fixed
// size policy holds the badge to sizeHint in a layout.
StatusButton::StatusButton(std::optional<QString> text, std::optional<StatusButtonType> type, int minWidth,
    int maxHeight, qreal fontSize, QWidget *parent)
    : QWidget(parent)
    , m_text(text.value_or(QString()))
    , m_type(type)
    , m_minWidth(minWidth)
    , m_maxHeight(maxHeight)
    , m_fontSize(fontSize)
{
    setObjectName(QStringLiteral("statusButton"));
    AppStyle::setAccessible(this, m_text, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The height is m_maxHeight itself, however small the text is; it is no upper limit here.
QSize StatusButton::sizeHint() const
{
    return { widthFor(m_text, m_minWidth, m_fontSize), m_maxHeight };
}

// Measures with the font that paint sets, so the two must change together or the text no longer
// fits. With minWidth 50, a text 36 wide gives 36 + 20 = 56, while one 20 wide gives 40 and so
// stays at 50.
int StatusButton::widthFor(const QString &text, int minWidth, qreal fontSize)
{
    const QFontMetrics metrics(AppStyle::font(fontSize));
    return std::max(minWidth, metrics.horizontalAdvance(text) + 2 * case_views::kBadgePadding);
}

// Leaves its antialiasing hint, font and pen set on the painter; a caller that goes on drawing
// with it has to save and restore them.
void StatusButton::paint(
    QPainter &painter, const QRect &box, const QString &text, std::optional<StatusButtonType> type, qreal fontSize)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half the height makes round ends up to a height of 24; beyond that the corners stay at 12. A
    // box 20 high gets 10, one 40 high gets 12.
    const qreal radius = std::min<qreal>(12, box.height() / 2.0);
    shape.addRoundedRect(QRectF(box), radius, radius);
    painter.fillPath(shape, returnBgColor(type));
    painter.setFont(AppStyle::font(fontSize));
    painter.setPen(returnTextColor(type));
    painter.drawText(box.adjusted(case_views::kBadgePadding, 0, -case_views::kBadgePadding, 0), Qt::AlignCenter, text);
}

void StatusButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect(), m_text, m_type, m_fontSize);
}

QString caseReviewStatusLabel(CaseReviewStatus status)
{
    switch (status) {
    case CaseReviewStatus::underReview:
        return QStringLiteral("审核中");
    case CaseReviewStatus::passed:
        return QStringLiteral("审核成功");
    case CaseReviewStatus::rejected:
        return QStringLiteral("审核驳回");
    case CaseReviewStatus::cancelled:
        return QStringLiteral("已取消");
    }
    return {};
}

// A badge needs some type, so a value outside the enum falls back to the cancel look rather than
// to none.
StatusButtonType caseReviewStatusButtonType(CaseReviewStatus status)
{
    switch (status) {
    case CaseReviewStatus::underReview:
        return StatusButtonType::warning;
    case CaseReviewStatus::passed:
        return StatusButtonType::success;
    case CaseReviewStatus::rejected:
        return StatusButtonType::fail;
    case CaseReviewStatus::cancelled:
        return StatusButtonType::cancel;
    }
    return StatusButtonType::cancel;
}

QWidget *buildCaseReviewStatusWidget(
    std::optional<CaseReviewStatus> status, int minWidth, std::optional<qreal> fontSize, std::optional<int> maxHeight)
{
    // A missing status gives an empty widget of no size instead of null, so callers can add the
    // result to a layout unchecked.
    if (!status) {
        auto *none = new QWidget;
        none->setObjectName(QStringLiteral("noReviewStatus"));
        none->setFixedSize(0, 0);
        return none;
    }
    return new StatusButton(caseReviewStatusLabel(*status), caseReviewStatusButtonType(*status), minWidth,
        maxHeight.value_or(24), fontSize.value_or(12));
}

// Takes over `content`, which must not yet be installed on another widget, and overwrites its
// margins. The outer widget is there to hold the space around the card: with no bottom margin,
// cards stacked without spacing lie 12 apart, not 24.
QWidget *buildCardWidget(QLayout *content)
{
    auto *outer = new QWidget;
    auto *margin = new QVBoxLayout(outer);
    margin->setContentsMargins(14, 12, 14, 0);
    auto *card = new RoundedCard;
    getCardBoxDecoration().applyTo(card);
    content->setContentsMargins(12, 10, 12, 10);
    card->setLayout(content);
    margin->addWidget(card);
    return outer;
}

QAbstractButton *buildSelectStatusItem(const QString &text, std::function<void()> onTap, bool selected)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    // Lets a press on the text reach the item beneath, which handles the click.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *item = new case_views::SelectStatusItem(label);
    item->setObjectName(QStringLiteral("selectStatusItem"));
    item->setText(text);
    item->setAccessibleName(text);
    // Checked while chosen; a reader hears it in the step's name.
    item->setCheckable(true);
    PressAction::markChosen(item);
    item->setFixedSize(90, 44);
    item->setCursor(Qt::PointingHandCursor);
    item->setOnTap(std::move(onTap));
    // Holds plain pointers to both widgets, so the label must live as long as the item. The item
    // is also the connection's context, which ends the connection with it.
    const auto look = [item, label](bool chosen) {
        AppStyle::setTextLook(label, chosen ? AppStyle::primary : QColor(Qt::black), 13);
        item->setBackgroundColor(chosen ? QColor(Qt::white) : AppStyle::rule);
        item->setCornerRadii(chosen ? 5 : 0, 0, 0, chosen ? 5 : 0);
    };
    QObject::connect(item, &QAbstractButton::toggled, item, look);
    item->setChecked(selected);
    // setChecked(false) on a fresh button changes nothing and emits no toggled, so the first look
    // is applied by hand. For a selected item it runs twice with the same result.
    look(selected);
    return item;
}

// A required section uses StarText with the look it brings along; just the plain label is styled
// here.
QWidget *buildFileUpdateItem(const QString &title, FileBulkUploadWidgetController *controller, bool mustInput)
{
    QLabel *heading = mustInput ? new StarText(title) : new QLabel(title);
    if (!mustInput)
        AppStyle::setTextLook(heading, AppStyle::secondaryText, 13);
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(new FileBulkUploadWidget(heading, controller));
    return section;
}

// m_value, not the button's checked state, decides which tick is painted, and a click leaves it
// alone. With a value of false, each click reports true until setValue is called.
NoStateRoundCheckBox::NoStateRoundCheckBox(
    std::function<void(bool)> onChanged, bool value, QWidget *label, QWidget *parent)
    : QAbstractButton(parent)
    , m_onChanged(std::move(onChanged))
    , m_value(value)
    , m_label(label)
{
    setObjectName(QStringLiteral("noStateRoundCheckBox"));
    setCheckable(true);
    setChecked(value);
    setCursor(Qt::PointingHandCursor);
    // The label becomes a child, and a click on it counts as a click on the box. Its name is read
    // once, here: a label that isn't a QLabel needs its accessible name set beforehand, and later
    // changes are not followed.
    if (label) {
        label->setParent(this);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (auto *text = qobject_cast<QLabel *>(label))
            setAccessibleName(text->text());
        else
            setAccessibleName(label->accessibleName());
    }
    // A tap only reports the wish.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onChanged)
            m_onChanged(!m_value);
    });
}

// Doesn't call m_onChanged, since setChecked emits no clicked; an owner can call this from its
// callback without a loop. The explicit update repaints even when the checked state already had
// this value and setChecked does nothing.
void NoStateRoundCheckBox::setValue(bool value)
{
    m_value = value;
    setChecked(value);
    update();
}

QSize NoStateRoundCheckBox::sizeHint() const
{
    if (!m_label)
        return { case_views::kCheckSize, case_views::kCheckSize };
    const QSize label = m_label->sizeHint();
    return { case_views::kCheckSize + case_views::kCheckGap + label.width(),
        std::max(case_views::kCheckSize, label.height()) };
}

// Centres the label on the tick's middle line and gives it the width left over. In a box 30 high,
// a label 16 high starts at y = 7; one taller than the box is cut to its height.
void NoStateRoundCheckBox::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (m_label) {
        const int left = case_views::kCheckSize + case_views::kCheckGap;
        const int h = std::min(height(), m_label->sizeHint().height());
        m_label->setGeometry(left, (height() - h) / 2, width() - left, h);
    }
}

void NoStateRoundCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintTick(p, QRect(0, (height() - case_views::kCheckSize) / 2, case_views::kCheckSize, case_views::kCheckSize),
        m_value, devicePixelRatioF());
}

// Reads no widget state, so the pixel ratio has to be handed in for the icon to suit the screen.
void NoStateRoundCheckBox::paintTick(QPainter &painter, const QRect &box, bool value, qreal dpr)
{
    const QString icon = value ? QStringLiteral(":/assets/images/icon_checked.svg")
                               : QStringLiteral(":/assets/images/icon_check_round.svg");
    painter.drawPixmap(box.topLeft(), svgIcon(icon, box.size(), std::nullopt, dpr));
}

// The font is set on the widget because sizeHint and paintEvent both read it back through font().
// An empty onTap leaves a link that does nothing.
LinkText::LinkText(const QString &text, std::function<void()> onTap, qreal fontSize, QWidget *parent)
    : QAbstractButton(parent)
    , m_fontSize(fontSize)
{
    setObjectName(QStringLiteral("linkText"));
    setText(text);
    setFont(AppStyle::font(fontSize));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// The extra pixel is the underline's row: text 60 wide in a font 17 high gives 60 by 18, with the
// line at y = 17.
QSize LinkText::sizeHint() const
{
    const QFontMetrics metrics(font());
    return { metrics.horizontalAdvance(text()), metrics.height() + 1 };
}

void LinkText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(case_views::kLink);
    const QFontMetrics metrics(font());
    p.drawText(QRect(0, 0, width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    // A 1 px line of the same colour below the text.
    p.fillRect(QRect(0, metrics.height(), metrics.horizontalAdvance(text()), 1), case_views::kLink);
}

// Appends to `rows` without clearing it, so a second call adds the entries again below the first.
void addSubmittedEntries(QVBoxLayout *rows, const QList<SubmittedEntry> &entries)
{
    for (const SubmittedEntry &entry : entries) {
        // Annexes win over text: an entry that has them shows its key above a file list, and
        // entry.text is not read. An annex list that is present but empty still takes this way.
        if (entry.annexes) {
            rows->addSpacing(8);
            auto *key = new QLabel(entry.key);
            AppStyle::setTextLook(key, AppStyle::secondaryText, 13);
            rows->addWidget(key);
            QList<FileUploadInfo> files;
            for (const CaseAnnex &annex : *entry.annexes) {
                // Just the id and suffix are carried over; the other fields keep their defaults.
                FileUploadInfo file;
                file.id = annex.fileId;
                file.fileSuffix = annex.fileSuffix;
                files.append(file);
            }
            rows->addWidget(new FileListReviewWidget(files));
            continue;
        }
        TextCell::Options options;
        options.content = entry.text;
        options.contentColor = AppStyle::argb(0xFF333333);
        rows->addWidget(new TextCell(entry.key + QStringLiteral("："), options));
    }
}

#include "moc_case_views.cpp"
