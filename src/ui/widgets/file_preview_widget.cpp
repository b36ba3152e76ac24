/*
 * Shows one stored file in a stack of views, chosen by its suffix: PDF pages, plain text, a
 * picture or a message. Documents and texts start with a spinner while a coroutine fetches the
 * bytes; it then adds the real view, or a failure message, on top and announces the new state. A
 * missing file and a picture are settled in the constructor. The coroutines may outlast the
 * widget, so they check for it after each wait.
 */
#include "ui/widgets/file_preview_widget.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/button_progress_indicator.h"
#include "ui/widgets/my_image_widget.h"
#include "view_model/base/file_loader.h"

#include <QBuffer>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedLayout>

namespace {
QLabel *centredText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(label, Qt::black, 12);
    return label;
}

// Fonts often map a character's glyph back to the look-alike radical
// (U+2F00 "⼀" for "一"), which a reader would spell out as a radical: such
// radicals become the characters they stand for.
QString withoutRadicals(QString text)
{
    for (QChar &c : text) {
        // Only the two radical blocks are normalized: applied to the whole text, the same form
        // would also change full-width letters and other compatibility characters.
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) {
            const QString plain = QString(c).normalized(QString::NormalizationForm_KC);
            // A result of any other length cannot replace a single character and is left out.
            if (plain.size() == 1)
                c = plain.front();
        }
    }
    return text;
}

// The text of every page, in page order, a blank line between pages.
QString pdfReadableText(QPdfDocument *document)
{
    QStringList pages;
    for (int page = 0; page < document->pageCount(); ++page)
        pages << withoutRadicals(document->getAllText(page).text().trimmed());
    // Pages without text, such as scans, are dropped so that they leave no run of blank lines.
    pages.removeAll(QString());
    return pages.join(QStringLiteral("\n\n"));
}
} // namespace

// The id is tested before the suffix, so a file without an id is missing whatever its suffix says.
// An unknown or absent suffix counts as a picture.
FilePreviewWidget::Kind FilePreviewWidget::kindOf(
    const std::optional<QString> &fileId, const std::optional<QString> &suffix)
{
    if (!fileId)
        return Kind::missing;
    const QString s = suffix.value_or(QString());
    // Compared exactly: "PDF" is not a document here.
    if (s == QLatin1String("doc") || s == QLatin1String("docx") || s == QLatin1String("pdf"))
        return Kind::document;
    if (s == QLatin1String("txt"))
        return Kind::text;
    return Kind::image;
}

FilePreviewWidget::FilePreviewWidget(const std::optional<QString> &caseId, const std::optional<QString> &fileId,
    const std::optional<QString> &suffix, QWidget *parent)
    : FilePreviewWidget(fileLoader(), caseId, fileId, suffix, parent)
{
}

FilePreviewWidget::FilePreviewWidget(FileLoader &loader, const std::optional<QString> &caseId,
    const std::optional<QString> &fileId, const std::optional<QString> &suffix, QWidget *parent)
    : QWidget(parent)
    , m_loader(&loader)
    , m_kind(kindOf(fileId, suffix))
    , m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    switch (m_kind) {
    case Kind::missing:
        m_message = centredText(QStringLiteral("文件不存在"));
        m_stack->addWidget(m_message);
        // Set without the signal, as nothing can be connected to it during construction.
        m_state = State::failed;
        break;
    case Kind::document: {
        auto *spinner = new QWidget;
        auto *spinnerLayout = new QStackedLayout(spinner);
        spinnerLayout->addWidget(new ButtonProgressIndicator(36, AppStyle::primary, 3));
        spinnerLayout->setAlignment(Qt::AlignCenter);
        m_stack->addWidget(spinner);
        // The last argument is true for "doc" and "docx" and false for "pdf", the three suffixes
        // that lead here.
        loadDocument(*fileId, caseId, suffix != QStringLiteral("pdf"));
        break;
    }
    case Kind::text: {
        auto *spinner = new ButtonProgressIndicator(36, AppStyle::primary, 3);
        auto *holder = new QWidget;
        auto *holderLayout = new QStackedLayout(holder);
        holderLayout->addWidget(spinner);
        m_stack->addWidget(holder);
        loadText(*fileId);
        break;
    }
    case Kind::image: {
        auto *image = new MyImageWidget(0, *fileId, 0, MyImageWidget::Options {});
        m_stack->addWidget(image);
        // Shown at once: this widget does not wait for the picture.
        m_state = State::shown;
        break;
    }
    }
}

