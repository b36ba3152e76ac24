/*
 * Offers one text field, filled with the given text or left empty when there is none, and a
 * confirm button. The page saves nothing itself: confirm() hands the text to
 * RightWindow::closeWith() as the panel's result, and storing it is left to whoever opened the
 * panel.
 */
#include "ui/pages/mine/info_attribute_edit_page.h"

#include "ui/pages/mine/widget/counted_text_area.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"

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
    auto *box = new RoundedCard(Qt::white, 5);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    CountedTextArea::Options options;
    options.hint = QStringLiteral("请输入个人描述");
    options.minLines = 1;
    options.maxLines = 6;
    options.maxLength = kDescriptionLength;
    // The caller's formatters are used as they come; none is added here for the limit of 100 set
    // above.
    options.formatters = inputFormatters;
    m_field = new CountedTextArea(text.value_or(QString()), options, box);
    boxColumn->addWidget(m_field);
    auto *bottom = new AppBottomButton(QStringLiteral("确定"), true, [this] { confirm(); });
    m_confirm = bottom->button();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MyScrollView({ box }, QMargins(12, 12, 12, 12), bottom, this));
}

void InfoAttributeEditPage::confirm()
{
    const QString text = m_field->text();
    // A refused text leaves the panel open, so the user can go on typing in the same field.
    if (text.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请输入个人描述"));
        return;
    }
    RightWindow::closeWith(this, text);
}

#include "moc_info_attribute_edit_page.cpp"
