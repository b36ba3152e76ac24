/*
 * Shows how an application to join or to create an organisation stands, and offers the action that
 * its state allows. ApplicationResultPage loads on its first show and follows the model through a
 * ViewStateSwitch: a state's view goes straight to present(), while content goes through
 * showResult(), which asks the subclass for shown() and builds the cards. The subclasses supply
 * the model, the load, the data and the actions. Withdrawing or applying again runs as a coroutine
 * under a PendingSubmit, and the window may close with a value that tells its opener what changed.
 */
#include "ui/pages/addressList/review/application_result_pages.h"

#include "model/entity/company_review_info_detail.h"
#include "ui/pages/addressList/view_model/application_review_models.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace {

const QColor kResultGround = QColor::fromRgba(0xFFF5F5F5);
const QColor kLightGrey = QColor::fromRgba(0xFFAAAAAA);

// A missing value leaves the cell with its label and empty content.
QWidget *resultCell(const QString &label, const std::optional<QString> &value, QWidget *parent)
{
    TextCell::Options options;
    options.content = value.value_or(QString());
    options.contentColor = kLightGrey;
    options.padding = QMargins(15, 0, 15, 0);
    return new TextCell(label, options, parent);
}

// One white card with a cell for each pair of label and value. It is returned without a parent, so
// the caller has to place it.
QWidget *cellCard(const QList<QPair<QString, std::optional<QString>>> &rows)
{
    auto *card = new RoundedCard(Qt::white, 5);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        // The line goes before each row but the first: three rows get two lines, and none at the
        // card's edges.
        if (i > 0)
            column->addWidget(new HDivider(AppStyle::rule, 1, QMargins(15, 0, 15, 0), card));
        column->addWidget(resultCell(rows.at(i).first, rows.at(i).second, card));
    }
    return card;
}

} // namespace

// Builds the frame only. The model is the subclass's and does not exist yet, so following it has
// to wait for the subclass's constructor.
ApplicationResultPage::ApplicationResultPage(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kResultGround);
    setPalette(pal);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *bodyHolder = new QWidget(this);
    m_bodyHost = viewStack(bodyHolder);
    // The body takes the height that the bar leaves. present() appends the bar to this same
    // column, which puts it at the foot.
    m_column->addWidget(bodyHolder, 1);
}

void ApplicationResultPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page hidden and shown again keeps what it has and does not load a second time.
    if (m_ready)
        return;
    m_ready = true;
    // Before the panel takes the keys: a reader speaks it once, as it
    // opens, and no change of its description later.
    describePanel(m_listed);
    load();
}

// Called by each subclass's constructor once its model is set: resultModel() is virtual and,
// called from the base constructor, would not reach the subclass.
void ApplicationResultPage::followModel()
{
    LivePage<ApplicationResultPage> self(this);
    ViewStateOptions states;
    states.retry = [self] {
        if (self)
            self->load();
    };
    // An unknown state shows an empty body, never the empty view.
    states.hasContent = [] { return true; };
    new ViewStateSwitch(
        resultModel(),
        [this](QWidget *view) {
            // A view stands for a state such as an error and is shown without an action. Null
            // means that there is content, which is built from the model's data.
            if (view)
                present(view);
            else
                showResult();
        },
        std::move(states), this);
}

void ApplicationResultPage::showResult()
{
    LivePage<ApplicationResultPage> self(this);
    // Asked once per pass, as each call may build new cards without a parent, which this method
    // then has to place.
    const std::optional<Shown> view = shown();
    // An unknown state shows an empty body without an action.
    if (!view || !view->status)
        return present(nullptr);
    const CompanyReviewStatus status = *view->status;
    // The loaded status replaces the one described when the page was first shown.
    describePanel(status);
    // The status comes first, then the reason if the application was rejected, then the subclass's
    // own cards.
    QList<QWidget *> cards { ReviewCards::buildStatusCard(status, view->times) };
    if (status == CompanyReviewStatus::rejected)
        cards.append(ReviewCards::buildReasonCard(view->reason));
    cards.append(view->dataCards);
    auto *body = new MyScrollView(spacedCards(cards), QMargins(14, 12, 14, 20));
    // A stop where it scrolls (texts only): named as the panel is.
    body->scrollArea()->setAccessibleName(QStringLiteral("申请结果"));
    // Only two states have an action: one under review can be withdrawn, a rejected one submitted
    // again. A revoked one, for example, shows its cards alone. present() has to run before the
    // button is marked, because it creates m_bar; the cast relies on the bar being an
    // AppBottomButton.
    if (status == CompanyReviewStatus::underReview) {
        present(body, QStringLiteral("取消申请"), [self] {
            if (self)
                self->withdraw();
        });
        // It withdraws at once, asking nothing.
        markDestructive(static_cast<AppBottomButton *>(m_bar)->button());
    } else if (status == CompanyReviewStatus::rejected) {
        present(body, QStringLiteral("重新提交"), [self] {
            if (self)
                self->resubmit();
        });
    } else {
        present(body);
    }
}

