/*
 * Shows one mediation case as a menu, three panes and a bottom action, all fed by one model. The
 * provider calls build() for a new body and showDetail() to refresh the body already there. Both
 * leave placeholders in the stack, which showPane() swaps for real panes on demand. The bottom
 * action depends on the record: it starts litigation or execution and then closes the page with
 * true, or opens the status update and reloads quietly afterwards.
 */
#include "ui/pages/case/mediate/mediate_case_info_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/dialog/file_review_dialog.h"
#include "ui/pages/case/common/case_detail_frame.h"
#include "ui/pages/case/litigation/case_status_process_page.h"
#include "ui/pages/case/litigation/litigation_info_detail_page.h"
#include "ui/pages/case/mediate/mediate_info_process_page.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/pages/case/view_model/mediate_info_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mediate_case_info {

constexpr int kMenuWidth = 208;
constexpr int kCloseDelayMs = 500;
// Marks a pane not built yet.
constexpr const char *kPlaceholder = "panePlaceholder";

QString menuStyle()
{
    return QStringLiteral("QPushButton { background: #EDEDED; color: %1; border: none; border-radius: 4px;"
                          " font-size: 14px; }"
                          "QPushButton:checked { background: #62B9F6; color: white; }")
        .arg(AppStyle::secondaryText.name(QColor::HexArgb));
}

// Both links read "详情": a reader is told what each opens.
TextCell *linkRow(const QString &title, const QString &name, const QString &opens, std::function<void()> onTap)
{
    TextCell::Options options;
    auto *link = new LinkText(QStringLiteral("详情"), std::move(onTap), 13);
    link->setObjectName(name);
    link->setAccessibleName(QStringLiteral("详情 ") + opens);
    options.contentWidget = link;
    return new TextCell(title, options);
}

// A failed silent reload keeps what the page shows.
QCoro::Task<void> reloadQuietly(QPointer<MediateInfoModel> model, QString caseId, QString mediateId)
{
    // The parameters are taken by value, so they live in the coroutine across the await; the model
    // may be gone before the reload begins.
    if (!model)
        co_return;
    try {
        co_await model->initData(caseId, mediateId, false);
    } catch (...) {
    }
}

} // namespace mediate_case_info

MediateCaseInfoPage::MediateCaseInfoPage(const MediateInfo &mediateInfo, QWidget *parent)
    : QWidget(parent)
    , m_mediateInfo(mediateInfo)
    , m_model(new MediateInfoModel)
{
    setObjectName(QStringLiteral("MediateCaseInfoPage"));
    QVBoxLayout *column = buildCaseDetailFrame(this);
    // The ids are copied so that the load and retry callbacks do not reach into the page.
    const QString caseId = m_mediateInfo.caseId;
    const QString mediateId = m_mediateInfo.mediateId;
    m_provider = new ProviderWidget<MediateInfoModel>(
        m_model, [this](MediateInfoModel *, QWidget *) { return build(); },
        [caseId, mediateId](MediateInfoModel *model) { startDetached(model->initData(caseId, mediateId)); });
    m_provider->setUpdater([this](MediateInfoModel *, QWidget *body) { return showDetail(body); });
    ViewStateOptions states;
    states.retry = [model = QPointer<MediateInfoModel>(m_model), caseId, mediateId] {
        if (model)
            startDetached(model->initData(caseId, mediateId));
    };
    states.hasContent = [model = m_model] { return bool(model->detail()); };
    states.firstLoadOnShow = true;
    column->addWidget(new ViewStateView(m_model, m_provider, std::move(states)), 1);
}

// Null before the first body is built and for a completed case, whose button is hidden. isHidden()
// reflects an explicit hide, so a page not yet on screen still reports its button.
AppBottomButton *MediateCaseInfoPage::bottomButton() const
{
    return m_bottomButton && !m_bottomButton->isHidden() ? m_bottomButton.data() : nullptr;
}

MediateInfoProcessPage *MediateCaseInfoPage::processPage() const
{
    return m_processPage;
}

