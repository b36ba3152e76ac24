/*
 * Draws an underlined input and lays its optional extras over the right end. The extras are chosen
 * once, in the constructor, by the options that are set. Their actions run as detached coroutines
 * that must cope with the field being destroyed while they wait. For the SMS code, getVCode()
 * starts a countdown on success, onTick() moves it on, and updateSmsButton() turns the state into
 * label and tap handler. Changes of size or content end in placeExtras(), which keeps the typed
 * text clear of the extras.
 */
#include "ui/pages/login/my_text_field.h"

#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/input_filters.h"
#include "ui/widgets/my_button.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// The SMS code button; its border goes transparent while it counts.
class SmsCodeButton final : public MyButton
{
public:
    using MyButton::MyButton;
    void setCounting(bool counting, const QString &label)
    {
        // The pen stays 0.8 wide in both states, so the border changes in colour alone. The
        // options are altered in place, hence the update() below.
        m_options.borderSide = counting ? QPen(Qt::transparent, 0.8) : QPen(AppStyle::primary, 0.8);
        setText(label);
        update();
    }
};

// The image code: the picture in a thin frame, or a text inviting a tap.
class ImageCodeBox final : public QAbstractButton
{
public:
    explicit ImageCodeBox(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("imageCodeBox"));
        setCursor(Qt::PointingHandCursor);
        setFont(AppStyle::font(13));
        setText(QStringLiteral("获取图形验证码"));
        setAccessibleName(QStringLiteral("图形验证码"));
        // A stop of Tab after its field: Enter or Space fetches another picture.
        setFocusPolicy(Qt::StrongFocus);
    }

    void setPicture(const std::optional<QByteArray> &bytes)
    {
        // Cleared first, so absent or undecodable bytes leave no picture and the inviting text is
        // painted again.
        m_picture = QPixmap();
        if (bytes)
            m_picture.loadFromData(*bytes);
        updateGeometry();
        update();
    }
    bool hasPicture() const { return !m_picture.isNull(); }

    // The picture is scaled to a height of 32 with its proportions kept, plus one pixel of frame
    // on each side: 200 by 80 gives a width of 200 * 32 / 80 = 80 and a hint of 82 by 34. The text
    // gets 12 by 4 of room plus the same frame.
    QSize sizeHint() const override
    {
        if (hasPicture()) {
            const int h = 32;
            const int w = m_picture.height() > 0 ? m_picture.width() * h / m_picture.height() : 80;
            return QSize(w + 2, h + 2);
        }
        const QSize t = fontMetrics().size(0, text());
        return QSize(t.width() + 12 + 2, t.height() + 4 + 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect inner = rect().adjusted(1, 1, -1, -1);
        if (hasPicture()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(inner, m_picture);
        } else {
            p.setPen(AppStyle::argb(0xFF333333));
            p.drawText(inner, Qt::AlignCenter, text());
        }
        p.setPen(QPen(AppStyle::argb(0xFFBBBBBB), 1));
        // Half a pixel inwards puts the one-pixel pen on the pixel centres, so the frame stays
        // sharp and inside the widget.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QPixmap m_picture;
};

} // namespace

