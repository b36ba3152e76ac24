/*
 * Shows a repayment bill as a scrolling column: the bill's card, a captioned divider, then one
 * card per recorded repayment. The constructor joins the model to a ProviderWidget, whose
 * callbacks load the bill and call build(), and wraps both in a ViewStateView for the states
 * without a bill to show. build() checks that the bill is there and then calls buildBill() and
 * buildRecord(), which read it from the model without checking again. The helpers in the namespace
 * make the rows and badges that both cards share.
 */
#include "ui/pages/case/repayment/repayment_note_page.h"

#include "ui/dialog/file_review_dialog.h"
#include "ui/pages/case/repayment/repayment_list_item.h"
#include "ui/pages/case/view_model/repayment_note_model.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace repayment_note {

QString amount(double value)
{
    return QStringLiteral("¥") + StringUtils::plainNumber(value);
}

// A label/value row with the value at the right; `right` replaces the text value.
TextCell *textItem(const QString &title, const QString &content,
    const std::optional<AppStyle::TextLook> &titleStyle = {}, const std::optional<AppStyle::TextLook> &contentStyle = {},
    QWidget *right = nullptr)
{
    TextCell::Options options;
    options.content = content;
    options.expand = true;
    options.titleTextStyle = titleStyle;
    options.contentTextStyle = contentStyle;
    options.contentWidget = right;
    return new TextCell(title, options);
}

// A state badge: the colour at alpha 64 behind the label in the colour.
QWidget *badge(const QString &text, QColor color, int width)
{
    // Alpha 64 of 255 is about a quarter, so the label in the full colour stands out from its own
    // tint.
    auto *box = new RoundedCard(QColor(color.red(), color.green(), color.blue(), 64), 12);
    box->setObjectName(QStringLiteral("badge"));
    box->setFixedSize(width, 24);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(label, color, 12);
    layout->addWidget(label);
    return box;
}

// Gives null when the record has no review status, so the caller has to put something else in the
// row.
QWidget *reviewBadge(std::optional<CaseRepaymentReviewStatus> status)
{
    if (!status)
        return nullptr;
    switch (*status) {
    case CaseRepaymentReviewStatus::pending:
        return badge(QStringLiteral("审核中"), AppStyle::argb(0xFFFA8C16), 72);
    case CaseRepaymentReviewStatus::reviewed:
        return badge(QStringLiteral("审核通过"), AppStyle::argb(0xFF3D9BDD), 72);
    case CaseRepaymentReviewStatus::fail:
        return badge(QStringLiteral("审核不通过"), AppStyle::argb(0xFFFF4D4F), 72);
    }
    // Reached only by a value outside the three cases. Without a default label the compiler can
    // warn here when a status is added to the enum.
    return nullptr;
}

QWidget *separator()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 16, 14, 0);
    layout->setSpacing(10);
    // One hairline of the divider. A plain child widget paints its palette colour only with
    // autoFillBackground on; without it the line would not show. Both lines get stretch 1 in the
    // row, which keeps the caption centred between them.
    auto rule = [] {
        auto *line = new QWidget;
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        line->setPalette(QPalette(AppStyle::argb(0xFFDDDDDD)));
        return line;
    };
    layout->addWidget(rule(), 1);
    auto *label = new QLabel(QStringLiteral("还款记录"));
    AppStyle::setTextLook(label, AppStyle::secondaryText, 12);
    layout->addWidget(label);
    layout->addWidget(rule(), 1);
    return row;
}

} // namespace repayment_note