// Answers only panes really built; a placeholder counts as null, as does an index outside the
// stack.
QWidget *MediateCaseInfoPage::pane(int index) const
{
    if (!m_panes)
        return nullptr;
    QWidget *pane = m_panes->widget(index);
    return pane && !pane->property(mediate_case_info::kPlaceholder).toBool() ? pane : nullptr;
}

// Expects m_panes to exist and a detail to be loaded, because building a pane reads the detail
// without checking it.
void MediateCaseInfoPage::showPane(int index)
{
    // A pane is built the first time it is shown: the timeline may hold
    // hundreds of entries nobody asked to see.
    QWidget *placeholder = m_panes->widget(index);
    if (placeholder && placeholder->property(mediate_case_info::kPlaceholder).toBool()) {
        QWidget *built = nullptr;
        if (index == 0) {
            built = buildSummary();
        } else if (index == 1) {
            built = new LitigationInfoDetailPage(m_model->detail()->caseInfoDetail);
        } else {
            // The timeline page receives the address of the model's own list rather than a copy
            // made here.
            m_processPage = new MediateInfoProcessPage(&m_model->timeLines());
            built = m_processPage;
        }
        // Inserting first pushes the placeholder to index + 1, and removing it pulls the later
        // panes back. For index 0 the new pane takes 0 and the others stand at 1 and 2 again. The
        // stack does not delete what it removes, hence the deleteLater().
        m_panes->insertWidget(index, built);
        m_panes->removeWidget(placeholder);
        placeholder->deleteLater();
        // Made after the bottom button: its stops go where the panes stand.
        KeyboardFocus::placeStopsBefore(built, m_panes);
    }
    m_panes->setCurrentIndex(index);
}

// Answers false for a body that build() did not record, such as the empty widget it returns before
// there is a record. True means the body stays, either refreshed or left alone while the model is
// busy or failed.
bool MediateCaseInfoPage::showDetail(QWidget *body)
{
    if (body != m_body)
        return false;
    // The state view covers the page while it loads again.
    if (m_model->isBusy() || m_model->isError() || !m_model->detail())
        return true;
    // Read again after a status update: the menu and the bottom action stay,
    // and the control with the keys keeps them; the panes shown so far are
    // made again from the new record, the one on show at once.
    for (int i = 0; i < m_panes->count(); ++i) {
        QWidget *pane = m_panes->widget(i);
        if (pane->property(mediate_case_info::kPlaceholder).toBool())
            continue;
        // Cleared here so that processPage() does not hand out a page about to be deleted;
        // showPane() sets it again when the timeline is next built.
        if (pane == m_processPage)
            m_processPage = nullptr;
        auto *placeholder = new QWidget;
        placeholder->setProperty(mediate_case_info::kPlaceholder, true);
        // One widget goes in and one comes out at the same index, so the count and the loop
        // position stay right.
        m_panes->insertWidget(i, placeholder);
        m_panes->removeWidget(pane);
        pane->deleteLater();
    }
    // Only the chosen pane is rebuilt now. If panes 0 and 2 had been opened and 2 is on show, 2 is
    // built here and 0 when it is next chosen.
    showPane(m_menuIndex);
    showBottom();
    return true;
}

void MediateCaseInfoPage::selectPane(int index)
{
    if (index < 0 || index > 2)
        return;
    // Set before the buttons change, because their toggled handler compares against it. Going from
    // 0 to 2, button 0 is unchecked while m_menuIndex is already 2, so it stays off; with the old
    // value it would check itself again. The nested call that checking a button may cause ends by
    // itself, as setting an unchanged state emits nothing.
    m_menuIndex = index;
    for (qsizetype i = 0; i < m_menuButtons.size(); ++i)
        m_menuButtons.at(i)->setChecked(i == index);
    // Before the panes exist only the index is kept, and build() opens that pane.
    if (m_panes)
        showPane(index);
}

