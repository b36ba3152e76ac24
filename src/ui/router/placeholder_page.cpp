#include "ui/router/placeholder_page.h"

#include "ui/router/navigator.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown only where there is a page to go back to: a tab's first page has none.
class BackButton final : public QPushButton
{
public:
    explicit BackButton(QWidget *page)
        : QPushButton(QStringLiteral("返回"), page)
        , m_page(page)
    {
        setAccessibleName(QStringLiteral("返回"));
        // The navigator is looked up at the click rather than kept, as the page can be built
        // before it stands in one; without one the click does nothing.
        connect(this, &QPushButton::clicked, page, [page] {
            if (auto *navigator = Navigator::of(page))
                navigator->maybePop();
        });
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_page && event->type() == QEvent::Show) {
            Navigator *navigator = Navigator::of(m_page);
            // A page shown while canPop() is false, or outside a navigator, has its button hidden;
            // the next Show event decides again.
            setVisible(navigator && navigator->canPop());
        }
        return QPushButton::eventFilter(watched, event);
    }

private:
    QWidget *m_page;
};

QPushButton *backButton(QWidget *page)
{
    return new BackButton(page);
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

#include "moc_placeholder_page.cpp"
