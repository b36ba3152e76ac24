#include "ui/pages/case/mediate/mediate_update_page.h"

#include "ui/dialog/date_picker_dialog.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/mediate/installment_method_dialog.h"
#include "ui/pages/case/view_model/mediate_status_update_model.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/input_lock.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/text_cell.h"
#include "util/date_util.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QCoro/QCoroTimer>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace mediate_update {

const QString kYmd = QStringLiteral("yyyy-MM-dd");

QWidget *dialogHost(QWidget *context)
{
    QWidget *host = Navigator::of(context);
    return host ? host : (context ? context->window() : nullptr);
}

QWidget *viewsIn(const QList<QWidget *> &views)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *view : views)
        column->addWidget(view);
    return box;
}

// A full-width card with 20 of margin at the left, top and right.
RoundedCard *resultCard(QVBoxLayout *column, const QColor &colour)
{
    auto *card = new RoundedCard;
    getCardBoxDecoration(colour).applyTo(card);
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(20, 20, 20, 0);
    margins->addWidget(card);
    column->addWidget(holder);
    return card;
}

} // namespace mediate_update

MediateUpdateWidget::MediateUpdateWidget(MediateStatusUpdateModel *model, OnComplete onComplete, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_onComplete(std::move(onComplete))
    , m_upload(new FileBulkUploadWidgetController(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 12, 0, 0);
    row->setSpacing(0);
    auto *choices = new QVBoxLayout;
    choices->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        const MediateStatus status = i == 0 ? MediateStatus::mediated : MediateStatus::noResult;
        QAbstractButton *item = buildSelectStatusItem(
            getMediateStatusOperateDescription(status), [this, i] { chooseStatus(i); }, i == m_statusIndex);
        choices->addWidget(item);
        m_statusItems.append(item);
    }
    choices->addStretch(1);
    row->addLayout(choices);
    auto *panel = new RoundedCard;
    panel->setCornerRadii(0, 5, 5, 5);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(Qt::white));
    m_fieldColumn = new QVBoxLayout(content);
    m_fieldColumn->setContentsMargins(20, 0, 20, 12);
    m_fieldColumn->addStretch(1);
    scroll->setWidget(content);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(scroll);
    row->addWidget(panel, 1);
    column->addLayout(row, 1);
    column->addWidget(new AppBottomButtons(
        QStringLiteral("取消"), QStringLiteral("提交"), [this] { RightWindow::back(this); },
        [this] { startDetached(submit()); }));
    buildUpdateItems();
}

void MediateUpdateWidget::chooseStatus(int index)
{
    restoreInitialState();
    m_statusIndex = index;
    for (qsizetype i = 0; i < m_statusItems.size(); ++i) {
        // The choices are redrawn as the shared status item shows them.
        QAbstractButton *old = m_statusItems.at(i);
        const MediateStatus status = i == 0 ? MediateStatus::mediated : MediateStatus::noResult;
        const int choice = int(i);
        QAbstractButton *item = buildSelectStatusItem(
            getMediateStatusOperateDescription(status), [this, choice] { chooseStatus(choice); }, i == index);
        delete old->parentWidget()->layout()->replaceWidget(old, item); // its layout item is ours to free
        old->hide();
        old->deleteLater();
        m_statusItems[i] = item;
    }
    buildUpdateItems();
}

void MediateUpdateWidget::restoreInitialState()
{
    m_resultMap.reset();
    m_repaymentInfo = RepaymentInfo();
    m_upload->clear();
}

