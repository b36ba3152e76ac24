/*
 * Shows one review record in three parts: a header with its state and time, the submitted
 * material, and what the state asks for, which is a withdraw button or a rejection reason. build()
 * makes the whole body once the model has loaded, while showStatus() changes just the header and
 * the handling part of a body already built. The two share m_scroll, m_header, m_handling and
 * m_shownStatus, which tell them what is on screen. A withdrawal runs from cancelReview() through
 * withdraw(), which sets m_changed and reloads the record; m_changed is then the result given back
 * when the page closes.
 */
#include "ui/pages/case/review/case_review_detail_page.h"

#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/review/review_material_items.h"
#include "ui/pages/case/view_model/case_review_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/timer_text.h"
#include "util/start_detached.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace case_review_detail {

// A white card with the page's side margins.
RoundedCard *card(QVBoxLayout *column)
{
    // The margins sit on a holder around the card, and the holder is what enters the column. The
    // caller gets the inner card and puts its own layout on it.
    auto *box = new RoundedCard;
    getCardBoxDecoration().applyTo(box);
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(14, 12, 14, 0);
    margins->addWidget(box);
    column->addWidget(holder);
    return box;
}

// The texts of one state in the header. The picture is the base name of an SVG in the image
// resources, without folder or extension.
struct HeaderLook
{
    QString title;
    QString timePrefix;
    QString picture;
};

HeaderLook headerLook(CaseReviewStatus status)
{
    switch (status) {
    case CaseReviewStatus::underReview:
        return { QStringLiteral("审核中"), QStringLiteral("等待时间："), QStringLiteral("审核中") };
    case CaseReviewStatus::passed:
        return { QStringLiteral("审核通过"), QStringLiteral("审核时间："), QStringLiteral("审核通过") };
    case CaseReviewStatus::rejected:
        return { QStringLiteral("审核驳回"), QStringLiteral("审核时间："), QStringLiteral("审核驳回") };
    case CaseReviewStatus::cancelled:
        return { QStringLiteral("已取消"), QStringLiteral("取消时间："), QStringLiteral("已取消") };
    }
    // A value outside the enum gives empty texts, so the header would have neither title nor
    // picture.
    return {};
}

void addAll(QVBoxLayout *layout, const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
}

} // namespace case_review_detail

