/*
 * Turns a card record into its display texts and assembles them with an icon into a row head. The
 * widgets are created without a parent, so whoever calls head or icon has to place the result in a
 * layout or otherwise own it.
 */
#include "ui/pages/mine/widget/bank_card_views.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace BankCardViews {

QString maskedNo(const QString &bankCardNo)
{
    // The stars are fixed and do not reflect the real length: a number ending in 7890 gives "****
    // **** **** 7890".
    return QStringLiteral("**** **** **** ") + bankCardNo.right(4);
}

QString choiceTitle(const BankCardInfo &card)
{
    return card.bankName + QStringLiteral("（") + card.bankCardNo.right(4) + QStringLiteral("）");
}

QString subtitle(const BankCardInfo &card)
{
    return convertBankCardTypeLabel(card.type) + QStringLiteral(" ｜ ") + card.bankAccountName;
}

QWidget *icon(const QString &type, int size)
{
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("cardIcon"));
    label->setFixedSize(size, size);
    label->setPixmap(svgIcon(QStringLiteral(":/") + convertBankCardTypeIcon(type), QSize(size, size), std::nullopt, 2));
    // Fits the pixmap to the label's fixed square, whatever its pixel size.
    label->setScaledContents(true);
    return label;
}

QWidget *head(const BankCardInfo &card, const QString &title)
{
    auto *widget = new QWidget;
    // Clicks pass through to the widget underneath, so the labels and icon do not swallow a press
    // meant for the whole row.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(icon(card.type));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *name = new QLabel(title.isEmpty() ? card.bankName : title);
    name->setObjectName(QStringLiteral("bankName"));
    AppStyle::setTextLook(name, Qt::black, 15, true);
    texts->addWidget(name);
    auto *kind = new QLabel(subtitle(card));
    kind->setObjectName(QStringLiteral("cardKind"));
    AppStyle::setTextLook(kind, AppStyle::secondaryText, 12);
    texts->addWidget(kind);
    // The texts take all spare width, which keeps the icon at the left edge.
    row->addLayout(texts, 1);
    return widget;
}

} // namespace BankCardViews