QWidget *MediateCaseInfoPage::build()
{
    using namespace mediate_case_info;
    // These belonged to the previous body. They are cleared before the early return, so the
    // accessors answer null while there is nothing to show.
    m_menuButtons.clear();
    m_bottomButton = nullptr;
    m_processPage = nullptr;
    m_panes = nullptr;
    m_body = nullptr;
    // Nothing to show yet: the state view covers the page.
    if (m_model->isBusy() || m_model->isError() || !m_model->detail())
        return new QWidget;
    CaseDetailBodyLook look;
    look.rowMargins = QMargins(16, 16, 16, 16);
    look.rowSpacing = 16;
    look.contentMargins = QMargins(16, 8, 16, 8);
    const CaseDetailBody parts = buildCaseDetailBody(buildMenu(), look);
    m_panes = new QStackedWidget;
    // All three positions are filled at once, so a menu index is also a stack index from the
    // start.
    for (int i = 0; i < 3; ++i) {
        auto *placeholder = new QWidget;
        placeholder->setProperty(kPlaceholder, true);
        m_panes->addWidget(placeholder);
    }
    // m_menuIndex outlives the body, so a rebuilt page opens on the pane chosen before.
    showPane(m_menuIndex);
    parts.content->addWidget(m_panes);
    // The button must be made before showBottom(), which sets its visibility, text and action
    // without checking for null.
    parts.column->addWidget(buildBottom());
    showBottom();
    // Recorded only once the body is complete; from here on showDetail() accepts it for refreshing
    // in place.
    m_body = parts.body;
    return parts.body;
}

QWidget *MediateCaseInfoPage::buildMenu()
{
    using namespace mediate_case_info;
    RoundedCard *card = new RoundedCard(Qt::white, 5);
    card->setFixedWidth(kMenuWidth);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    const QStringList titles = { QStringLiteral("案件概述"), QStringLiteral("详细信息"), QStringLiteral("状态跟踪") };
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto *button = new QPushButton(titles.at(i));
        button->setObjectName(QStringLiteral("menu") + QString::number(i));
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(40);
        button->setCheckable(true);
        // Checked before the signal is connected, so the initial state does not call selectPane()
        // while the menu is still being built.
        button->setChecked(i == m_menuIndex);
        button->setStyleSheet(menuStyle());
        const int index = int(i);
        // Follows the check, not the click: a reader's toggle action checks
        // the entry without a click. The chosen entry stays checked.
        connect(button, &QPushButton::toggled, this, [this, button, index](bool checked) {
            if (checked)
                selectPane(index);
            else if (m_menuIndex == index)
                button->setChecked(true);
        });
        column->addWidget(button);
        m_menuButtons.append(button);
    }
    column->addStretch(1);
    return card;
}

QWidget *MediateCaseInfoPage::buildSummary()
{
    using namespace mediate_case_info;
    // This reference serves only while the pane is being built. The link handlers capture copies
    // of the case id and contract id, so a later reload cannot change them under a handler; the
    // refreshed pane gets new handlers.
    const MediateInfoDetail &detail = *m_model->detail();
    auto *summary = new QWidget;
    summary->setObjectName(QStringLiteral("summary"));
    QVBoxLayout *column = buildCaseOverview(summary, QMargins(), StringUtils::getOverflow(detail.caseNo),
        detail.creditorName.value_or(QString()), detail.debtorName.value_or(QString()));
    // Both links hold this guard and do nothing once the page is gone.
    LivePage<MediateCaseInfoPage> self(this);
    const QString caseId = detail.caseId.value_or(QString());
    column->addWidget(linkRow(
        QStringLiteral("案件状态："), QStringLiteral("caseStatusLink"), QStringLiteral("诉讼状态"), [self, caseId] {
            if (!self)
                return;
            auto *page = new CaseStatusProcessPage(caseId);
            startDetached(DialogHelper::showRightWindow(page, self, QStringLiteral("诉讼状态")));
        }));
    column->addWidget(caseOverviewRow(
        QStringLiteral("起诉金额："), StringUtils::plainNumber(detail.sueAmount) + QStringLiteral("元")));
    const std::optional<QString> contract = detail.contractFileId;
    column->addWidget(linkRow(
        QStringLiteral("调解协议："), QStringLiteral("agreementLink"), QStringLiteral("调解协议"), [self, contract] {
            if (self)
                startDetached(showFileReviewDialog(self, contract, QStringLiteral("调解协议"), QStringLiteral("pdf"),
                    std::nullopt, DialogHelper::defaultWidthFlex));
        }));
    column->addStretch(1);
    return summary;
}

