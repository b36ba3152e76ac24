/*
 * Lists the pending applicants of one organisation and sends each answer to the model. Data runs
 * in a circle: refresh() and handleApply() go to ApplyListModel, its changed signal runs
 * showRows(), and that fits the ApplyRow widgets to the list by position. A row's buttons lead
 * back to accept() or showRefuseReasonDialog(), which reload the list once the answer has gone
 * through. Both are coroutines: PendingSubmit keeps a submission from starting when it cannot
 * begin, and LivePage tells after a wait whether the page still exists. Accepting leaves the panel
 * open, while a completed refusal closes it.
 */
#include "ui/pages/addressList/review/apply_manager_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/text_input_dialog.h"
#include "ui/pages/addressList/view_model/apply_list_model.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/image_helper.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/pull_down_frame.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rows_in_place.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace {

const QColor kRefuseOrange = QColor::fromRgba(0xFFFA8C16);

// Both answers share this outlined look, the one colour serving text and border. With the padding
// set to none, the whole 55 by 25 box is left for the label.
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

// One applicant's row: the picture, name over mobile, "拒绝" and "同意". A
// row shows the applicant at its place in the list and takes the next one
// when the list changes.
class ApplyRow final : public ListRow
{
public:
    // answer(accept) answers the applicant on show.
    ApplyRow(const std::function<void(bool)> &answer, QWidget *parent)
        : ListRow(parent)
    {
        setObjectName(QStringLiteral("applyRow"));
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        m_line = new QHBoxLayout(this);
        m_line->setContentsMargins(15, 10, 15, 10);
        m_line->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        m_name = new QLabel(this);
        AppStyle::setTextLook(m_name, Qt::black, 14);
        m_mobile = new QLabel(this);
        AppStyle::setTextLook(m_mobile, AppStyle::secondaryText, 12);
        texts->addWidget(m_name);
        texts->addWidget(m_mobile);
        m_line->addLayout(texts, 1);
        // Each button's closure takes its own copy of answer, so the function passed to the
        // constructor need not outlive the call.
        m_refuse = applyButton(
            kRefuseOrange, [answer] { answer(false); }, QStringLiteral("拒绝"), this);
        m_accept = applyButton(
            AppStyle::primary, [answer] { answer(true); }, QStringLiteral("同意"), this);
        m_line->addWidget(m_refuse);
        // This comes on top of the layout's own spacing of 10, so the two buttons stand 14 apart.
        m_line->addSpacing(4);
        m_line->addWidget(m_accept);
    }

    QList<QAbstractButton *> buttons() const { return { m_refuse, m_accept }; }

    // Called again whenever the row takes another applicant. The picture is rebuilt only when its
    // source differs, so a list change that leaves the applicant in place keeps the widget. The
    // test for a null m_picture matters on the first call: an applicant without a picture equals
    // the initial empty m_headImg and would otherwise get no widget at all.
    void showApplicant(const EmpApplyItem &item)
    {
        if (!m_picture || item.headImg != m_headImg) {
            delete m_picture;
            m_headImg = item.headImg;
            m_picture = ImageHelper::buildImage(item.headImg, 36, 36, 0, this);
            // The texts and buttons are already in the line, so the picture has to be inserted at
            // 0 to stand at the left.
            m_line->insertWidget(0, m_picture);
        }
        m_name->setText(item.employeeName.value_or(QString()));
        m_mobile->setText(item.mobile.value_or(QString()));
        // Each row has the same two buttons: a reader tells them apart by whom they answer.
        for (MyButton *button : { m_refuse, m_accept })
            button->setAccessibleName(button->text() + u' ' + m_name->text());
    }

private:
    QHBoxLayout *m_line;
    QWidget *m_picture = nullptr;
    // The source m_picture was built from, compared in showApplicant().
    std::optional<QString> m_headImg;
    QLabel *m_name;
    QLabel *m_mobile;
    MyButton *m_refuse;
    MyButton *m_accept;
};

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
    auto *holder = new QVBoxLayout(content);
    holder->setContentsMargins(0, 0, 0, 0);
    // Must come before showRows() below, which puts its rows into the m_rowsLayout and
    // m_rowsContent made here.
    m_view = buildList();
    holder->addWidget(m_view);
    LivePage<ApplyManagerPage> self(this);
    ViewStateOptions states;
    states.retry = [self] {
        if (self)
            startDetached(self->pullDownRefresh());
    };
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无新成员申请加入机构")); };
    states.hasContent = [self] { return self && !self->m_model->list().isEmpty(); };
    m_state = new ViewStateView(m_model, content, std::move(states));
    m_host->addWidget(m_state);
    connect(m_model, &BaseModel::changed, this, &ApplyManagerPage::showRows);
    showRows();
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
    // Set before the request starts, so hiding and showing the page again does not load a second
    // time.
    m_ready = true;
    // Not a first load: the empty view shows until the answer comes.
    startDetached(m_model->refresh(Reload::pull, m_companyId));
}

QCoro::Task<void> ApplyManagerPage::pullDownRefresh()
{
    static_cast<void>(co_await m_model->refresh(Reload::pull, m_companyId));
}

