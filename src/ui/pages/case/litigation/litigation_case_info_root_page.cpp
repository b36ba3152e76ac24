/*
 * Shows one litigation case as a menu, the content of the chosen menu entry and a bottom button
 * for the next action. A change signalled by the model reaches showState(), which discards the
 * body while the model is busy or failed, builds a new one when none is shown, and otherwise
 * updates the shown one in place. m_menuIndex outlives the bodies, so a rebuilt one opens at the
 * entry chosen before. Replaced widgets are hidden and left to deleteLater(). While the page
 * lives, a status update and a successful start of execution are followed by another load.
 */
#include "ui/pages/case/litigation/litigation_case_info_root_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/file_review_dialog.h"
#include "ui/pages/case/common/case_detail_frame.h"
#include "ui/pages/case/litigation/litigation_info_child_list_page.h"
#include "ui/pages/case/litigation/litigation_info_detail_page.h"
#include "ui/pages/case/litigation/litigation_info_material_page.h"
#include "ui/pages/case/litigation/litigation_info_process_page.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/view_model/litigation_info_model.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace litigation_case_info_root {

// The position of a label is its menu index, so the order has to match the constants from
// childList to process. The length counts too: updateInPlace() recognises the full menu by it.
const QStringList kMenuLabels = { QStringLiteral("子案件列表"), QStringLiteral("案件概述"), QStringLiteral("详细信息"),
    QStringLiteral("组卷列表"), QStringLiteral("状态跟踪") };

ReplaceableDelay &delay()
{
    // One object for the whole process, made on first use and shared by the pages, so a replaced
    // starter applies to them all.
    static ReplaceableDelay shared;
    return shared;
}

QString menuStyle()
{
    return QStringLiteral("QPushButton { background: #F5F5F5; color: %1; border: none; border-radius: 4px;"
                          " font-size: 13px; }"
                          "QPushButton:checked { background: %2; color: white; }")
        .arg(AppStyle::secondaryText.name(QColor::HexArgb), AppStyle::primary.name());
}

} // namespace litigation_case_info_root

LitigationCaseInfoRootPage::LitigationCaseInfoRootPage(QString caseId, bool editable, QWidget *parent)
    : QWidget(parent)
    , m_caseId(std::move(caseId))
    , m_editable(editable)
    , m_model(new LitigationInfoModel(this))
{
    setObjectName(QStringLiteral("LitigationCaseInfoRootPage"));
    QVBoxLayout *column = buildCaseDetailFrame(this);
    auto *holder = new QWidget;
    m_bodyHolder = new QVBoxLayout(holder);
    m_bodyHolder->setContentsMargins(0, 0, 0, 0);
    // The page draws its model itself: a rebuilt body would lose the open
    // timeline entries and the scroll positions.
    connect(m_model, &BaseModel::changed, this, &LitigationCaseInfoRootPage::showState);
    ViewStateOptions states;
    // Holds the model weakly and the id by value, so a retry needs nothing from the page itself.
    states.retry = [model = QPointer<LitigationInfoModel>(m_model), caseId = m_caseId] {
        if (model)
            startDetached(model->initData(caseId));
    };
    states.hasContent = [model = m_model] { return bool(model->caseInfo()); };
    states.firstLoadOnShow = true;
    column->addWidget(new ViewStateView(m_model, holder, std::move(states)), 1);
}

LitigationCaseInfoRootPage::~LitigationCaseInfoRootPage()
{
    // The model is a child of the page and is deleted by the base destructor, which runs after
    // this body; here it is still valid.
    m_model->dispose();
}

void LitigationCaseInfoRootPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData(m_caseId));
}

void LitigationCaseInfoRootPage::setBody(QWidget *body)
{
    // The old body may be running the handler that caused this notification.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    if (body)
        m_bodyHolder->addWidget(body);
}