// The case id is captured by value in the load and retry callbacks, so neither of them reads the
// page's members. The build callback does capture the page, because the widgets are made by its
// methods.
RepaymentNotePage::RepaymentNotePage(const QString &caseId, QWidget *parent)
    : QWidget(parent)
    , m_caseId(caseId)
    , m_model(new RepaymentNoteModel)
{
    setObjectName(QStringLiteral("RepaymentNotePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_provider = new ProviderWidget<RepaymentNoteModel>(
        m_model, [this](RepaymentNoteModel *, QWidget *) { return build(); },
        [caseId](RepaymentNoteModel *model) { startDetached(model->getRepaymentBill(caseId)); });
    ViewStateOptions states;
    // Retry checks the model through a QPointer because the callback is handed over to the state
    // view and may be called after the model is gone.
    states.retry = [model = QPointer<RepaymentNoteModel>(m_model), caseId] {
        if (model)
            startDetached(model->getRepaymentBill(caseId));
    };
    // The bill is tested besides the empty state: after a failed first load the model is in error,
    // not empty, and still holds no bill.
    states.hasContent = [model = m_model] { return !model->isEmpty() && model->repaymentBill(); };
    states.firstLoadOnShow = true;
    layout->addWidget(new ViewStateView(m_model, m_provider, std::move(states)));
}

QWidget *RepaymentNotePage::build()
{
    // The pointer refers to a button of the previous body. Clearing it first leaves repayButton()
    // null on the paths below that make no button: a bill not ready and a closed bill.
    m_repayButton = nullptr;
    // Nothing to show yet: the state view covers the page.
    const std::optional<CaseRepaymentInfoDetail> &bill = m_model->repaymentBill();
    if (m_model->viewState() != ViewState::idle || !bill)
        return new QWidget;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so the cards stretch with the page and scroll down
    // when they are taller than it.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(AppStyle::rule));
    auto *items = new QVBoxLayout(content);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    items->addWidget(buildBill());
    items->addWidget(repayment_note::separator());
    for (qsizetype i = 0; i < bill->repaymentRecordList.size(); ++i)
        items->addWidget(buildRecord(int(i)));
    items->addSpacing(32);
    // The stretch takes the spare height under a short list, which keeps the cards at the top at
    // their own heights.
    items->addStretch(1);
    scroll->setWidget(content);
    // With stretch 1 the scroll area takes the height that is left, and the button added below
    // stays in sight while the records scroll.
    column->addWidget(scroll, 1);
    // A bill without a status equals neither value, so it counts as open and gets the button, just
    // as one still being repaid does.
    const bool closed = bill->repaymentStatus == CaseRepaymentStatus::repaid
        || bill->repaymentStatus == CaseRepaymentStatus::abolished;
    if (!closed) {
        m_repayButton = new AppBottomButton(QStringLiteral("还款"), true,
            [] { LoadingOverlay::showInfo(QStringLiteral("此功能仅手机端支持，请到手机端操作。")); });
        m_repayButton->setObjectName(QStringLiteral("repay"));
        column->addWidget(m_repayButton);
    }
    return body;
}

// Must be called with a bill loaded: the optional is dereferenced unchecked, and build() has
// tested it before the call.
QWidget *RepaymentNotePage::buildBill()
{
    using namespace repayment_note;
    const CaseRepaymentInfoDetail &bill = *m_model->repaymentBill();
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    QWidget *state = nullptr;
    if (bill.repaymentStatus)
        state = badge(
            getCaseRepaymentStatusDesc(bill.repaymentStatus), RepaymentListItem::statusColor(bill.repaymentStatus), 56);
    // The heading row carries the badge at its right. Without a status an empty widget takes that
    // place, so the row is laid out with a right-hand widget in both cases.
    rows->addWidget(textItem(
        QStringLiteral("还款单"), QString(), AppStyle::TextLook { Qt::black, 13 }, {}, state ? state : new QWidget));
    rows->addWidget(textItem(QStringLiteral("起诉金额"), amount(bill.disposalAmount)));
    // The instalment count is read only when a repayment mode is set. With a mode and a count of 6
    // the row reads "分期还款/6期"; without a mode it is the fixed "一次性还款/1期", whatever the count
    // holds.
    rows->addWidget(textItem(QStringLiteral("还款方式"),
        bill.repaymentMode ? QStringLiteral("分期还款/") + QString::number(bill.instalmentCount) + u'期'
                           : QStringLiteral("一次性还款/1期")));
    rows->addWidget(textItem(QStringLiteral("约定还款金额"), amount(bill.agreedRepaymentAmount)));
    rows->addWidget(textItem(QStringLiteral("约定还款时间"), StringUtils::getYMDDay(bill.agreedRepaymentDate)));
    rows->addWidget(textItem(QStringLiteral("已还金额"), amount(bill.repaymentAmount)));
    const AppStyle::TextLook blue { AppStyle::argb(0xFF3D9BDD), 13 };
    rows->addWidget(textItem(QStringLiteral("剩余未还金额"), amount(bill.remainingAmount), blue, blue));
    QWidget *card = buildCardWidget(rows);
    card->setObjectName(QStringLiteral("bill"));
    return card;
}

// The index is a position in the bill's record list and must be within it; at() does no recovery
// for a wrong one. build() passes 0 up to size - 1, so the cards keep the list's order.
QWidget *RepaymentNotePage::buildRecord(int index)
{
    using namespace repayment_note;
    const CaseRepaymentRecord &record = m_model->repaymentBill()->repaymentRecordList.at(index);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    QWidget *review = reviewBadge(record.reviewStatus);
    rows->addWidget(textItem(
        QStringLiteral("还款记录"), QString(), AppStyle::TextLook { Qt::black, 13 }, {}, review ? review : new QWidget));
    rows->addWidget(textItem(QStringLiteral("还款金额"), amount(record.repaymentAmount) + u'元'));
    // A record without a date keeps its row, with an empty value.
    rows->addWidget(textItem(QStringLiteral("还款时间"), record.repaymentDate.value_or(QString())));
    // Without a certificate the row is plain text; with one it holds a link that opens the review
    // dialog.
    if (!record.certificateUrl) {
        rows->addWidget(textItem(QStringLiteral("收款（结清）证明"), QStringLiteral("无")));
    } else {
        LivePage<RepaymentNotePage> self(this);
        // The address is copied because the link is clicked long after this method returns, when a
        // reload may have replaced the bill and the record that the reference points into.
        const std::optional<QString> file = record.certificateUrl;
        auto *link = new LinkText(
            QStringLiteral("结清证明.pdf"),
            [self, file] {
                // The click can outlast the page, so the dialog is opened only while the page is
                // still there to be its context.
                if (self)
                    startDetached(showFileReviewDialog(self, file, QStringLiteral("结清证明"), QStringLiteral("pdf")));
            },
            13);
        link->setObjectName(QStringLiteral("certificate"));
        rows->addWidget(textItem(QStringLiteral("收款（结清）证明"), QString(), {}, {}, link));
    }
    QWidget *card = buildCardWidget(rows);
    card->setObjectName(QStringLiteral("record"));
    return card;
}

#include "moc_repayment_note_page.cpp"
