/*
 * Builds a form with one text field and a submit button, and sends the field's text through its
 * own HelpFeedbackModel. A press on the button starts submit() as a detached coroutine, which
 * checks the text, takes the page's pending mark, waits for the model and closes the panel only if
 * the feedback was sent.
 */
#include "ui/pages/mine/feedback_page.h"

#include "ui/pages/mine/view_model/help_feedback_model.h"
#include "ui/pages/mine/widget/counted_text_area.h"
#include "ui/router/organisation_scope.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
const QColor kFeedbackGround = QColor::fromRgba(0xFFF5F5F5);
} // namespace

FeedbackPage::FeedbackPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new HelpFeedbackModel(this))
{
    OrganisationScope::markPersonal(this);
    setObjectName(QStringLiteral("FeedbackPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(kFeedbackGround));
    auto *box = new RoundedCard(Qt::white, 5);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    CountedTextArea::Options options;
    options.hint = QStringLiteral("请输入意见或建议");
    options.minLines = 2;
    options.maxLines = 12;
    options.maxLength = kAdviceLength;
    // The same limit of 200 goes to the field's maxLength and to the formatters, so the two cannot
    // drift apart.
    options.formatters = getTextInputFormatters(InputType::text, kAdviceLength);
    m_field = new CountedTextArea(QString(), options, box);
    boxColumn->addWidget(m_field);
    auto *bottom = new AppBottomButton(QStringLiteral("提交反馈"), true, [this] { startDetached(submit()); });
    m_submit = bottom->button();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MyScrollView({ box }, QMargins(12, 12, 12, 12), bottom, this));
}

FeedbackPage::~FeedbackPage()
{
    // The model is a child of this page, so it still exists here; QObject deletes it only after
    // this body has run.
    m_model->dispose();
}

QCoro::Task<void> FeedbackPage::submit()
{
    if (PendingSubmit::isPending(this))
        co_return;
    // Trimming comes before the check, so a text of blanks alone is refused like an empty one.
    const QString advice = m_field->text().trimmed();
    if (advice.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请输入意见或建议"));
        co_return;
    }
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<FeedbackPage> self(this);
    const bool sent = co_await m_model->feedback(advice);
    submit->end();
    // The page may have gone during the wait, so nothing of it is used before this check; after a
    // failure the panel stays open with the text.
    if (!self || !sent)
        co_return;
    // Said once the panel has closed, over what stays.
    RightWindow::closeWith(this, true);
    LoadingOverlay::showSuccess(QStringLiteral("反馈成功"));
}

#include "moc_feedback_page.cpp"