void MediateUpdateWidget::buildUpdateItems()
{
    if (m_fields) {
        m_fields->hide();
        m_fields->deleteLater();
    }
    m_mediateDate = m_amount = m_method = m_repaymentDate = nullptr;
    QList<QWidget *> views;
    auto add = [&views](const FormFieldItem &item) {
        views.append(item.views);
        return item.field;
    };
    FormFieldOptions date;
    date.hint = QStringLiteral("请选择调解时间");
    date.showCalendar = true;
    date.onTap = [this] { startDetached(pickMediateDate()); };
    m_mediateDate = add(buildVerticalTitleTextFieldItem(QStringLiteral("调解时间"), date));
    QString uploadTitle;
    if (m_statusIndex == 0) {
        FormFieldOptions amount;
        amount.inputType = InputType::decimal;
        m_amount = add(buildVerticalTitleTextFieldItem(QStringLiteral("还款金额"), amount));
        FormFieldOptions method;
        method.onTap = [this] { startDetached(pickMethod()); };
        m_method = add(buildVerticalTitleTextFieldItem(QStringLiteral("还款方式"), method));
        FormFieldOptions repayment;
        repayment.hint = QStringLiteral("请选择还款时间");
        repayment.showCalendar = true;
        repayment.onTap = [this] { startDetached(pickRepaymentDate()); };
        m_repaymentDate = add(buildVerticalTitleTextFieldItem(QStringLiteral("还款时间"), repayment));
        uploadTitle = QStringLiteral("附件上传（履行还款协议）");
    } else {
        m_amount = add(buildVerticalTitleTextFieldItem(QStringLiteral("调解结果")));
        uploadTitle = QStringLiteral("附件上传");
    }
    views.append(buildFileUpdateItem(uploadTitle, m_upload));
    m_fields = mediate_update::viewsIn(views);
    m_fieldColumn->insertWidget(0, m_fields);
}

void MediateUpdateWidget::setMediateDate(const QDate &date)
{
    if (m_mediateDate)
        m_mediateDate->setText(date.toString(mediate_update::kYmd));
}

void MediateUpdateWidget::setInstalments(int count)
{
    if (!m_method)
        return;
    m_method->setText(count == 1 ? QStringLiteral("一次性还款/1期")
                                 : QStringLiteral("分期还款/") + QString::number(count) + QStringLiteral("期"));
    m_repaymentInfo.repaymentMode = count != 1;
    m_repaymentInfo.instalmentCount = count;
}

void MediateUpdateWidget::setRepaymentDate(const QDate &date)
{
    if (!m_repaymentDate)
        return;
    const QString text = date.toString(mediate_update::kYmd);
    m_repaymentDate->setText(text);
    m_repaymentInfo.agreedRepaymentDate = text;
    m_repaymentInfo.instalmentDate = date.day();
}

QCoro::Task<void> MediateUpdateWidget::pickMediateDate()
{
    QPointer<MediateUpdateWidget> self(this);
    DatePickerOptions options;
    options.lessThanCurrentTime = true;
    // The calendar opens on the day chosen before, else today.
    options.selected = QDate::fromString(m_mediateDate->text(), mediate_update::kYmd);
    const std::optional<QDateTime> picked = co_await showCupertinoDatePicker(mediate_update::dialogHost(this), options);
    if (self && picked)
        self->setMediateDate(picked->date());
}

QCoro::Task<void> MediateUpdateWidget::pickMethod()
{
    QPointer<MediateUpdateWidget> self(this);
    const std::optional<int> count = co_await showInstallmentMethodPicker(this);
    if (self && count)
        self->setInstalments(*count);
}

QCoro::Task<void> MediateUpdateWidget::pickRepaymentDate()
{
    QPointer<MediateUpdateWidget> self(this);
    DatePickerOptions options;
    options.selected = QDate::fromString(m_repaymentDate->text(), mediate_update::kYmd);
    const std::optional<QDateTime> picked = co_await showCupertinoDatePicker(mediate_update::dialogHost(this), options);
    if (self && picked)
        self->setRepaymentDate(picked->date());
}

std::optional<QList<CaseAnnex>> MediateUpdateWidget::annexes(
    CaseAnnexType type, CaseAnnexSubtype subtype, const QString &missing, const QString &running)
{
    QList<CaseAnnex> list;
    for (const FileUploadInfo &file : m_upload->uploadInfoList())
        list.append(CaseAnnex::fromFile(file, type, subtype));
    if (list.isEmpty()) {
        LoadingOverlay::showInfo(missing);
        return std::nullopt;
    }
    // A file still uploading, or failed, would be left out without a word.
    if (!m_upload->isUploadComplete()) {
        LoadingOverlay::showInfo(running);
        return std::nullopt;
    }
    return list;
}