// The options are moved into m_options first, so the body must read the member; the parameter is
// spent by then.
MyTextField::MyTextField(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_edit(new QLineEdit(this))
    , m_extras(new QWidget(this))
{
    m_edit->setObjectName(m_options.key);
    m_edit->setMaxLength(m_options.maxLength);
    m_edit->setPlaceholderText(m_options.hintText);
    m_edit->setAccessibleName(m_options.hintText);
    m_edit->setInputMethodHints(m_options.keyboardType);
    // The page's own filter first, then the characters no field accepts.
    QList<TextInputFormatter> formatters;
    if (m_options.digitsOnly)
        formatters += getTextInputFormatters(InputType::number);
    formatters += getTextInputFormatters(std::nullopt);
    applyInputFormatters(m_edit, formatters);
    m_edit->setFont(AppStyle::font(13));
    // Black text and the pale hint; a sheet's colour would make the hint its
    // half-strength mid grey.
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::PlaceholderText, AppStyle::hint);
    m_edit->setPalette(palette);
    m_edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Focus goes to the input, not to this widget, yet the underline is painted here, so the
    // input's focus events have to be watched.
    m_edit->installEventFilter(this);
    updateUnderline();

    auto *row = new QHBoxLayout(m_extras);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0); // each extra brings its own 15 before it
    if (m_options.onGetVCode) {
        MyButton::Options o;
        o.key = QStringLiteral("getVerificationCode");
        o.text = QStringLiteral("获取验证码");
        o.fontSize = 12;
        o.width = 86;
        o.height = 32;
        o.radius = 20;
        o.padding = QMargins(12, 0, 12, 0);
        o.textColor = QColor(Qt::white);
        o.disabledTextColor = QColor(Qt::white);
        o.backgroundColor = AppStyle::primary;
        o.disabledBackgroundColor = AppStyle::argb(0xFFCCCCCC);
        o.borderSide = QPen(AppStyle::primary, 0.8);
        // Stored as a plain MyButton but created as SmsCodeButton here and nowhere else, which is
        // what the cast in updateSmsButton() relies on.
        m_smsButton = new SmsCodeButton(o, m_extras);
        row->addSpacing(15);
        row->addWidget(m_smsButton);
        // Gives the button its tap handler; the options above set none.
        updateSmsButton();
    }
    if (m_options.onGetImgCode) {
        auto *box = new ImageCodeBox(m_extras);
        connect(box, &QAbstractButton::clicked, this, [this] { startDetached(getNumCode()); });
        m_imageBox = box;
        row->addSpacing(15);
        row->addWidget(box);
    }
    if (m_options.onSearchOrganId) {
        auto *link = new QPushButton(QStringLiteral("查询机构ID"), m_extras);
        link->setObjectName(QStringLiteral("searchOrganId"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        QFont f = AppStyle::font(13);
        f.setUnderline(true);
        link->setFont(f);
        link->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: %1; }")
                                .arg(AppStyle::primary.name(QColor::HexArgb)));
        connect(link, &QPushButton::clicked, this, [this] { startDetached(searchOrganId()); });
        m_organLink = link;
        row->addSpacing(15);
        row->addWidget(link);
    }
    // With no extra the row is hidden explicitly, and placeExtras() then leaves the input its full
    // width.
    m_extras->setVisible(m_smsButton || m_imageBox || m_organLink);
    setFocusProxy(m_edit);
    setMinimumHeight(m_edit->sizeHint().height());
}

MyTextField::~MyTextField()
{
    // The ticker's callback holds a bare pointer to this field, so it must not fire after the
    // destruction.
    if (m_subscription)
        m_subscription->cancel();
}

QString MyTextField::text() const
{
    return m_edit->text();
}

void MyTextField::setBytes(const std::optional<QByteArray> &bytes)
{
    if (m_imageBox)
        static_cast<ImageCodeBox *>(m_imageBox)->setPicture(bytes);
    // Another picture can have another width, so the row and the text margin are measured again.
    placeExtras();
}

void MyTextField::setTickerFactory(TickerFactory factory)
{
    CountdownTicker::setFactory(std::move(factory));
}