void ApplyManagerPage::showRows()
{
    // While the model is busy or in error the rows are fitted to an empty list, which leaves none
    // whose buttons could be pressed.
    const bool shown = !m_model->isBusy() && !m_model->isError();
    const QList<EmpApplyItem> none;
    const QList<EmpApplyItem> &list = shown ? m_model->list() : none;
    // The rows change in place: one taken off the list gives its place to the
    // next, and rows come and go at the end.
    LivePage<ApplyManagerPage> self(this);
    // Each item pairs the request's id with the text naming the row. Trimming drops the joining
    // space when a part is missing: no name and mobile "123" gives "123", not " 123".
    QList<RowItem> items;
    for (const EmpApplyItem &item : list)
        items.append({ item.id.value_or(QString()),
            (item.employeeName.value_or(QString()) + u' ' + item.mobile.value_or(QString())).trimmed() });
    keepRowsInPlace(
        m_rowWidgets, items,
        [&](qsizetype at) {
            // The closure keeps the position, not the applicant, because the row is reused for
            // whoever stands there next. If the request at 1 of three is taken off, row 1 shows
            // the former third applicant, and a press looks up that same one. The bounds check
            // covers a list that has become shorter since the row was made.
            auto *row = new ApplyRow(
                [self, at](bool accept) {
                    if (!self || at >= self->m_model->list().size())
                        return;
                    // A copy, since the list may be replaced while the answer is under way.
                    const EmpApplyItem item = self->m_model->list().at(at);
                    startDetached(accept ? self->accept(item) : self->showRefuseReasonDialog(item));
                },
                m_rowsContent);
            // The layout ends with a stretch, so inserting at the row's index keeps it last: with
            // two rows it is item 2, and a row inserted at 2 moves it to 3.
            m_rowsLayout->insertWidget(int(at), row);
            // Made after what follows the list: its stops go where it stands.
            KeyboardFocus::placeStopsWhereTheyStand(row);
            return row;
        },
        [&list](ListRow *row, qsizetype at) { static_cast<ApplyRow *>(row)->showApplicant(list.at(at)); });
}

QWidget *ApplyManagerPage::resultView() const
{
    // The content is just a holder around the list, so the pull-down frame inside it is returned
    // in its place; in other states it is the view that the state shows.
    return m_state->currentWidget() == m_state->content() ? m_view : m_state->currentWidget();
}

QWidget *ApplyManagerPage::buildList()
{
    QScrollArea *area = whiteListArea(QStringLiteral("applyList"));
    m_rowsContent = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rowsContent);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(1);
    // Takes up the height left over, so a short list stays at the top.
    m_rowsLayout->addStretch(1);
    area->setWidget(m_rowsContent);
    area->setAccessibleName(QStringLiteral("新的成员"));
    auto *frame = new PullDownFrame(area);
    frame->setObjectName(QStringLiteral("applyPull"));
    frame->listView()->setOnRefresh(RefreshListView::whileAlive(this, [this] { return pullDownRefresh(); }));
    return frame;
}

// Goes row by row, "拒绝" before "同意" within a row. The cast to ApplyRow holds because showRows()
// makes no other kind of row.
QList<QAbstractButton *> ApplyManagerPage::buttons(const QString &text) const
{
    QList<QAbstractButton *> found;
    for (ListRow *row : m_rowWidgets) {
        for (QAbstractButton *button : static_cast<ApplyRow *>(row)->buttons()) {
            if (button->text() == text || button->objectName() == text)
                found.append(button);
        }
    }
    return found;
}

QCoro::Task<void> ApplyManagerPage::accept(EmpApplyItem item)
{
    // No submission means nothing is sent, so a press that cannot begin one ends here.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<ApplyManagerPage> self(this);
    const bool done = co_await m_model->handleApply(item.id, true, QString());
    // A failure's message stays its time instead of closing with the spinner.
    submit->end();
    if (!self || !done)
        co_return;
    // Told before the reload starts, so a listener need not wait for the new list.
    Q_EMIT self->answered();
    startDetached(self->m_model->refresh(Reload::pull, self->m_companyId));
    LoadingOverlay::showSuccess(QStringLiteral("通过审核"));
}

// The submission begins after the reason is given, so no spinner runs while the user types. For
// that reason the pending state is looked at twice: here, to keep the dialog from opening over a
// running submission, and again by begin(), as one may have started while the dialog was open.
QCoro::Task<void> ApplyManagerPage::showRefuseReasonDialog(EmpApplyItem item)
{
    if (PendingSubmit::isPending(this))
        co_return;
    LivePage<ApplyManagerPage> self(this);
    const std::optional<QString> reason
        = co_await showTextInputDialog(this, QStringLiteral("请填写拒绝理由"), QStringLiteral("拒绝理由"));
    // A dialog closed without an answer leaves the request untouched. The test is for a reason
    // being present, not for its text.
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
    // The opener names the count it shows anew before the keys go back to it.
    Q_EMIT self->answered();
    // A slot connected to answered() may have destroyed the page, so it is checked again before
    // its model is used.
    if (!self)
        co_return;
    startDetached(self->m_model->refresh(Reload::pull, self->m_companyId));
    // Said once the panel has closed, over what stays.
    RightWindow::closeWith(self, QVariant());
    LoadingOverlay::showSuccess(QStringLiteral("已拒绝"));
}

#include "moc_apply_manager_page.cpp"