std::optional<QCoro::Task<bool>> MediateUpdateWidget::onSubmit()
{
    auto refuse = [](const QString &text) {
        LoadingOverlay::showInfo(text);
        return std::optional<QCoro::Task<bool>>();
    };
    if (!m_model)
        return std::nullopt;
    if (m_mediateDate->text().isEmpty())
        return refuse(QStringLiteral("请选择调解时间"));
    MediateUpdateResult result;
    if (m_statusIndex == 0) {
        if (m_amount->text().isEmpty())
            return refuse(QStringLiteral("请输入还款金额"));
        m_repaymentInfo.agreedRepaymentAmount = JsonNumber { m_amount->text().toDouble() };
        if (m_method->text().isEmpty())
            return refuse(QStringLiteral("请输入还款方式"));
        if (m_repaymentDate->text().isEmpty())
            return refuse(QStringLiteral("请选择还款时间"));
        const auto files = annexes(CaseAnnexType::mediated, CaseAnnexSubtype::mediated,
            QStringLiteral("请上传履行还款协议"), QStringLiteral("正在上传履行还款协议，请稍后再试。"));
        if (!files)
            return std::nullopt;
        result.nextStatus = MediateStatus::mediated;
        result.entries = { { QStringLiteral("调解时间"), m_mediateDate->text(), std::nullopt },
            { QStringLiteral("还款金额"), m_amount->text(), std::nullopt },
            { QStringLiteral("还款方式"), m_method->text(), std::nullopt },
            { QStringLiteral("还款时间"), m_repaymentDate->text(), std::nullopt },
            { QStringLiteral("附件上传（履行还款协议）"), QString(), *files } };
        m_resultMap = result;
        return m_model->mediateSuccess(*files, m_mediateDate->text(), m_repaymentInfo);
    }
    if (m_amount->text().isEmpty())
        return refuse(QStringLiteral("请输入调解结果"));
    const auto files = annexes(CaseAnnexType::mediationFailed, CaseAnnexSubtype::mediationFailed,
        QStringLiteral("请上传附件"), QStringLiteral("正在上传附件，请稍后再试。"));
    if (!files)
        return std::nullopt;
    result.nextStatus = MediateStatus::noResult;
    result.entries = { { QStringLiteral("调解时间"), m_mediateDate->text(), std::nullopt },
        { QStringLiteral("调解结果"), m_amount->text(), std::nullopt },
        { QStringLiteral("附件上传"), QString(), *files } };
    m_resultMap = result;
    return m_model->mediateNoResult(*files, m_mediateDate->text(), m_amount->text());
}

QCoro::Task<void> MediateUpdateWidget::submit()
{
    if (m_submitting)
        co_return;
    m_submitting = true;
    QPointer<MediateUpdateWidget> self(this);
    // The status menu, the fields and the tiles keep what is being sent.
    const InputLock lock(this);
    LoadingOverlay::show();
    // The second and the submission run together; the overlay stays up for both.
    QCoro::Task<void> second = QCoro::sleepFor(std::chrono::seconds(1));
    std::optional<QCoro::Task<bool>> sending = onSubmit();
    bool done = false;
    try {
        co_await std::move(second);
        if (sending)
            done = co_await std::move(*sending);
    } catch (...) {
        done = false;
    }
    LoadingOverlay::dismiss();
    if (!self)
        co_return;
    self->m_submitting = false;
    if (done && self->m_resultMap && self->m_onComplete)
        self->m_onComplete(*self->m_resultMap);
}

MediateUpdateCompleteWidget::MediateUpdateCompleteWidget(
    MediateStatus currentStatus, const MediateUpdateResult &resultMap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MediateUpdateCompleteWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    if (resultMap.entries.isEmpty()) {
        column->addStretch(1);
        return;
    }
    RoundedCard *done = mediate_update::resultCard(column, AppStyle::primary);
    auto *doneRow = new QHBoxLayout(done);
    doneRow->setContentsMargins(12, 10, 12, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("更新成功，等待审核"));
    title->setObjectName(QStringLiteral("completeTitle"));
    title->setStyleSheet(AppStyle::textStyle(Qt::white, 15));
    texts->addWidget(title);
    texts->addSpacing(10);
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    auto *from = new QLabel(QStringLiteral("状态：") + getMediateStatusDescription(currentStatus));
    from->setObjectName(QStringLiteral("completeFrom"));
    from->setStyleSheet(AppStyle::textStyle(Qt::white, 12));
    statusRow->addWidget(from);
    auto *arrow = new QLabel;
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/thin_arrow.svg"), QSize(20, 10), QColor(Qt::white), 2));
    arrow->setFixedSize(20, 10);
    arrow->setScaledContents(true);
    statusRow->addWidget(arrow);
    auto *to = new QLabel(getMediateStatusDescription(resultMap.nextStatus));
    to->setObjectName(QStringLiteral("completeTo"));
    to->setStyleSheet(AppStyle::textStyle(Qt::white, 12));
    statusRow->addWidget(to);
    statusRow->addStretch(1);
    texts->addLayout(statusRow);
    auto *time = new QLabel(QStringLiteral("时间：") + QDate::currentDate().toString(mediate_update::kYmd));
    time->setStyleSheet(AppStyle::textStyle(Qt::white, 12));
    texts->addWidget(time);
    doneRow->addLayout(texts, 1);
    auto *ok = new QLabel;
    ok->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_submit_ok.svg"), QSize(24, 24), std::nullopt, 2));
    ok->setFixedSize(24, 24);
    ok->setScaledContents(true);
    doneRow->addWidget(ok, 0, Qt::AlignVCenter);

    RoundedCard *sent = mediate_update::resultCard(column, Qt::white);
    auto *rows = new QVBoxLayout(sent);
    rows->setContentsMargins(12, 10, 12, 10);
    rows->setSpacing(0);
    addSubmittedEntries(rows, resultMap.entries);
    column->addStretch(1);
}

