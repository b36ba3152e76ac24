#include "ui/pages/case/litigation/litigation_info_child_list_page.h"

#include "ui/router/navigator.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace litigation_info_child_list {

constexpr int kPadding = 12;
constexpr int kLineGap = 2;
constexpr QSize kBadgeSize(66, 20);
constexpr int kBadgeGap = 10;
const QColor kLineColor = AppStyle::argb(0xFF999999);
const QColor kCardColor = AppStyle::argb(0xFFF7F8FA);
const QColor kBlue = AppStyle::argb(0xFF1890FF);

QFont fontOfSize(const QFont &base, int pixelSize)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}

void paintBadge(QPainter &painter, const QRect &box, const QString &text, const QColor &color, const QColor &fill)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(box), 9, 9);
    painter.fillPath(path, fill);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace litigation_info_child_list

SubCaseCard::SubCaseCard(const CaseInfo &subCase, QWidget *parent)
    : QAbstractButton(parent)
{
    const QChar colon(0xFF1A);
    m_lines = { QStringLiteral("债权人") + colon + subCase.partyACoName.value_or(QString()),
        QStringLiteral("债务人") + colon + subCase.debtorName.value_or(QString()),
        QStringLiteral("管辖地址") + colon + subCase.debtorDomicileArea.value_or(QString()),
        QStringLiteral("起诉金额") + colon + StringUtils::plainNumber(subCase.sueAmount) + QStringLiteral("元") };
    m_badges = { getLitigationStatusDescription(subCase.litigationStatus) };
    if (subCase.isRepayment)
        m_badges << QStringLiteral("待还款");
    setCursor(Qt::PointingHandCursor);
    // The grid gives the size; a button's fixed height would shrink it to nothing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setAccessibleName(m_lines.join(QStringLiteral("，")));
    setAccessibleDescription(m_badges.join(QStringLiteral("，")));
    setToolTip(m_lines.join(u'\n'));
}

void SubCaseCard::paintEvent(QPaintEvent *)
{
    using namespace litigation_info_child_list;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(card, isDown() ? kCardColor.darker(104) : kCardColor);

    const QRect inner = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    QRect badge(QPoint(inner.right() - kBadgeSize.width() + 1, inner.top()), kBadgeSize);
    painter.setFont(fontOfSize(font(), 11));
    paintBadge(painter, badge, m_badges.first(), kBlue, QColor(kBlue.red(), kBlue.green(), kBlue.blue(), 26));
    if (m_badges.size() > 1) {
        badge.translate(0, kBadgeSize.height() + kBadgeGap);
        paintBadge(painter, badge, m_badges.at(1), returnTextColor(StatusButtonType::warning),
            returnBgColor(StatusButtonType::warning));
    }

    const QFont lineFont = fontOfSize(font(), 12);
    painter.setFont(lineFont);
    painter.setPen(kLineColor);
    const QFontMetrics metrics(lineFont);
    const int textWidth = std::max(0, inner.width() - kBadgeSize.width() - kBadgeGap);
    int top = inner.top();
    for (const QString &line : std::as_const(m_lines)) {
        const QRect box(inner.left(), top, textWidth, metrics.height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(line, Qt::ElideRight, textWidth));
        top += metrics.height() + kLineGap;
    }
}

LitigationInfoChildListPage::LitigationInfoChildListPage(const QList<CaseInfo> &subCases, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LitigationInfoChildListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The white card behind shows through.
    area->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("subCaseGrid"));
    m_grid = new AdaptiveGridLayout(kCardWidth, body);
    m_grid->setContentsMargins(20, 20, 20, 20);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(20);
    m_grid->setTileHeight(kCardHeight);
    // Columns follow the whole width the list has, padding included.
    QPointer<QWidget> widthSource(body);
    m_grid->setColumnWidthSource([widthSource] { return widthSource ? widthSource->width() : 0; });
    for (const CaseInfo &subCase : subCases) {
        auto *card = new SubCaseCard(subCase);
        const QString caseId = subCase.caseId.value_or(QString());
        connect(card, &QAbstractButton::clicked, this, [this, caseId] {
            if (Navigator *navigator = Navigator::of(this))
                startDetached(navigator->pushNamed(QStringLiteral("litigationCaseDetailReadOnly"), caseId));
        });
        m_grid->addWidget(card);
        m_cards.append(card);
    }
    area->setWidget(body);
    body->setAutoFillBackground(false); // setWidget turned it on
    column->addWidget(area);
}

int LitigationInfoChildListPage::columnCount() const
{
    return adaptiveColumnCount(m_grid->parentWidget()->width(), kCardWidth);
}