// Creates the button without text or action; showBottom() supplies both and runs again after each
// refresh, so the same button can change its role.
QWidget *MediateCaseInfoPage::buildBottom()
{
    m_bottomButton = new AppBottomButton(QString(), false);
    m_bottomButton->setObjectName(QStringLiteral("bottomAction"));
    return m_bottomButton;
}

// Picks one of three states: hidden for a completed case, a start button once the record is marked
// for litigation, otherwise the status update. It needs a loaded detail and an existing button.
void MediateCaseInfoPage::showBottom()
{
    const MediateInfoDetail &detail = *m_model->detail();
    m_bottomButton->setVisible(!detail.isComplete);
    if (detail.isComplete)
        return;
    LivePage<MediateCaseInfoPage> self(this);
    MyButton *button = m_bottomButton->button();
    if (detail.isLitigation) {
        // The label is handed on to startProcess() as well, so the success message names the
        // action that was offered: "启动诉讼" becomes "启动诉讼成功".
        const QString label = detail.isExecution() ? QStringLiteral("启动执行") : QStringLiteral("启动诉讼");
        button->setText(label);
        button->setOnTap([self, label] {
            if (self)
                startDetached(self->startProcess(label));
        });
    } else {
        // An update needs an open stage and no review under way. A case in progress but under
        // review gets an empty handler; a pending one not under review gets updateStatus().
        const bool open
            = detail.mediateStage == MediateStatus::pending || detail.mediateStage == MediateStatus::inProgress;
        const bool enabled = open && detail.reviewStatus != CaseReviewStatus::underReview;
        std::function<void()> update;
        if (enabled) {
            update = [self] {
                if (self)
                    startDetached(self->updateStatus());
            };
        }
        button->setText(QStringLiteral("更新案件状态"));
        button->setOnTap(std::move(update));
    }
    // Set after either branch, so the name read aloud follows the text when the button changes its
    // role.
    button->setAccessibleName(button->text());
}

QCoro::Task<void> MediateCaseInfoPage::startProcess(QString label)
{
    // One start at a time, and none after one succeeded.
    if (m_started)
        co_return;
    // No value means the submit could not begin, and the request is not sent. The object is held
    // until the coroutine ends, which spans the request.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::none);
    if (!submit)
        co_return;
    LivePage<MediateCaseInfoPage> self(this);
    const bool done = co_await m_model->startLitigationProcess(m_mediateInfo.caseId);
    // The page can be closed during the request, so the guard is tested before any member is
    // touched. A failed start leaves m_started false and can be tried again.
    if (!self || !done)
        co_return;
    m_started = true;
    LoadingOverlay::showSuccess(label + QStringLiteral("成功"));
    // Bound to the page: a page closed meanwhile is left alone.
    QTimer::singleShot(mediate_case_info::kCloseDelayMs, this, [this] { closeWithResult(true); });
}

QCoro::Task<void> MediateCaseInfoPage::updateStatus()
{
    LivePage<MediateCaseInfoPage> self(this);
    const QString caseId = m_mediateInfo.caseId;
    const QString mediateId = m_mediateInfo.mediateId;
    // The dialog's answer is dropped on purpose: the record is read again however the dialog was
    // closed.
    static_cast<void>(co_await showMediateUpdateDialog(this, mediateId));
    if (!self)
        co_return;
    // Runs detached with its own guard on the model, so this coroutine ends without waiting for
    // the reload.
    startDetached(mediate_case_info::reloadQuietly(QPointer<MediateInfoModel>(m_model), caseId, mediateId));
}

// Looks for the route whose page is this widget or contains it, and does nothing when there is no
// navigator or no such route.
void MediateCaseInfoPage::closeWithResult(bool result)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    for (Route *route : navigator->routes()) {
        QWidget *page = route->page();
        if (page && (page == this || page->isAncestorOf(this))) {
            // Removes exactly that route, so another page opened on top during the delay is not
            // closed in its place. The loop is left at once, because the removal may change the
            // list being walked.
            navigator->removeRoute(route, result);
            return;
        }
    }
}

#include "moc_mediate_case_info_page.cpp"