MediateUpdatePage::MediateUpdatePage(const QString &mediateId, QWidget *parent)
    : QWidget(parent)
    , m_model(new MediateStatusUpdateModel(mediateId, this))
{
    setObjectName(QStringLiteral("MediateUpdatePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    connect(m_model, &BaseModel::changed, this, &MediateUpdatePage::showState);
}

bool MediateUpdatePage::hasUnsentInput() const
{
    return m_form && holdsTypedText(m_form);
}

void MediateUpdatePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    showState();
    startDetached(m_model->initData());
}

void MediateUpdatePage::showState()
{
    // The form is built once and kept: it holds what the user typed.
    if (m_form && !m_model->isBusy() && !m_model->isError())
        return;
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    QWidget *body = nullptr;
    if (m_model->isBusy()) {
        body = new ViewStateBusyWidget;
    } else if (m_model->isError()) {
        QPointer<MediateStatusUpdateModel> model(m_model);
        body = new ViewStateErrorWidget(m_model, [model] {
            if (model)
                startDetached(model->initData());
        });
    } else if (m_model->mediateInfoDetail()) {
        body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(buildCaseInfoWidget());
        QPointer<MediateUpdatePage> self(this);
        m_form = new MediateUpdateWidget(m_model, [self](const MediateUpdateResult &result) {
            if (!self)
                return;
            self->m_result = result;
            self->m_form->hide();
            self->m_form->deleteLater();
            self->m_body->layout()->addWidget(
                new MediateUpdateCompleteWidget(self->m_model->mediateInfoDetail()->mediateStage, result));
        });
        column->addWidget(m_form, 1);
    }
    m_body = body;
    if (body)
        m_column->addWidget(body, 1);
}

QWidget *MediateUpdatePage::buildCaseInfoWidget()
{
    const MediateInfoDetail &detail = *m_model->mediateInfoDetail();
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(14, 12, 14, 0);
    auto *card = new RoundedCard;
    getCardBoxDecoration().applyTo(card);
    margins->addWidget(card);
    // Two columns: the panel is about two 240 wide tiles across.
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    const QList<QPair<QString, QString>> cells {
        { QStringLiteral("案件编号："), StringUtils::getOverflow(detail.caseNo) },
        { QStringLiteral("债权人："), detail.creditorName.value_or(QString()) },
        { QStringLiteral("债务人："), detail.debtorName.value_or(QString()) },
        { QStringLiteral("起诉金额："), StringUtils::plainNumber(detail.sueAmount) + QStringLiteral("元") },
    };
    for (qsizetype i = 0; i < cells.size(); ++i) {
        TextCell::Options options;
        options.content = cells.at(i).second;
        options.minHeight = 40;
        grid->addWidget(new TextCell(cells.at(i).first, options), int(i / 2), int(i % 2));
    }
    return holder;
}

QCoro::Task<std::optional<bool>> showMediateUpdateDialog(QWidget *context, QString mediateId)
{
    auto *page = new MediateUpdatePage(mediateId);
    const QVariant answer = co_await DialogHelper::showRightWindow(
        page, mediate_update::dialogHost(context), QStringLiteral("调解状态更新"), 2.2);
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}