void LitigationCaseInfoRootPage::showState()
{
    // In place only when a body already shows the case and the new state can be drawn. A busy or
    // failed state clears m_caseShown, so the next good answer goes through build().
    if (m_caseShown && !m_model->isBusy() && !m_model->isError() && m_model->caseInfo()) {
        updateInPlace();
        return;
    }
    m_caseShown = false;
    // Busy or failed: the state view covers the page.
    setBody(m_model->isBusy() || m_model->isError() || !m_model->caseInfo() ? nullptr : build());
}

void LitigationCaseInfoRootPage::setDelayStarter(DelayStarter starter)
{
    litigation_case_info_root::delay().replace(std::move(starter));
}

AppBottomButton *LitigationCaseInfoRootPage::bottomButton() const
{
    return m_bottomButton;
}

bool LitigationCaseInfoRootPage::isFinalStage(LitigationStatus stage)
{
    // These stages grey the status button in buildBottom(). A stage not listed here counts as
    // open.
    switch (stage) {
    case LitigationStatus::disagreeToRegister:
    case LitigationStatus::compromise:
    case LitigationStatus::withdrawalOfNonRepayment:
    case LitigationStatus::lawsuitRejected:
    case LitigationStatus::withdrawalOfRepayment:
    case LitigationStatus::failed:
    case LitigationStatus::notExecuteCase:
    case LitigationStatus::executionOfJudgment:
    case LitigationStatus::executionEnd:
    case LitigationStatus::executionRepayment:
        return true;
    default:
        return false;
    }
}

QWidget *LitigationCaseInfoRootPage::build()
{
    // These members may still point into an earlier body. They are reset before new parts are
    // built, and buildBottom() may leave m_bottomButton null.
    m_menuButtons.clear();
    m_content = nullptr;
    m_contentLayout = nullptr;
    m_bottomButton = nullptr;
    const CaseInfoDetail &info = *m_model->caseInfo();
    scheduleClosedPrompt(info);
    // A default is needed only until an entry has been chosen: the sub-case list when there are
    // sub-cases, else the overview.
    if (!m_menuIndex)
        m_menuIndex = info.subCases.isEmpty() ? overview : childList;

    m_menu = buildMenu(info);
    CaseDetailBodyLook look;
    look.margins = QMargins(20, 20, 20, 20);
    look.spacing = 20;
    look.rowSpacing = 20;
    const CaseDetailBody parts = buildCaseDetailBody(m_menu, look);
    parts.contentCard->setObjectName(QStringLiteral("contentCard"));
    m_contentLayout = parts.content;
    m_content = buildContent(*m_menuIndex);
    m_contentLayout->addWidget(m_content);
    QVBoxLayout *column = parts.column;
    // A layout of its own keeps the button's place even when there is none now, so updateInPlace()
    // can add one later.
    m_bottomHolder = new QVBoxLayout;
    m_bottomHolder->setContentsMargins(0, 0, 0, 0);
    if (QWidget *bottom = buildBottom(info))
        m_bottomHolder->addWidget(bottom);
    column->addLayout(m_bottomHolder);
    m_caseShown = true;
    return parts.body;
}