// Does nothing outside an overlay or while no status is known, so an earlier description stays.
void ApplicationResultPage::describePanel(std::optional<CompanyReviewStatus> status)
{
    ModalOverlay *panel = ModalOverlay::enclosing(this);
    if (panel && status)
        panel->setAccessibleDescription(ReviewCards::statusTitle(*status));
}

void ApplicationResultPage::present(QWidget *body, const QString &action, std::function<void()> onAction)
{
    // The bar changes only as the application loads, never under the keys.
    if (QWidget *old = std::exchange(m_bar, nullptr)) {
        // Hidden at once because deleteLater() acts only when control is back in the event loop;
        // until then the old bar would stand beside the new one.
        old->hide();
        old->deleteLater();
    }
    // Without a body an empty widget takes the place, so the previous view does not stay.
    swapView(m_bodyHost, m_body, body ? body : new QWidget);
    // Without an action m_bar remains null, as it was left above.
    if (!action.isEmpty()) {
        m_bar = new AppBottomButton(action, true, std::move(onAction));
        m_bar->setObjectName(QStringLiteral("resultAction"));
        m_column->addWidget(m_bar);
    }
}

// followModel() comes last because it asks resultModel() for m_model.
CompanyJoinReviewPage::CompanyJoinReviewPage(QString joinId, QWidget *parent)
    : ApplicationResultPage(parent)
    , m_id(std::move(joinId))
    , m_model(new ApplyJoinCompanyReviewModel(this))
{
    setObjectName(QStringLiteral("CompanyJoinReviewPage"));
    followModel();
}

CompanyJoinReviewPage::~CompanyJoinReviewPage()
{
    // The model is a child of the page, so it is disposed here and not deleted.
    m_model->dispose();
}

BaseModel *CompanyJoinReviewPage::resultModel() const
{
    return m_model;
}

void CompanyJoinReviewPage::load()
{
    startDetached(m_model->getReviewInfo(m_id));
}

// Empty until a detail has loaded. The status inside may be missing too, and showResult() treats
// both alike.
std::optional<ApplicationResultPage::Shown> CompanyJoinReviewPage::shown() const
{
    const auto &detail = m_model->detail();
    if (!detail)
        return std::nullopt;
    // The times stand in the order created, decided, cancelled. Joining has no data cards of its
    // own, hence the empty list.
    return Shown { detail->reviewStatus(), { detail->createTime, detail->approvalTime, detail->cancelTime },
        detail->approveRemark, {} };
}

void CompanyJoinReviewPage::withdraw()
{
    startDetached(cancelApplication());
}

void CompanyJoinReviewPage::resubmit()
{
    startDetached(applyAgain());
}

QCoro::Task<void> CompanyJoinReviewPage::cancelApplication()
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    // Another submit is still running, so this tap sends nothing.
    if (!submit)
        co_return;
    LivePage<CompanyJoinReviewPage> self(this);
    const bool done = co_await m_model->cancelApplication(m_id);
    // A failure's message stays its time; the window closes whatever came,
    // with the application's new state once it changed.
    submit->end();
    // The page may have gone during the wait. After a failure the value is empty, so the opener is
    // not told of a change that did not happen.
    if (self)
        RightWindow::closeWith(self, done ? QVariant::fromValue(CompanyReviewStatus::revoked) : QVariant());
}

// Sends the rejected application again. Unlike a withdrawal, a failure leaves the window open, so
// the user can try once more.
QCoro::Task<void> CompanyJoinReviewPage::applyAgain()
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<CompanyJoinReviewPage> self(this);
    // No id is passed here: the model has to know the organisation itself.
    const bool done = co_await m_model->joinCompany();
    submit->end();
    if (!self || !done)
        co_return;
    // Said once the panel has closed, over what stays.
    RightWindow::closeWith(self, QVariant());
    LoadingOverlay::showSuccess(QStringLiteral("申请成功"));
}

// Takes the same steps as the page for joining: the model first, then followModel().
CompanyReviewDetailPage::CompanyReviewDetailPage(QString createId, QWidget *parent)
    : ApplicationResultPage(parent)
    , m_id(std::move(createId))
    , m_model(new CompanyReviewDetailModel(this))
{
    setObjectName(QStringLiteral("CompanyReviewDetailPage"));
    followModel();
}