// The arguments are taken by value because the coroutine can still be waiting when the
// constructor's references are gone.
QCoro::Task<void> FilePreviewWidget::loadDocument(QString fileId, std::optional<QString> caseId, bool isWord)
{
    QPointer self(this);
    QByteArray bytes;
    try {
        bytes = co_await m_loader->preview(fileId, caseId, isWord);
    } catch (...) {
        if (self)
            showFailure();
        co_return;
    }
    // Checked before any member is touched, as the widget may have been closed during the wait.
    if (!self)
        co_return;
    m_document = new QPdfDocument(this);
    // The document goes on reading from the buffer after load(), so the buffer is its child and
    // lives as long as it does.
    auto *buffer = new QBuffer(m_document);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    m_document->load(buffer);
    // A QBuffer allows random access, so load() is finished when it returns and the status can be
    // read right away. Damaged files, files that need a password and files without pages all end
    // as a failure.
    if (m_document->status() != QPdfDocument::Status::Ready || m_document->pageCount() == 0) {
        showFailure();
        co_return;
    }
    m_pdfView = new QPdfView;
    m_pdfView->setDocument(m_document);
    m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // Fitted to a width that a scroll bar coming and going keeps changing,
    // the view never settles and paints nothing: keep the width fixed.
    m_pdfView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pdfView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pdfView->setDocumentMargins(QMargins());
    m_pdfView->setPageSpacing(0);
    m_pdfView->setStyleSheet(QStringLiteral("QPdfView { background: white; border: none; }"));
    m_pdfView->setAccessibleName(QStringLiteral("文件预览"));
    // The pages are pictures to assistive technology: it reads the text.
    m_pdfView->setAccessibleDescription(pdfReadableText(m_document));
    m_stack->addWidget(m_pdfView);
    // Adding a view to the stack does not bring it forward: without this the spinner would stay in
    // front.
    m_stack->setCurrentWidget(m_pdfView);
    // Comes last, so that a listener finds the finished view in place.
    setState(State::shown);
}

// Runs as loadDocument() does, but without a case id, and an empty file is no failure: it shows as
// an empty field.
QCoro::Task<void> FilePreviewWidget::loadText(QString fileId)
{
    QPointer self(this);
    QByteArray bytes;
    try {
        bytes = co_await m_loader->preview(fileId, std::nullopt, false);
    } catch (...) {
        if (self)
            showFailure();
        co_return;
    }
    if (!self)
        co_return;
    m_text = new QPlainTextEdit;
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    // Bytes that are not UTF-8 show as replacement marks.
    m_text->setPlainText(QString::fromUtf8(bytes));
    m_stack->addWidget(m_text);
    m_stack->setCurrentWidget(m_text);
    setState(State::shown);
}

// For a shown PDF or picture this is empty, since neither sets the text view or the message.
QString FilePreviewWidget::shownText() const
{
    if (m_text)
        return m_text->toPlainText();
    return m_message ? m_message->text() : QString();
}

void FilePreviewWidget::showFailure()
{
    // The message joins the stack in front of the spinner, which stays in it unseen.
    m_message = centredText(QStringLiteral("加载失败"));
    m_stack->addWidget(m_message);
    m_stack->setCurrentWidget(m_message);
    setState(State::failed);
}

void FilePreviewWidget::setState(State state)
{
    // Stored before the signal goes out, so that a listener asking for the state gets the new one.
    m_state = state;
    emit stateChanged(state);
}

#include "moc_file_preview_widget.cpp"
