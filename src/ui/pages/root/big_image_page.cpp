/*
 * Shows previews in a stack and turns them by drag, wheel or arrow key. The constructor builds a
 * preview for every entry at once, and the input handlers all go through showPage(), which drops
 * an index out of range, so a step past either end does nothing. With no entries or a bad start
 * index there is no stack, and m_pages stays null.
 */
#include "ui/pages/root/big_image_page.h"

#include "ui/widgets/file_preview_widget.h"
#include "ui/widgets/my_app_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantMap>
#include <QWheelEvent>

namespace {

// A drag this far (logical pixels) turns the page.
constexpr int swipeDistance = 40;

} // namespace

BigImagePage::BigImagePage(QStringList urls, int initialPage, std::optional<QStringList> fileSuffixes, QWidget *parent)
    : QWidget(parent)
    , m_urls(std::move(urls))
    , m_fileSuffixes(std::move(fileSuffixes))
{
    setObjectName(QStringLiteral("BigImagePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QString(), Qt::white, this));
    // An index past the entries shows nothing under the app bar.
    if (m_urls.isEmpty() || initialPage < 0 || initialPage >= m_urls.size()) {
        // m_pages is left null here, which is why the methods below test it before use.
        column->addStretch(1);
        return;
    }
    m_pages = new QStackedWidget(this);
    for (int i = 0; i < m_urls.size(); ++i)
        m_pages->addWidget(buildPreview(i));
    m_pages->setCurrentIndex(initialPage);
    column->addWidget(m_pages, 1);
}

// Missing keys fall back to an empty list and page 0, so an argument without urls gives an empty
// page. Absent or null suffixes stay nullopt.
BigImagePage *BigImagePage::fromArguments(const QVariant &arguments)
{
    const QVariantMap map = arguments.toMap();
    std::optional<QStringList> suffixes;
    if (const QVariant value = map.value(QStringLiteral("fileSuffixes")); value.isValid() && !value.isNull())
        suffixes = value.toStringList();
    return new BigImagePage(map.value(QStringLiteral("urls")).toStringList(),
        map.value(QStringLiteral("initialPage")).toInt(), std::move(suffixes));
}

QWidget *BigImagePage::buildPreview(int index) const
{
    std::optional<QString> suffix;
    // The suffix list may be shorter than the urls; entries beyond its end get no suffix.
    if (m_fileSuffixes && index < m_fileSuffixes->size())
        suffix = m_fileSuffixes->at(index);
    // The preview has no size of its own: it takes the whole page under the
    // bar, and a picture is centred and fitted within it.
    return new FilePreviewWidget(std::nullopt, m_urls.at(index), suffix);
}

int BigImagePage::currentPage() const
{
    return m_pages ? m_pages->currentIndex() : -1;
}

int BigImagePage::pageCount() const
{
    return m_pages ? m_pages->count() : 0;
}

void BigImagePage::showPage(int index)
{
    if (m_pages && index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

void BigImagePage::mousePressEvent(QMouseEvent *event)
{
    m_pressX = int(event->position().x());
    QWidget::mousePressEvent(event);
}

void BigImagePage::mouseReleaseEvent(QMouseEvent *event)
{
    // Pressed at x = 300 and released at 250, dx is -50 and the next page comes; released at 270,
    // dx is -30 and nothing turns.
    const int dx = int(event->position().x()) - m_pressX;
    if (dx <= -swipeDistance)
        showPage(currentPage() + 1);
    else if (dx >= swipeDistance)
        showPage(currentPage() - 1);
    QWidget::mouseReleaseEvent(event);
}

void BigImagePage::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // A horizontal delta wins over a vertical one. The sign alone counts, so an event turns one
    // page however large its delta.
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    if (step < 0)
        showPage(currentPage() + 1);
    else if (step > 0)
        showPage(currentPage() - 1);
    event->accept();
}

void BigImagePage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Right)
        showPage(currentPage() + 1);
    else if (event->key() == Qt::Key_Left)
        showPage(currentPage() - 1);
    else
        QWidget::keyPressEvent(event);
}

#include "moc_big_image_page.cpp"