// Relies on showState() having checked that a case is loaded and its body is on show. The detail
// grid and the timeline take the new data in place, the material list is left alone unless the
// menu changed, and the other entries are made again through selectEntry().
void LitigationCaseInfoRootPage::updateInPlace()
{
    const CaseInfoDetail &info = *m_model->caseInfo();
    scheduleClosedPrompt(info);
    // The menu changes only when the sub-cases come or go.
    const bool menuChanged
        = info.subCases.isEmpty() == (m_menuButtons.size() == litigation_case_info_root::kMenuLabels.size());
    // With five labels: no sub-cases and five buttons gives true == true, changed; no sub-cases
    // and four buttons gives true == false, unchanged; sub-cases and four buttons gives false ==
    // false, changed.
    if (menuChanged) {
        // The sub-case entry disappears from the menu, so a page standing on it moves to the
        // overview. The selectEntry() call below then exchanges the content.
        if (info.subCases.isEmpty() && m_menuIndex == childList)
            m_menuIndex = overview;
        m_menuButtons.clear();
        QWidget *menu = buildMenu(info);
        // replaceWidget() searches nested layouts too and returns the old layout item, which is
        // the caller's to delete; the old menu itself goes through deleteLater().
        delete m_menu->parentWidget()->layout()->replaceWidget(m_menu, menu);
        m_menu->hide();
        m_menu->deleteLater();
        m_menu = menu;
        KeyboardFocus::placeStopsBefore(m_menu, m_contentLayout->parentWidget());
    }
    // buildBottom() sets m_bottomButton again or leaves it null. The old button is kept aside
    // until the focus has left it.
    QWidget *going = std::exchange(m_bottomButton, nullptr);
    if (QWidget *bottom = buildBottom(info)) {
        m_bottomHolder->addWidget(bottom);
        // Qt shows a widget added to a visible layout only from the event loop; this one has to be
        // visible now to take the focus below.
        bottom->show();
    }
    // The shown entry follows the new answers in place.
    if (auto *grid = qobject_cast<LitigationInfoDetailPage *>(m_content.data()))
        grid->setInfoDetail(info);
    else if (auto *timeline = qobject_cast<LitigationInfoProcessPage *>(m_content.data()))
        timeline->refresh();
    else if (!qobject_cast<LitigationInfoMaterialPage *>(m_content.data()) || menuChanged)
        selectEntry(*m_menuIndex); // the overview and the sub-cases hold nothing of the person's
    if (going) {
        // The keys on it (back from the status update it opened) stay on
        // the page: on the new one, else, greyed while the case is
        // reviewed, on the stop before it in the entry now shown.
        KeyboardFocus::handOver(going, m_bottomButton ? m_bottomButton->button() : nullptr);
        // Hidden only after the hand-over, because Qt moves the focus away from a widget as it is
        // hidden.
        going->hide();
        going->deleteLater();
    }
}

QWidget *LitigationCaseInfoRootPage::buildMenu(const CaseInfoDetail &info)
{
    using namespace litigation_case_info_root;
    RoundedCard *card = new RoundedCard(Qt::white, 5);
    card->setObjectName(QStringLiteral("menu"));
    card->setFixedWidth(kMenuWidth);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    const QString style = menuStyle();
    // Without sub-cases the loop starts at the overview, so a button's place in m_menuButtons can
    // differ from its index; the "entry" property carries the index.
    for (int index = info.subCases.isEmpty() ? overview : childList; index <= process; ++index) {
        auto *button = new QPushButton(kMenuLabels.at(index));
        button->setObjectName(QStringLiteral("menu") + QString::number(index));
        button->setProperty("entry", index);
        button->setCheckable(true);
        // Checked before the signal is connected, so building the menu does not call
        // selectEntry().
        button->setChecked(index == m_menuIndex);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(40);
        button->setStyleSheet(style);
        // Follows the check, not the click: a reader's toggle action checks
        // the entry without a click. The chosen entry stays checked.
        connect(button, &QPushButton::toggled, this, [this, button, index](bool checked) {
            if (checked)
                selectEntry(index);
            else if (m_menuIndex == index)
                button->setChecked(true);
        });
        column->addWidget(button);
        m_menuButtons.append(button);
    }
    column->addStretch(1);
    return card;
}

