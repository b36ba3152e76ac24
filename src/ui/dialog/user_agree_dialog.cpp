/*
 * Builds the bottom sheet that asks for consent and returns the answer as an optional bool. Its
 * paragraph is a rich-text label with two links. AgreementLinkLayout parses the same markup, makes
 * an undrawn button for each link and keeps it over the link's text as the label changes. Pressing
 * such a button emits the label's own linkActivated, so mouse and keys end in the one handler that
 * opens the page.
 */
#include "ui/dialog/user_agree_dialog.h"

#include "config/build_config.h"
#include "ui/access/keyboard_focus.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/rounded_card.h"

#include "ui/util/utils.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// A link of the paragraph as a stop of its own, laid over the link's text:
// named by that text for a reader, ringed as the app rings text, and
// pressed by the keys as the link is clicked. Qt's keyboard links in a
// label are stops a reader learns nothing of, marked by a dotted box.
class AgreementLinkStop final : public QAbstractButton
{
public:
    // The stop is a child of the paragraph, so its geometry is in the label's coordinates and
    // place() can find it with findChildren().
    AgreementLinkStop(QLabel *paragraph, const QString &href, const QString &text)
        : QAbstractButton(paragraph)
        , m_href(href)
    {
        setObjectName(href + QStringLiteral("Link"));
        setText(text);
        // Leaves a closing full stop out of the spoken name: "《隐私政策》。" is read as "《隐私政策》".
        setAccessibleName(text.endsWith(u'。') ? text.chopped(1) : text);
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the stop, but a mouse click on it does not move the focus there.
        setFocusPolicy(Qt::TabFocus);
        KeyboardFocus::ringOutside(this);
        connect(this, &QAbstractButton::clicked, paragraph, [paragraph, href] { emit paragraph->linkActivated(href); });
    }
    const QString &href() const { return m_href; }

protected:
    // The paragraph beneath draws the link.
    void paintEvent(QPaintEvent *) override { }

private:
    QString m_href;
};

// Lays each link's stop over its text as the label lays it out: the same
// document, font and width (a link broken over two lines: its first part).
class AgreementLinkLayout final : public QObject
{
public:
    // Reads the paragraph's text once to make the stops, so the label needs its final text before
    // this runs; a link set later would get no stop. The paragraph owns both this object and the
    // stops.
    explicit AgreementLinkLayout(QLabel *paragraph)
        : QObject(paragraph)
        , m_paragraph(paragraph)
    {
        QTextDocument document;
        document.setHtml(paragraph->text());
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isAnchor())
                    new AgreementLinkStop(paragraph, format.anchorHref(), it.fragment().text());
            }
        }
        paragraph->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange || event->type() == QEvent::Show)
            place();
        // The event is only watched; the label still has to handle it.
        return false;
    }

private:
    // Lays the text out again in a document of its own and moves each stop to the box of its link.
    // The font, width and vertical alignment must match the label's, or the stops drift off the
    // words.
    void place()
    {
        const QRect inside = m_paragraph->contentsRect();
        QTextDocument document;
        document.setDefaultFont(m_paragraph->font());
        // A text document has a margin by default, which would shift the lines and narrow the
        // width they wrap at.
        document.setDocumentMargin(0);
        document.setHtml(m_paragraph->text());
        document.setTextWidth(inside.width());
        qreal top = inside.top();
        const qreal height = document.documentLayout()->documentSize().height();
        // Text shorter than the label starts lower when centred or bottom-aligned: 60 high in a
        // space of 100, it starts 20 or 40 down. Text that is too tall stays at the top.
        if (m_paragraph->alignment() & Qt::AlignVCenter)
            top += qMax<qreal>(0, (inside.height() - height) / 2);
        else if (m_paragraph->alignment() & Qt::AlignBottom)
            top += qMax<qreal>(0, inside.height() - height);
        const QList<AgreementLinkStop *> stops = m_paragraph->findChildren<AgreementLinkStop *>();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.charFormat().isAnchor())
                    continue;
                // Fragments count from the start of the document, layouts from the start of their
                // block: a fragment at 50 in a block that begins at 40 starts at 10.
                const int start = fragment.position() - block.position();
                const QTextLine line = layout->lineForTextPosition(start);
                // Cuts the box at the end of the first line. If the line holds characters 20 to 39
                // and a link of 6 starts at 35, the end is 40 instead of 41.
                const int end = qMin(start + fragment.length(), line.textStart() + line.textLength());
                const qreal left = line.cursorToX(start);
                const QRectF box(layout->position() + QPointF(left, line.y()),
                    QSizeF(line.cursorToX(end) - left, line.height()));
                for (AgreementLinkStop *stop : stops) {
                    // Stops are matched by href, so the links of a paragraph need different ones;
                    // two with the same href would both land on the later link. The aligned
                    // rectangle rounds outwards and so covers the whole text.
                    if (stop->href() == fragment.charFormat().anchorHref())
                        stop->setGeometry(box.translated(inside.left(), top).toAlignedRect());
                }
            }
        }
    }

    QLabel *m_paragraph;
};

