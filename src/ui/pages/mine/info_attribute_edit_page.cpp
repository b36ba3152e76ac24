#include "ui/pages/mine/info_attribute_edit_page.h"

#include "ui/pages/mine/widget/counted_text_area.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QColor kEditGround = QColor::fromRgba(0xFFF5F5F5);
constexpr int kDescriptionLength = 100;
} // namespace

InfoAttributeEditPage::InfoAttributeEditPage(
    const std::optional<QString> &text, const QList<TextInputFormatter> &inputFormatters, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InfoAttributeEditPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kEditGround));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setPalette(QPalette(kEditGround));
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(kEditGround));
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(12, 12, 12, 12);
    auto *box = new RoundedCard(Qt::white, 5, content);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    CountedTextArea::Options options;
    options.hint = QStringLiteral("请输入个人描述");
    options.minLines = 1;
    options.maxLines = 6;
    options.maxLength = kDescriptionLength;
    options.formatters = inputFormatters;
    m_field = new CountedTextArea(text.value_or(QString()), options, box);
    boxColumn->addWidget(m_field);
    contentColumn->addWidget(box);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto *strip = new QWidget(this);
    strip->setAutoFillBackground(true);
    strip->setPalette(QPalette(Qt::white));
    auto *stripRow = new QVBoxLayout(strip);
    stripRow->setContentsMargins(16, 10, 16, 10);
    MyButton::Options button;
    button.key = QStringLiteral("confirm");
    button.text = QStringLiteral("确定");
    button.fontSize = 15;
    button.onTap = [this] { confirm(); };
    m_confirm = new MyButton(button, strip);
    stripRow->addWidget(m_confirm);
    column->addWidget(strip);
}

void InfoAttributeEditPage::confirm()
{
    const QString text = m_field->text();
    if (text.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请输入个人描述"));
        return;
    }
    RightWindow::closeWith(this, text);
}