CaseReviewDetailPage::CaseReviewDetailPage(const QString &id, bool isLitigation, QWidget *parent)
    : QWidget(parent)
    , m_infoId(id)
    , m_model(new CaseReviewModel(isLitigation))
{
    setObjectName(QStringLiteral("CaseReviewDetailPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString infoId = m_infoId;
    m_provider = new ProviderWidget<CaseReviewModel>(
        m_model, [this](CaseReviewModel *, QWidget *) { return build(); },
        [infoId](CaseReviewModel *model) { startDetached(model->loadReviewInfo(infoId, true)); });
    // The updater tries to bring the present body up to date in place and answers false when it
    // cannot.
    m_provider->setUpdater([this](CaseReviewModel *, QWidget *body) { return showStatus(body); });
    ViewStateOptions states;
    states.retry = [model = QPointer<CaseReviewModel>(m_model), infoId] {
        if (model)
            startDetached(model->loadReviewInfo(infoId, true));
    };
    // A review without a state shows a blank page, not the empty view.
    states.hasContent = [] { return true; };
    layout->addWidget(new ViewStateView(m_model, m_provider, std::move(states)));
}

void CaseReviewDetailPage::keyPressEvent(QKeyEvent *event)
{
    // The back key: the panel or the route closes with the withdrawal flag.
    if (event->key() == Qt::Key_Escape) {
        // The panel is tried first; only when the page is in none is the flag given to the
        // navigator that holds it. Either way the key is used up here, as returning without the
        // base call leaves the event accepted and keeps it from the parent widgets.
        if (!RightWindow::closeWith(this, m_changed)) {
            if (Navigator *navigator = Navigator::of(this))
                navigator->maybePop(m_changed);
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget *CaseReviewDetailPage::build()
{
    // Busy and a failure: the state view covers the page.
    if (m_model->isBusy() || m_model->isError())
        return new QWidget;
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The panel reads top to bottom; a wrapped reason never pushes it sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a control inside, the box itself takes Tab to scroll by keys.
    scroll->setAccessibleName(QStringLiteral("案件详情"));
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(AppStyle::rule));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto &info = m_model->info();
    // Cleared before the test below, so that a body without a status leaves both null and
    // showStatus() turns it down.
    m_header = nullptr;
    m_handling = nullptr;
    // A record without a status adds nothing but the stretch, which is the blank page that
    // hasContent lets through.
    if (info && info->reviewStatus) {
        m_header = buildHeader();
        column->addWidget(m_header);
        column->addWidget(buildSubmitted());
        m_handling = buildHandling();
        column->addWidget(m_handling);
        // Remembers the state the handling part was built for; showStatus() compares against it.
        m_shownStatus = info->reviewStatus;
    }
    column->addStretch(1);
    scroll->setWidget(content);
    // Marks this scroll area as the current full body. The empty widget returned above is not
    // stored, so showStatus() can tell the two apart.
    m_scroll = scroll;
    return scroll;
}

// Answers true when the body can stay. While loading or after an error the built body is left as
// it is; with a record and a status its changed parts are swapped. A placeholder, a body without a
// header, or a record that lost its status gives false.
bool CaseReviewDetailPage::showStatus(QWidget *body)
{
    // The state view covers the page while it loads again.
    if (body == m_scroll && (m_model->isBusy() || m_model->isError()))
        return true;
    const auto &info = m_model->info();
    if (body != m_scroll || !m_header || !info || !info->reviewStatus)
        return false;
    // A withdrawal read again: what was submitted stays; the state and what
    // it asks for change in their place. "取消申请" goes with its state, and
    // Qt moves the keys on from it.
    const auto replace = [](QPointer<QWidget> &shown, QWidget *next) {
        // The member points to the new widget from here on, while the old one is kept in a local
        // to find its place in the layout.
        QWidget *old = std::exchange(shown, next);
        // replaceWidget() hands back the layout item of the old widget, which the caller owns.
        // Deleting it frees the item, not the widget, which is dealt with below.
        delete old->parentWidget()->layout()->replaceWidget(old, next);
        old->hide();
        // Deletion waits for the event loop, since events for the old button may still be under
        // way. It is hidden first so that it does not show over its successor meanwhile.
        old->deleteLater();
    };
    // The header is made anew even for the same state, because its time may differ in the record
    // just read.
    replace(m_header, buildHeader());
    // The handling part is swapped only for a new state. Going from underReview to cancelled, for
    // example, puts an empty holder where the withdraw button was; underReview read again keeps
    // the very same button, and the keyboard focus with it.
    if (*info->reviewStatus != m_shownStatus)
        replace(m_handling, buildHandling());
    m_shownStatus = info->reviewStatus;
    return true;
}

// Needs a record with a status, as both are dereferenced unchecked; build() and showStatus() test
// them before calling.
QWidget *CaseReviewDetailPage::buildHeader()
{
    using namespace case_review_detail;
    const CaseReviewInfo &info = *m_model->info();
    const HeaderLook look = headerLook(*info.reviewStatus);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    RoundedCard *box = card(column);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 12, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    auto *title = new QLabel(look.title);
    title->setObjectName(QStringLiteral("reviewTitle"));
    AppStyle::setTextLook(title, Qt::black, 16);
    texts->addStretch(1);
    texts->addWidget(title);
    QLabel *time = nullptr;
    // While under review the label is a TimerText that starts from the submission time. The other
    // states get a fixed text with the review time, empty after the prefix when there is none.
    // Both are handled as a QLabel, so the name, wrapping and look below apply to either.
    if (*info.reviewStatus == CaseReviewStatus::underReview)
        time = new TimerText(look.timePrefix, info.createTime);
    else
        time = new QLabel(look.timePrefix + info.reviewTime.value_or(QString()));
    time->setObjectName(QStringLiteral("reviewTime"));
    // In a narrow panel the time goes on to a second line beside the picture.
    time->setWordWrap(true);
    AppStyle::setTextLook(time, AppStyle::secondaryText, 13);
    texts->addWidget(time);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto *picture = new QLabel;
    // The pixmap is made for the screen's pixel ratio, so that the picture stays sharp on a scaled
    // display.
    picture->setPixmap(svgIcon(QStringLiteral(":/assets/images/") + look.picture + QStringLiteral(".svg"),
        QSize(92, 80), std::nullopt, devicePixelRatioF()));
    picture->setFixedWidth(92);
    row->addWidget(picture);
    return holder;
}

// Fills one card from whichever record matches the kind of case. The card is not touched by
// showStatus(), so it shows what was loaded when the body was built.
QWidget *CaseReviewDetailPage::buildSubmitted()
{
    using namespace case_review_detail;
    const CaseReviewInfo &info = *m_model->info();
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    RoundedCard *box = card(column);
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(12, 4, 12, 8);
    rows->setSpacing(0);
    if (m_model->isLitigation()) {
        addAll(rows,
            buildLitigationReviewInfoItems(
                info.caseExecutionEntity, info.litigationEntity, info.repaymentInfoEntity, info.caseStage));
        // Enforcement steps carry their documents on the execution record.
        std::optional<QList<FileUploadInfo>> files;
        // The stage decides which record the files come from: the four enforcement stages read the
        // execution record, and the others the litigation record. If that record is absent, the
        // list stays unset and is passed on that way, which differs from an empty list.
        switch (info.caseStage) {
        case LitigationStatus::executeCase:
        case LitigationStatus::executionEnd:
        case LitigationStatus::notExecuteCase:
        case LitigationStatus::executionRepayment:
            if (info.caseExecutionEntity)
                files = info.caseExecutionEntity->fileIds;
            break;
        default:
            if (info.litigationEntity)
                files = info.litigationEntity->fileIds;
            break;
        }
        addAll(rows, buildLitigationReviewFileItems(files, info.caseStage));
    } else if (const auto &detail = info.mediateInfoDetail) {
        // Without a mediation record no rows are added and the card stays empty.
        addAll(rows,
            buildMediateReviewMaterialItems(
                detail->mediateDate, detail->note, info.repaymentInfoEntity, detail->mediateStage));
    }
    return holder;
}

// Returns a holder for every state. For passed or cancelled it is empty, yet it must exist,
// because showStatus() needs a widget in the layout to put the next part in place of.
QWidget *CaseReviewDetailPage::buildHandling()
{
    using namespace case_review_detail;
    const CaseReviewInfo &info = *m_model->info();
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (*info.reviewStatus == CaseReviewStatus::underReview) {
        column->addSpacing(30);
        auto *button = new AppBottomButton(QStringLiteral("取消申请"), true, [this] { cancelReview(); });
        button->button()->setObjectName(QStringLiteral("cancelReview"));
        // It withdraws at once, asking nothing.
        markDestructive(button->button());
        column->addWidget(button);
        column->addSpacing(30);
    } else if (*info.reviewStatus == CaseReviewStatus::rejected) {
        RoundedCard *box = card(column);
        // A short or missing reason still gets a card 90 high; a long one wraps and makes it grow.
        box->setMinimumHeight(90);
        auto *reason = new QVBoxLayout(box);
        reason->setContentsMargins(12, 10, 12, 10);
        auto *title = new QLabel(QStringLiteral("原因"));
        AppStyle::setTextLook(title, AppStyle::secondaryText, 14);
        reason->addWidget(title);
        auto *explain = new QLabel(info.reviewExplain.value_or(QString()));
        explain->setObjectName(QStringLiteral("reviewExplain"));
        explain->setWordWrap(true);
        AppStyle::setTextLook(explain, AppStyle::argb(0xFF333333), 14);
        reason->addWidget(explain);
        reason->addStretch(1);
    }
    return holder;
}

// Starts one withdrawal at a time. The flag is set before the task starts and stays set until
// withdraw() resumes, so a second click in between does nothing.
void CaseReviewDetailPage::cancelReview()
{
    if (m_cancelling || !m_model->info())
        return;
    m_cancelling = true;
    const CaseReviewInfo &info = *m_model->info();
    // The ids and the stage are copied out, because the task uses them later, when the model may
    // hold another record or none.
    const std::optional<QString> caseId = info.caseId;
    const std::optional<QString> mediateId
        = info.mediateInfoDetail ? info.mediateInfoDetail->mediateId : std::optional<QString>();
    const LitigationStatus stage = info.caseStage;
    LivePage<CaseReviewDetailPage> self(this);
    QPointer<CaseReviewModel> model(m_model);
    // Wraps the request so that the progress dialog can start it. If the model is gone by then,
    // the result is a task that yields false, which withdraw() treats as not done. That inner
    // lambda captures nothing, so its coroutine does not depend on the temporary closure.
    auto run = [model, caseId, mediateId, stage]() -> QCoro::Task<bool> {
        if (!model)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return model->cancelReview(caseId, mediateId, stage);
    };
    startDetached(withdraw(self, run, m_infoId));
}

// Static, with its arguments taken by value: they live in the coroutine's frame, and the page is
// reached only through the guarded handle.
QCoro::Task<void> CaseReviewDetailPage::withdraw(
    LivePage<CaseReviewDetailPage> page, std::function<QCoro::Task<bool>()> task, QString infoId)
{
    const bool done = co_await showProgressDialog<bool>(std::move(task));
    if (!page)
        co_return;
    // Cleared before the outcome is looked at, so that a withdrawal that was not done can be tried
    // again.
    page->m_cancelling = false;
    if (!done)
        co_return;
    // Set before the reload starts, so that closing the page while it runs, or after it failed,
    // still reports the withdrawal.
    page->m_changed = true;
    LoadingOverlay::showSuccess(QStringLiteral("取消成功"));
    try {
        co_await page->m_model->loadReviewInfo(infoId);
    } catch (...) {
        // A failed reload keeps the record on show.
    }
}

#include "moc_case_review_detail_page.cpp"
