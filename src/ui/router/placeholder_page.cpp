#include "ui/router/placeholder_page.h"

#include "ui/router/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *backButton(QWidget *page)
{
    auto *button = new QPushButton(QStringLiteral("返回"), page);
    button->setAccessibleName(QStringLiteral("返回"));
    QObject::connect(button, &QPushButton::clicked, page, [page] {
        if (auto *navigator = Navigator::of(page))
            navigator->maybePop();
    });
    return button;
}

} // namespace

PlaceholderPage::PlaceholderPage(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaceholderPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addWidget(backButton(this));
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("title"));
    QFont font = label->font();
    font.setPixelSize(18);
    label->setFont(font);
    header->addWidget(label, 1);
    layout->addLayout(header);
    layout->addStretch(1);
    setWindowTitle(title);
}

UnknownRoutePage::UnknownRoutePage(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UnknownRoutePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addWidget(backButton(this));
    header->addStretch(1);
    layout->addLayout(header);
    auto *label = new QLabel(QStringLiteral("No route defined for ") + name, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
}