// Asks for an SMS code and starts the countdown if it was sent. m_isSending blocks a second
// request until the answer, and m_canSendCode blocks it from then until the countdown ends.
QCoro::Task<void> MyTextField::getVCode()
{
    if (m_isSending || !m_canSendCode || !m_options.onGetVCode)
        co_return;
    LivePage<MyTextField> self(this);
    m_isSending = true;
    // Noted before the wait, as the focus may have moved by the time the answer comes.
    const bool fromButton = m_smsButton && m_smsButton->hasFocus();
    // The copy lives in the coroutine, so the callable and what it captured outlast the wait even
    // if the field and its options are destroyed.
    const AsyncAction request = m_options.onGetVCode;
    bool sent = false;
    try {
        sent = co_await request();
    } catch (...) {
        // An exception counts as not sent: no countdown starts and the button can be tapped again
        // at once.
        sent = false;
    }
    // Past this point members are touched, so the field must still exist.
    if (!self)
        co_return;
    m_isSending = false;
    if (!sent)
        co_return;
    // Set before updateSmsButton(), so the label starts at 60 and does not wait for the first
    // tick.
    m_seconds = kCountdownSeconds;
    m_canSendCode = false;
    // The code comes by SMS: the field it goes in is next, not the button
    // that now counts down, disabled (unless the person went to type
    // elsewhere). The field takes the focus before the button is disabled,
    // or Qt would hand it to the stop after the button on the way.
    if (fromButton && !qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        m_edit->setFocus(Qt::OtherFocusReason);
    updateSmsButton();
    m_subscription = CountdownTicker::create();
    m_subscription->start(kCountdownSeconds, [this](int index) { onTick(index); });
}

void MyTextField::onTick(int index)
{
    // Index 0 gives 60 - 1 - 0 = 59, index 58 gives 1 and still counts, and index 59 gives 0,
    // which frees the button.
    m_seconds = kCountdownSeconds - 1 - index;
    m_canSendCode = m_seconds < 1;
    updateSmsButton();
}

void MyTextField::updateSmsButton()
{
    if (!m_smsButton)
        return;
    auto *button = static_cast<SmsCodeButton *>(m_smsButton);
    if (m_canSendCode) {
        button->setCounting(false, QStringLiteral("获取验证码"));
        button->setOnTap([this] { startDetached(getVCode()); });
    } else {
        button->setCounting(true, QStringLiteral("获取验证码（%1 s）").arg(m_seconds));
        // An empty handler takes the tap away for the length of the countdown.
        button->setOnTap({});
    }
    placeExtras();
}

QCoro::Task<void> MyTextField::getNumCode()
{
    if (!m_options.onGetImgCode)
        co_return;
    const AsyncAction request = m_options.onGetImgCode;
    // The answer and an exception are both dropped here; the picture itself arrives through
    // setBytes().
    try {
        co_await request();
    } catch (...) {
    }
}

QCoro::Task<void> MyTextField::searchOrganId()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        co_return;
    LivePage<MyTextField> self(this);
    const QVariant result = co_await navigator->pushNamed(QStringLiteral("organization"));
    // The field may have been destroyed while the other route was open.
    if (!self)
        co_return;
    // Coming back without a result leaves what was typed.
    if (result.isValid() && !result.isNull())
        m_edit->setText(result.toString());
}

void MyTextField::resizeEvent(QResizeEvent *)
{
    // The input spans the whole field, beneath the extras, so the underline runs under them too.
    m_edit->setGeometry(rect());
    placeExtras();
}

void MyTextField::placeExtras()
{
    // isHidden() and not isVisible(): the latter is also false while the page has not been shown,
    // and the margin would be lost.
    if (m_extras->isHidden()) {
        m_edit->setTextMargins(0, 0, 0, 0);
        return;
    }
    m_extras->adjustSize();
    const QSize s = m_extras->sizeHint();
    // Right-aligned and centred: in a field of 300 by 48, extras of 101 by 32 go to x = 199, y =
    // 8, and the text margin below becomes 101.
    m_extras->setGeometry(width() - s.width(), (height() - s.height()) / 2, s.width(), s.height());
    m_extras->raise();
    m_edit->setTextMargins(0, 0, s.width(), 0);
}

bool MyTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        updateUnderline();
    // The events are just observed; the input still receives them.
    return QWidget::eventFilter(watched, event);
}

void MyTextField::updateUnderline()
{
    // The underline is painted beneath the input (style sheets round widths to whole pixels).
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent;"
                                         " padding: 16px 0; font-size: 13px; }"));
    update();
}

void MyTextField::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_edit->hasFocus();
    const qreal width = focused ? 0.8 : 1.0;
    p.setPen(QPen(focused ? AppStyle::primary : QColor(0xE0, 0xE0, 0xE0), width, Qt::SolidLine, Qt::FlatCap));
    // bottom() is the last pixel row, so adding 1 gives the true lower edge, and half the pen
    // width lifts the line inside it. At a height of 48 the focused line is centred on 47.6 and
    // covers 47.2 to 48; the unfocused one is centred on 47.5.
    const qreal y = m_edit->geometry().bottom() + 1 - width / 2;
    p.drawLine(QPointF(m_edit->geometry().left(), y), QPointF(m_edit->geometry().right() + 1, y));
}

#include "moc_my_text_field.cpp"
