/*
 * Paints a row of outlined boxes and marks them with dots, while a zero-sized child line edit
 * holds the real text and the keyboard focus. A change in that edit runs onTextChanged, which
 * stores the character count, emits changed and asks for a repaint. paintEvent reads only the
 * stored count, so the characters themselves are not drawn.
 */
#include "ui/widgets/sms_input_text_field.h"

#include "ui/widgets/app_style.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int boxWidth = 40;
constexpr int boxHeight = 50;
constexpr int boxSpacing = 10;
} // namespace

SmsInputTextField::SmsInputTextField(int length, QWidget *parent)
    : QWidget(parent)
    , m_length(length)
    , m_field(new QLineEdit(this))
{
    // The input takes the keys while nothing of it shows.
    m_field->setGeometry(0, 0, 0, 0);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->setAccessibleName(QStringLiteral("验证码"));
    m_field->setEchoMode(QLineEdit::Password);
    setFocusProxy(m_field);
    setCursor(Qt::IBeamCursor);
    setMinimumHeight(boxHeight);
    connect(m_field, &QLineEdit::textChanged, this, &SmsInputTextField::onTextChanged);
}

QString SmsInputTextField::text() const
{
    return m_field->text();
}

QSize SmsInputTextField::sizeHint() const
{
    return QSize(m_length * boxWidth + (m_length - 1) * boxSpacing, boxHeight);
}

void SmsInputTextField::onTextChanged()
{
    // setText emits textChanged at once, so the nested call does the counting, reporting and
    // repainting. Returning here keeps the overlong text from being reported: a seventh character
    // in a six-box field emits changed once, with six characters.
    if (m_field->text().size() > m_length) {
        m_field->setText(m_field->text().left(m_length)); // re-enters with the cut text
        return;
    }
    m_typed = m_field->text().size();
    emit changed(m_field->text());
    update();
}

QRect SmsInputTextField::boxRect(int index) const
{
    // Must match sizeHint's width. Six boxes take 6 * 40 + 5 * 10 = 290, so in a widget 310 wide
    // the first starts at 10.
    const int total = m_length * boxWidth + (m_length - 1) * boxSpacing;
    const int left = (width() - total) / 2;
    return QRect(left + index * (boxWidth + boxSpacing), (height() - boxHeight) / 2, boxWidth, boxHeight);
}

void SmsInputTextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(AppStyle::font(16));
    for (int i = 0; i < m_length; ++i) {
        // The half-pixel inset keeps the one-pixel outline inside the box and on whole pixels.
        const QRectF box = QRectF(boxRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, 5, 5);
        painter.setPen(QPen(AppStyle::argb(0xFFCCCCCC), 1));
        painter.drawPath(path);
        if (i < m_typed) {
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("●"));
        }
    }
}

void SmsInputTextField::mousePressEvent(QMouseEvent *)
{
    m_field->setFocus(Qt::MouseFocusReason);
}

#include "moc_sms_input_text_field.cpp"