// Keeps a dialog that went away unanswered (none) apart from a refusal, which is a valid value
// holding false.
QCoro::Task<std::optional<bool>> agreeResult(ModalOverlay *dialog)
{
    const QVariant value = co_await ModalOverlay::wait(dialog);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toBool();
}
} // namespace

UserAgreeDialog::UserAgreeDialog(QWidget *host)
    : ModalOverlay(host)
    , m_sheet(new RoundedCard(Qt::white, 0, this))
{
    // Only its two buttons answer it: a stray click beside the sheet or the
    // back action must not end the program on its first start.
    setDismissible(false);
    m_sheet->setCornerRadii(30, 30, 0, 0);
    const QString name = buildConfig().appName;
    auto *column = new QVBoxLayout(m_sheet);
    column->setContentsMargins(28, 28, 28, 30);
    column->setSpacing(0);

    auto *heading = new QLabel(QStringLiteral("感谢使用") + name + QStringLiteral("APP"));
    setTitle(heading->text());
    AppStyle::setTextLook(heading, Qt::black, 13);
    column->addWidget(heading, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addSpacing(24);

    // The href is a short key, not an address; the linkActivated handler below maps it to a
    // configured page.
    const QString link = QStringLiteral("<a href=\"%1\" style=\"color:#62B9F6; text-decoration:none\">%2</a>");
    // Only the bracketed plain part, with the app name in it, is escaped, so a "&" or "<" in the
    // name shows as text. The links are added after that and stay markup.
    const QString text
        = (QStringLiteral("感谢您使用") + name
              + QStringLiteral("APP，我们将按照法律法规要求，采取严格的安全保护措施，保护你的个人隐私信息。在使用")
              + name + QStringLiteral("提供的服务时，请详细阅读"))
              .toHtmlEscaped()
        + link.arg(QStringLiteral("user"), QStringLiteral("《用户协议》")) + QStringLiteral(" ")
        + link.arg(QStringLiteral("privacy"), QStringLiteral("《隐私政策》。"))
        + QStringLiteral("如您同意我们的政策内容，请点击同意并继续使用我们提供的服务。");
    m_paragraph = new QLabel(text);
    m_paragraph->setObjectName(QStringLiteral("agreementText"));
    m_paragraph->setTextFormat(Qt::RichText);
    m_paragraph->setWordWrap(true);
    // The label offers its links to the mouse alone; the keys reach them through the stops laid
    // over it.
    m_paragraph->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_paragraph->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AppStyle::setTextLook(m_paragraph, AppStyle::secondaryText, 12);
    new AgreementLinkLayout(m_paragraph);
    connect(m_paragraph, &QLabel::linkActivated, this, [](const QString &which) {
        // A key other than "user" opens the privacy page, so a third link would need a case of its
        // own.
        startDetached(Utils::launchWebURL(
            which == QLatin1String("user") ? buildConfig().userAgreementUrl() : buildConfig().privacyAgreementUrl()));
    });
    column->addWidget(m_paragraph);
    column->addSpacing(24);

    MyButton::Options refuse;
    refuse.text = QStringLiteral("不同意");
    refuse.fontSize = 13;
    refuse.height = 42;
    refuse.radius = 22;
    refuse.textColor = AppStyle::argb(0xFFBBBBBB);
    refuse.backgroundColor = QColor(Qt::white);
    refuse.borderSide = QPen(AppStyle::argb(0x1A000000), 1);
    refuse.onTap = [this] { finish(false); };
    MyButton::Options agree;
    agree.text = QStringLiteral("同意并继续");
    agree.fontSize = 13;
    agree.height = 42;
    agree.radius = 22;
    agree.onTap = [this] { finish(true); };
    m_refuse = new MyButton(std::move(refuse));
    m_agree = new MyButton(std::move(agree));
    auto *row = new QHBoxLayout;
    row->setSpacing(30);
    row->addWidget(m_refuse, 1);
    row->addWidget(m_agree, 1);
    column->addLayout(row);
}

QCoro::Task<std::optional<bool>> UserAgreeDialog::show(QWidget *context)
{
    auto *dialog = new UserAgreeDialog(context->window());
    dialog->open();
    return agreeResult(dialog);
}

void UserAgreeDialog::layoutContent()
{
    // The sheet spans the window and grows upwards from its lower edge as the text wraps: 260 high
    // in a window of 700, it starts at y = 440.
    const int w = width();
    const int h
        = m_sheet->layout()->hasHeightForWidth() ? m_sheet->layout()->heightForWidth(w) : m_sheet->sizeHint().height();
    m_sheet->setGeometry(0, height() - h, w, h);
}

#include "moc_user_agree_dialog.cpp"
