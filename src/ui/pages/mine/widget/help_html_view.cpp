#include "ui/pages/mine/widget/help_html_view.h"

#include "ui/util/page_life.h"
#include "ui/util/utils.h"
#include "ui/widgets/net_image_cache.h"
#include "util/start_detached.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace help_html_view {

QCoro::Task<void> loadCached(LivePage<HelpHtmlView> view, QUrl name, QString address)
{
    try {
        const QImage image = co_await NetImageCache::instance().load(address);
        // A cached picture answers at once, inside the document's own layout:
        // lay out again on the loop's next turn.
        if (view) {
            QMetaObject::invokeMethod(
                view,
                [view, name, image] {
                    if (view)
                        view->showImage(name, image);
                },
                Qt::QueuedConnection);
        }
    } catch (...) {
        // The picture stays blank.
    }
}

bool hasLinks(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                return true;
        }
    }
    return false;
}

// Qt lays a line out as tall as a picture that then wraps onto the next
// line, so text and a picture after it in one block stand centred in a band
// the picture's height ("<p>…</p><img>": Qt's reader keeps the picture in the
// paragraph's block, where a browser shows it below). A picture that follows
// text starts a block of its own.
void picturesOnLinesOfTheirOwn(QTextDocument *document)
{
    QList<int> starts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat() && fragment.position() > block.position())
                starts.append(fragment.position());
        }
    }
    QTextCursor cursor(document);
    // From the end, so the places before stay where they are.
    for (auto at = starts.crbegin(); at != starts.crend(); ++at) {
        cursor.setPosition(*at);
        cursor.insertBlock();
    }
}

} // namespace help_html_view

HelpHtmlView::HelpHtmlView(const QString &html, const QString &baseUrl, QWidget *parent, Pictures pictures)
    : QTextBrowser(parent)
    , m_baseUrl(baseUrl)
    , m_network(new QNetworkAccessManager(this))
    , m_pictures(pictures)
{
    setObjectName(QStringLiteral("helpHtml"));
    // Read and its links followed by the keys, but Tab goes on to the next control.
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    // No redirect leaves what the address names.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        const QUrl resolved = QUrl(m_baseUrl + QLatin1Char('/')).resolved(link);
        if (resolved.scheme() == QLatin1String("http") || resolved.scheme() == QLatin1String("https"))
            startDetached(Utils::launchWebURL(resolved.toString()));
    });
    document()->setDocumentMargin(8);
    setHtml(html);
    help_html_view::picturesOnLinesOfTheirOwn(document());
    // Text alone is read, not acted on: only links make it a stop of Tab.
    if (!help_html_view::hasLinks(document()))
        setFocusPolicy(Qt::NoFocus);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        [this] { fitHeight(); });
    fitHeight();
}

QString HelpHtmlView::imageAddress(const QString &baseUrl, const QString &source)
{
    if (source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return source;
    return baseUrl + source;
}

QVariant HelpHtmlView::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    // The text as written in "src", not as the document resolved it.
    const QString address = imageAddress(m_baseUrl, name.toString());
    if (!m_requested.contains(address))
        fetch(name, address);
    return QImage();
}

void HelpHtmlView::fetch(const QUrl &name, const QString &address)
{
    m_requested.append(address);
    const QUrl url(address);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    if (m_pictures == Pictures::imageCache) {
        startDetached(help_html_view::loadCached(this, name, address));
        return;
    }
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    ++m_onTheWay;
    LivePage<HelpHtmlView> self(this);
    connect(reply, &QNetworkReply::finished, this, [self, reply, name] {
        reply->deleteLater();
        if (self)
            --self->m_onTheWay;
        if (!self || reply->error() != QNetworkReply::NoError)
            return;
        QImage image;
        if (image.loadFromData(reply->readAll()))
            self->showImage(name, image);
    });
}

void HelpHtmlView::showImage(const QUrl &name, const QImage &image)
{
    document()->addResource(QTextDocument::ImageResource, name, image);
    // Laying the text out again shows the picture.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

void HelpHtmlView::fitHeight()
{
    document()->setTextWidth(viewport()->width());
    const int height = int(document()->size().height()) + 2;
    if (height != this->height())
        setFixedHeight(height);
}

void HelpHtmlView::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

QSize HelpHtmlView::sizeHint() const
{
    return QSize(200, int(document()->size().height()) + 2);
}

QSize HelpHtmlView::minimumSizeHint() const
{
    return QSize(50, int(document()->size().height()) + 2);
}

#include "moc_help_html_view.cpp"