void LitigationCaseInfoRootPage::selectEntry(int index)
{
    if (index < childList || index > process)
        return;
    // Set before the buttons change: when the old button loses its check, its handler compares
    // against the new index and lets it go.
    m_menuIndex = index;
    for (QAbstractButton *button : std::as_const(m_menuButtons))
        button->setChecked(button->property("entry").toInt() == index);
    // Without a body the choice is only remembered, and build() opens it.
    if (!m_contentLayout)
        return;
    // Old and new content stand side by side for a moment, which gives the focus somewhere to go.
    QWidget *going = std::exchange(m_content, buildContent(index));
    m_contentLayout->addWidget(m_content);
    // In place at once, so the keys may go to what it holds.
    m_content->show();
    // Made after the bottom button: its stops go where the content card stands.
    KeyboardFocus::placeStopsBefore(m_content, m_contentLayout->parentWidget());
    if (going) {
        // The keys in the entry made again (the overview after a reload)
        // stay there, on its new controls, not passed along the window.
        KeyboardFocus::handOver(going, m_content);
        m_contentLayout->removeWidget(going);
        going->hide();
        going->deleteLater();
    }
}

QWidget *LitigationCaseInfoRootPage::buildContent(int index)
{
    QWidget *content = nullptr;
    switch (index) {
    case childList:
        content = buildChildListEntry();
        break;
    case overview:
        content = buildOverviewEntry();
        break;
    case detail:
        content = buildDetailEntry();
        break;
    case material:
        content = buildMaterialEntry();
        break;
    default:
        content = buildProcessEntry();
        break;
    }
    content->setProperty("entry", index);
    return content;
}

QWidget *LitigationCaseInfoRootPage::buildChildListEntry()
{
    return new LitigationInfoChildListPage(m_model->caseInfo()->subCases);
}

QWidget *LitigationCaseInfoRootPage::buildOverviewEntry()
{
    using namespace litigation_case_info_root;
    const CaseInfoDetail &info = *m_model->caseInfo();
    auto *overviewCard = new QWidget;
    overviewCard->setObjectName(QStringLiteral("overview"));
    QVBoxLayout *column = buildCaseOverview(overviewCard, QMargins(14, 0, 14, 0), StringUtils::getOverflow(info.caseNo),
        info.creditorName.value_or(QString()), info.debtorName.value_or(QString()));
    column->addWidget(caseOverviewRow(QStringLiteral("案件状态："), getLitigationStatusDescription(info.caseStage)));
    column->addWidget(caseOverviewRow(
        QStringLiteral("起诉金额："), StringUtils::plainNumber(info.sueAmount.value_or(0)) + QStringLiteral("元")));
    LivePage<LitigationCaseInfoRootPage> self(this);
    // Copied, because `info` refers into the model, whose case may have been replaced by the time
    // the link is tapped.
    const std::optional<QString> contract = info.contractFileId;
    auto *link = new LinkText(
        QStringLiteral("查看详情"),
        [self, contract] {
            if (self)
                startDetached(showFileReviewDialog(self, contract, QStringLiteral("合作协议"), QStringLiteral("pdf")));
        },
        13);
    link->setObjectName(QStringLiteral("contractLink"));
    TextCell::Options options;
    options.contentWidget = link;
    column->addWidget(new TextCell(QStringLiteral("合作协议："), options));
    column->addStretch(1);
    return overviewCard;
}

QWidget *LitigationCaseInfoRootPage::buildDetailEntry()
{
    return new LitigationInfoDetailPage(*m_model->caseInfo());
}

QWidget *LitigationCaseInfoRootPage::buildMaterialEntry()
{
    const CaseInfoDetail &info = *m_model->caseInfo();
    return new LitigationInfoMaterialPage(m_model, info.caseId, info.caseNo);
}

QWidget *LitigationCaseInfoRootPage::buildProcessEntry()
{
    return new LitigationInfoProcessPage(m_model->timeline());
}

