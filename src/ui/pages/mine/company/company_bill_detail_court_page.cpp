/*
 * Builds a scrollable page of cards from one withdrawal record, a card for each bill line, without
 * asking a server for the lines. The cards keep only indices into the stored record, and
 * openCase() and openAttachment() look the line up again when something is clicked. Case details
 * open through the navigator, pictures in the big image preview.
 */
#include "ui/pages/mine/company/company_bill_detail_court_page.h"

#include "model/entity/case_litigation_status.h"
#include "ui/pages/mine/view_data/cost_type.h"
#include "ui/router/navigator.h"
#include "ui/util/big_image_preview.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_image_widget.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace company_bill_detail_court_page {

// Returns a row without a parent; the layout the caller adds it to takes it over. The accessible
// name joins both labels, so a reader hears "费用类型：" together with its value.
QWidget *contentItem(const QString &title, const QString &content)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *label = new QLabel(title);
    AppStyle::setTextLook(label, AppStyle::secondaryText, 13);
    layout->addWidget(label);
    auto *value = new QLabel(content);
    value->setObjectName(QStringLiteral("value"));
    AppStyle::setTextLook(value, Qt::black, 13);
    layout->addWidget(value, 1);
    row->setAccessibleName(title + content);
    return row;
}

} // namespace company_bill_detail_court_page

// Takes the record by value and moves it in. The cards are built once from it, and the line
// indices they hold stay right because the record is not changed afterwards.
CompanyBillDetailCourtPage::CompanyBillDetailCourtPage(WithdrawalBillInfo billInfo, QWidget *parent)
    : QWidget(parent)
    , m_billInfo(std::move(billInfo))
{
    setObjectName(QStringLiteral("CompanyBillDetailCourtPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("账单明细")));
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(12);
    for (int i = 0; i < m_billInfo.billList.size(); ++i)
        rows->addWidget(buildCard(i));
    // The stretch takes the spare height, so that a few cards stay at the top rather than
    // spreading out.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

// Finds the cards by the object name buildCard() sets, at any depth below the page; renaming it
// there would leave this list empty.
QList<QWidget *> CompanyBillDetailCourtPage::cards() const
{
    return findChildren<QWidget *>(QStringLiteral("billCard"));
}

// Works in two steps, from the line's cost code to a litigation status and from that to its label.
QString CompanyBillDetailCourtPage::statusText(const ExpenditureBill &bill)
{
    return getLitigationStatusDescription(getLitigationStatus(bill.costCode));
}

// Ends at once when the page has no navigator above it. Nothing after the await touches the page.
QCoro::Task<void> CompanyBillDetailCourtPage::openCase(int line)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        co_return;
    const QString route = QStringLiteral("litigationCaseDetail");
    // value() gives a default bill for an index out of range, so a bad line yields that bill's
    // case id instead of an assertion. Both arguments are locals and live in the coroutine frame
    // until the pushed route returns.
    const QVariant caseId = m_billInfo.billList.value(line).caseId;
    co_await navigator->pushNamed(route, caseId);
}

void CompanyBillDetailCourtPage::openAttachment(int line, int attachment)
{
    // A bad line gives an empty list here, which the range check then rejects for every attachment
    // index. With two attachments, indices 0 and 1 open a picture and 2 does nothing.
    const QList<BillAnnexInfo> annexes = m_billInfo.billList.value(line).billAnnexList;
    if (attachment >= 0 && attachment < annexes.size())
        startBigImagePreview(this, annexes.at(attachment).fileId);
}

QWidget *CompanyBillDetailCourtPage::buildCard(int line)
{
    using namespace company_bill_detail_court_page;
    // at() requires a valid line, which the constructor's loop ensures. The reference serves only
    // while the card is built; the click handlers capture indices instead.
    const ExpenditureBill &bill = m_billInfo.billList.at(line);
    LivePage<CompanyBillDetailCourtPage> self(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Leaves a one-pixel gap that parts the white title from the white body.
    column->setSpacing(1);
    auto *title = new QWidget;
    title->setAutoFillBackground(true);
    title->setPalette(QPalette(Qt::white));
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(14, 12, 14, 12);
    auto *debtor = new QLabel(QStringLiteral("债务人：") + bill.debtorName);
    debtor->setObjectName(QStringLiteral("debtor"));
    AppStyle::setTextLook(debtor, Qt::black, 15, true);
    titleRow->addWidget(debtor, 1);
    auto *link = new QLabel(QStringLiteral("案件详情"));
    AppStyle::setTextLook(link, AppStyle::secondaryText, 12);
    titleRow->addWidget(link);
    auto *arrow = new QLabel;
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(12, 12), AppStyle::hint, 2));
    titleRow->addWidget(arrow);
    column->addWidget(title);

    auto *body = new QWidget;
    body->setAutoFillBackground(true);
    body->setPalette(QPalette(Qt::white));
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(14, 10, 14, 12);
    lines->setSpacing(6);
    QWidget *cost = contentItem(QStringLiteral("费用类型："), convertBillSubTypeLabel(bill.billType, bill.subBillType));
    cost->setObjectName(QStringLiteral("costType"));
    lines->addWidget(cost);
    QWidget *status = contentItem(QStringLiteral("案件状态："), statusText(bill));
    status->setObjectName(QStringLiteral("caseStatus"));
    lines->addWidget(status);
    // payableAmount is formatted as it stands and labelled as yuan, with no conversion from cents.
    QWidget *amount = contentItem(
        QStringLiteral("费用金额："), StringUtils::formatAmount(bill.payableAmount) + QStringLiteral("元"));
    amount->setObjectName(QStringLiteral("amount"));
    lines->addWidget(amount);
    // Without attachments both the label and the strip are left out, so no empty heading remains.
    if (!bill.billAnnexList.isEmpty()) {
        auto *annexLabel = new QLabel(QStringLiteral("材料附件："));
        annexLabel->setObjectName(QStringLiteral("annexLabel"));
        AppStyle::setTextLook(annexLabel, AppStyle::secondaryText, 13);
        lines->addWidget(annexLabel);
        auto *strip = new QHBoxLayout;
        strip->setSpacing(8);
        for (int a = 0; a < bill.billAnnexList.size(); ++a) {
            MyImageWidget::Options options;
            options.fit = ImageFit::cover;
            options.radius = 4;
            // Captures the line and attachment numbers by value, since the loop variable is gone
            // by the time of a click, and checks that the page still exists.
            options.onImageClick = [self, line, a] {
                if (self)
                    self->openAttachment(line, a);
            };
            // A 45 by 45 square; with the cover fit a picture of other proportions fills it and is
            // cropped.
            auto *thumbnail = new MyImageWidget(45, bill.billAnnexList.at(a).fileId, 45, options);
            thumbnail->setObjectName(QStringLiteral("thumbnail"));
            // Counts from one for a reader: attachment 0 is announced as "材料附件 1".
            thumbnail->setAccessibleName(QStringLiteral("材料附件 %1").arg(a + 1));
            strip->addWidget(thumbnail);
        }
        // Keeps the thumbnails together at the left edge.
        strip->addStretch(1);
        lines->addLayout(strip);
    }
    column->addWidget(body);
    auto *card = new RippleWidget(content);
    card->setObjectName(QStringLiteral("billCard"));
    card->setText(QStringLiteral("债务人：") + bill.debtorName + QStringLiteral(" 案件详情"));
    // The thumbnails take their own clicks; the rest of the card opens the case.
    card->setOnTapTask([self, line]() -> QCoro::Task<void> {
        if (self)
            co_await self->openCase(line);
    });
    return card;
}

#include "moc_company_bill_detail_court_page.cpp"