CompanyReviewDetailPage::~CompanyReviewDetailPage()
{
    m_model->dispose();
}

BaseModel *CompanyReviewDetailPage::resultModel() const
{
    return m_model;
}

void CompanyReviewDetailPage::load()
{
    startDetached(m_model->getReviewInfo(m_id));
}

// Lays out the submitted data as three cards and a spacer. Each call creates new widgets without a
// parent, so the caller must place them all.
QList<QWidget *> CompanyReviewDetailPage::buildCompanyReviewInfoCardWidgets(const CompanyInfo &info)
{
    QList<QWidget *> cards;
    // Without a short name the full name stands in both rows: with only "A" known, each of the two
    // reads "A".
    cards.append(cellCard(
        { { QStringLiteral("注册号："), info.socialCreditCode }, { QStringLiteral("机构名称："), info.companyName },
            { QStringLiteral("机构简称："), info.nickName ? info.nickName : info.companyName },
            { QStringLiteral("法定代表人姓名："), info.corporateName },
            { QStringLiteral("法定代表人联系方式："), info.corporatePhone },
            { QStringLiteral("身份证号："), info.corporateIdCard },
            { QStringLiteral("证件有效期："), StringUtils::getYMDDay(info.corporateIdCardExpireDate) } }));
    // A missing choice counts as the creator, so the row then reads "创建人".
    const bool creator = info.selectedCurrentCreator.value_or(true);
    cards.append(cellCard(
        { { QStringLiteral("指定超级管理员："), creator ? QStringLiteral("创建人") : QStringLiteral("法定代表人") },
            { QStringLiteral("超管姓名："), info.adminName }, { QStringLiteral("身份证号："), info.adminIdCard },
            { QStringLiteral("证件有效期："), StringUtils::getYMDDay(info.adminIdCardExpireDate) } }));
    // The areas get a card of their own, with the names below the caption in a label that wraps
    // over several lines.
    auto *areas = new RoundedCard(Qt::white, 5);
    auto *column = new QVBoxLayout(areas);
    column->setContentsMargins(15, 12, 15, 12);
    column->setSpacing(8);
    auto *caption = new QLabel(QStringLiteral("服务区域（多选）"), areas);
    AppStyle::setTextLook(caption, AppStyle::secondaryText, 13);
    auto *names = new QLabel(info.serviceAreasName.value_or(QString()), areas);
    names->setObjectName(QStringLiteral("serviceAreasName"));
    AppStyle::setTextLook(names, kLightGrey, 13);
    names->setWordWrap(true);
    column->addWidget(caption);
    column->addWidget(names);
    cards.append(areas);
    // An empty piece 10 px high ends the list, as extra room under the last card.
    auto *space = new QWidget;
    space->setFixedHeight(10);
    cards.append(space);
    return cards;
}

std::optional<ApplicationResultPage::Shown> CompanyReviewDetailPage::shown() const
{
    const auto &detail = m_model->detail();
    if (!detail)
        return std::nullopt;
    const std::optional<CompanyReviewStatus> status = detail->reviewStatus();
    // Cards are built only with a status. showResult() drops a view without one, and cards made
    // for it would then belong to nobody.
    return Shown { status, { detail->createTime, detail->reviewTime, detail->cancelTime }, detail->refuseReason,
        status ? buildCompanyReviewInfoCardWidgets(CompanyInfo::fromCompanyReviewInfo(*detail)) : QList<QWidget *>() };
}

void CompanyReviewDetailPage::withdraw()
{
    startDetached(cancelCreateCompany());
}

// Works as the withdrawal of a join application does, but reports cancelled where that one reports
// revoked.
QCoro::Task<void> CompanyReviewDetailPage::cancelCreateCompany()
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<CompanyReviewDetailPage> self(this);
    const bool done = co_await m_model->cancelCreateCompany(m_id);
    // Ended before the page is checked, so that the submit does not stay open when the page has
    // gone.
    submit->end();
    if (self)
        RightWindow::closeWith(self, done ? QVariant::fromValue(CompanyReviewStatus::cancelled) : QVariant());
}

// Sends nothing itself: it closes the window with the rejected application's data as a
// CompanyInfo, for the opener to go on with. Without a loaded detail there is nothing to hand
// over, and the window stays.
void CompanyReviewDetailPage::resubmit()
{
    if (const auto &detail = m_model->detail())
        RightWindow::closeWith(this, QVariant::fromValue(CompanyInfo::fromCompanyReviewInfo(*detail)));
}

#include "moc_application_result_pages.cpp"