QWidget *LitigationCaseInfoRootPage::buildBottom(const CaseInfoDetail &info)
{
    // A complete case or a page that is not editable has no action at all. m_bottomButton then
    // stays as the caller set it, which is null in both callers.
    if (!m_editable || info.isComplete)
        return nullptr;
    LivePage<LitigationCaseInfoRootPage> self(this);
    // Starting execution comes first: while it is offered, neither a review nor a final stage
    // greys the button.
    if (info.startExecution) {
        m_bottomButton = new AppBottomButton(QStringLiteral("启动执行"), true, [self] {
            if (self)
                self->confirmStartExecution();
        });
    } else {
        const bool enabled = !info.isReviewing && !isFinalStage(info.caseStage);
        m_bottomButton = new AppBottomButton(QStringLiteral("更新案件状态"), enabled, [self] {
            if (self)
                startDetached(self->updateStatus());
        });
    }
    m_bottomButton->setObjectName(QStringLiteral("bottomAction"));
    return m_bottomButton;
}

QCoro::Task<void> LitigationCaseInfoRootPage::updateStatus()
{
    if (!m_model->caseInfo())
        co_return;
    // A copy, since the case in the model may be replaced while the panel is open.
    const std::optional<QString> caseId = m_model->caseInfo()->caseId;
    if (!caseId) {
        LoadingOverlay::showError(QStringLiteral("案件ID为空，无法更新案件状态"));
        co_return;
    }
    LivePage<LitigationCaseInfoRootPage> self(this);
    // The page reloads whatever the panel answers.
    static_cast<void>(co_await showLitigationUpdateDialog(*caseId, this));
    // The page may be gone when the panel closes; only past this check may `this` and m_model be
    // used again.
    if (!self)
        co_return;
    // The reload runs under the spinner, a start of execution's too (no second one).
    const std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    QPointer<LitigationInfoModel> model(m_model);
    co_await model->initData(*caseId, false);
}

void LitigationCaseInfoRootPage::confirmStartExecution()
{
    LivePage<LitigationCaseInfoRootPage> self(this);
    CenterAlert::Options options;
    options.content = QStringLiteral("确认后该案件将继续走执行流程");
    options.cancel = QStringLiteral("取消");
    // Only confirming gets here, and the page may have closed while the alert was open.
    options.confirmCallback = [self] {
        if (self)
            startDetached(self->startExecution());
    };
    startDetached(CenterAlert::show(this, QStringLiteral("确认"), QStringLiteral("启动执行"), options));
}

QCoro::Task<void> LitigationCaseInfoRootPage::startExecution()
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<LitigationCaseInfoRootPage> self(this);
    QPointer<LitigationInfoModel> model(m_model);
    // A failure: the model has put its error in place of the spinner.
    const bool started = co_await model->startExecution();
    if (!started)
        co_return;
    // Shown even when the page has closed meanwhile; only the reload needs the page, for its
    // m_caseId. That reload is not awaited, so this submit ends with the coroutine and not with
    // the load.
    LoadingOverlay::showSuccess(QStringLiteral("启动成功"));
    if (self && model)
        startDetached(model->initData(m_caseId, false));
}

void LitigationCaseInfoRootPage::scheduleClosedPrompt(const CaseInfoDetail &info)
{
    // Called on each build and each update in place, but prompts at most once per page. A complete
    // case does not prompt; another one needs closeCaseStatus or isOver, and isOver decides the
    // wording when both are set.
    if (info.isComplete || (!info.closeCaseStatus && !info.isOver) || m_closedPromptScheduled)
        return;
    // Set when the delay starts, not when the alert appears, so a reload in between does not start
    // a second one.
    m_closedPromptScheduled = true;
    const QString word = info.isOver ? QStringLiteral("已提前还款") : QStringLiteral("已调解还款");
    const QString text = QStringLiteral("该案件被告") + word
        + QStringLiteral("，请及时向法院获取《调解书或结案裁定》并更新结案状态。");
    litigation_case_info_root::delay().start(kClosedPromptDelayMs, this, [this, text] {
        CenterAlert::Options options;
        options.content = text;
        startDetached(CenterAlert::show(this, QStringLiteral("知道了"), QStringLiteral("状态更新"), options));
    });
}

#include "moc_litigation_case_info_root_page.cpp"
