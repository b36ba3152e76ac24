#include "ui/pages/addressList/review/apply_manager_page.h"

#include "ui/dialog/text_input_dialog.h"
#include "ui/pages/addressList/view_model/apply_list_model.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/image_helper.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/pull_down_frame.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor kRefuseOrange = QColor::fromRgba(0xFFFA8C16);

MyButton *applyButton(const QColor &color, std::function<void()> onTap, const QString &text, QWidget *parent)
{
    MyButton::Options options;
    options.key = text;
    options.text = text;
    options.fontSize = 12;
    options.textColor = color;
    options.borderColor = color;
    options.backgroundColor = QColor(Qt::white);
    options.outlined = true;
    options.height = 25;
    options.width = 55;
    options.radius = 4;
    options.padding = QMargins();
    options.onTap = std::move(onTap);
    return new MyButton(options, parent);
}

} // namespace

ApplyManagerPage::ApplyManagerPage(QString companyId, QWidget *parent)
    : QWidget(parent)
    , m_companyId(std::move(companyId))
    , m_model(new ApplyListModel(this))
    , m_host(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ApplyManagerPage"));
    m_host->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    QPointer<ApplyManagerPage> self(this);
    ViewStateOptions states;
    states.retry = [self] {
        if (self)
            startDetached(self->pullDownRefresh());
    };
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无新成员申请加入机构")); };
    states.hasContent = [self] { return self && !self->m_model->list().isEmpty(); };
    m_state = new ViewStateView(m_model, content, std::move(states));
    m_host->addWidget(m_state);
    connect(m_model, &BaseModel::changed, this, &ApplyManagerPage::rebuild);
    rebuild();
}

ApplyManagerPage::~ApplyManagerPage()
{
    m_model->dispose();
}

void ApplyManagerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    // Not a first load: the empty view shows until the answer comes.
    startDetached(m_model->refresh(Reload::pull, m_companyId));
}

QCoro::Task<void> ApplyManagerPage::pullDownRefresh()
{
    static_cast<void>(co_await m_model->refresh(Reload::pull, m_companyId));
}

void ApplyManagerPage::rebuild()
{
    const bool rows = !m_model->isBusy() && !m_model->isError() && !m_model->list().isEmpty();
    swapView(m_rows, m_view, rows ? buildList() : nullptr);
}

QWidget *ApplyManagerPage::resultView() const
{
    return m_state->currentWidget() == m_state->content() ? m_view : m_state->currentWidget();
}

QWidget *ApplyManagerPage::buildList()
{
    QScrollArea *area = whiteListArea(QStringLiteral("applyList"));
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    for (const EmpApplyItem &item : m_model->list())
        rows->addWidget(buildRow(item, content));
    rows->addStretch(1);
    area->setWidget(content);
    area->setAccessibleName(QStringLiteral("新的成员"));
    auto *frame = new PullDownFrame(area);
    frame->setObjectName(QStringLiteral("applyPull"));
    frame->listView()->setOnRefresh(RefreshListView::whileAlive(this, [this] { return pullDownRefresh(); }));
    return frame;
}

QWidget *ApplyManagerPage::buildRow(const EmpApplyItem &item, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("applyRow"));
    row->setAutoFillBackground(true);
    QPalette white = row->palette();
    white.setColor(QPalette::Window, Qt::white);
    row->setPalette(white);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(15, 10, 15, 10);
    line->setSpacing(10);
    line->addWidget(ImageHelper::buildImage(item.headImg, 36, 36, 0, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *name = new QLabel(item.employeeName.value_or(QString()), row);
    AppStyle::setTextLook(name, Qt::black, 14);
    auto *mobile = new QLabel(item.mobile.value_or(QString()), row);
    AppStyle::setTextLook(mobile, AppStyle::secondaryText, 12);
    texts->addWidget(name);
    texts->addWidget(mobile);
    line->addLayout(texts, 1);
    QPointer<ApplyManagerPage> self(this);
    MyButton *refuse = applyButton(
        kRefuseOrange,
        [self, item] {
            if (self)
                startDetached(self->showRefuseReasonDialog(item));
        },
        QStringLiteral("拒绝"), row);
    MyButton *accept = applyButton(
        AppStyle::primary,
        [self, item] {
            if (self)
                startDetached(self->accept(item));
        },
        QStringLiteral("同意"), row);
    // Each row has the same two buttons: a reader tells them apart by whom they answer.
    for (MyButton *button : { refuse, accept })
        button->setAccessibleName(button->text() + u' ' + name->text());
    line->addWidget(refuse);
    line->addSpacing(4);
    line->addWidget(accept);
    return row;
}

QList<QAbstractButton *> ApplyManagerPage::buttons(const QString &text) const
{
    QList<QAbstractButton *> found;
    if (!m_view)
        return found;
    for (auto *button : m_view->findChildren<MyButton *>()) {
        if (button->text() == text || button->objectName() == text)
            found.append(button);
    }
    return found;
}

QCoro::Task<void> ApplyManagerPage::accept(EmpApplyItem item)
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    QPointer<ApplyManagerPage> self(this);
    const bool done = co_await m_model->handleApply(item.id, true, QString());
    // A failure's message stays its time instead of closing with the spinner.
    submit->end();
    if (!self || !done)
        co_return;
    startDetached(self->m_model->refresh(Reload::pull, self->m_companyId));
    LoadingOverlay::showSuccess(QStringLiteral("通过审核"));
}

QCoro::Task<void> ApplyManagerPage::showRefuseReasonDialog(EmpApplyItem item)
{
    if (PendingSubmit::isPending(this))
        co_return;
    QPointer<ApplyManagerPage> self(this);
    const std::optional<QString> reason
        = co_await showTextInputDialog(this, QStringLiteral("请填写拒绝理由"), QStringLiteral("拒绝理由"));
    if (!self || !reason)
        co_return;
    std::optional<PendingSubmit> submit = PendingSubmit::begin(self, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    const bool done = co_await self->m_model->handleApply(item.id, false, *reason);
    if (!self)
        co_return;
    if (!done) {
        LoadingOverlay::showError(QStringLiteral("拒绝出错"));
        co_return;
    }
    submit->end();
    startDetached(self->m_model->refresh(Reload::pull, self->m_companyId));
    // Said once the panel has closed, over what stays.
    RightWindow::closeWith(self, QVariant());
    LoadingOverlay::showSuccess(QStringLiteral("已拒绝"));
}

#include "moc_apply_manager_page.cpp"
