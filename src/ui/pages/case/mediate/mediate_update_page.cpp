/*
 * Takes the report on a mediation's outcome in a side panel and then builds a summary of what was
 * sent. The form's state is spread over its fields, m_repaymentInfo and the upload controller;
 * choosing an outcome empties all of them and builds new fields. On submit, onSubmit() checks the
 * form, keeps the summary data in m_resultMap and returns the request. Only when that is reported
 * as done does submit() pass the result to the page, which creates the summary. The outcome index,
 * 0 for an agreement and 1 for no result, decides the fields, the checks and the request.
 */
#include "ui/pages/case/mediate/mediate_update_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/date_picker_dialog.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/mediate/installment_method_dialog.h"
#include "ui/pages/case/view_model/mediate_status_update_model.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"
#include "util/date_util.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mediate_update {

// Used both to fill the date fields and to read them back for the pickers; with two different
// formats a chosen day would not be found again.
const QString kYmd = QStringLiteral("yyyy-MM-dd");

// One box around all the fields lets buildUpdateItems() hide and delete the whole set at once.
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

} // namespace mediate_update

MediateUpdateWidget::MediateUpdateWidget(MediateStatusUpdateModel *model, OnComplete onComplete, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_onComplete(std::move(onComplete))
    , m_upload(new FileBulkUploadWidgetController(this))
{
    const CaseReportFrame frame = buildCaseReportFrame(this, QMargins(0, 12, 0, 0));
    QVBoxLayout *column = frame.column;
    m_fieldColumn = frame.fieldColumn;
    for (int i = 0; i < 2; ++i) {
        // This order gives m_statusIndex its meaning: buildUpdateItems() and onSubmit() take 0 for
        // the agreement and treat the other as no result.
        const MediateStatus status = i == 0 ? MediateStatus::mediated : MediateStatus::noResult;
        QAbstractButton *item = buildSelectStatusItem(
            getMediateStatusOperateDescription(status), [this, i] { chooseStatus(i); }, i == m_statusIndex);
        frame.menuColumn->addWidget(item);
        m_statusItems.append(item);
    }
    frame.menuColumn->addStretch(1);
    m_bottomBar = new AppBottomButtons(
        QStringLiteral("取消"), QStringLiteral("提交"), [this] { RightWindow::back(this); },
        [this] { startDetached(submit()); });
    column->addWidget(m_bottomBar);
    // Enter in a field sends the report, as "提交" does.
    KeyboardFocus::submitOnEnter(this, m_bottomBar->rightButton());
    // Comes last, because it inserts into m_fieldColumn and orders the Tab stops against
    // m_bottomBar.
    buildUpdateItems();
}

void MediateUpdateWidget::chooseStatus(int index)
{
    // Runs before the new fields are built: the upload controller is shared by both outcomes, and
    // files picked for one must not be sent with the other. Choosing the current outcome again
    // empties the form as well.
    restoreInitialState();
    m_statusIndex = index;
    for (qsizetype i = 0; i < m_statusItems.size(); ++i)
        m_statusItems.at(i)->setChecked(i == index);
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
        // deleteLater() leaves the old box alive until the event loop runs, so it is hidden first;
        // otherwise old and new fields could show together.
        m_fields->hide();
        m_fields->deleteLater();
    }
    // These point into the old box. m_method and m_repaymentDate stay null for "no result", which
    // is why their setters test them.
    m_mediateDate = m_amount = m_method = m_repaymentDate = nullptr;
    QList<QWidget *> views;
    // Collects a field's views in display order and gives back the line edit for the member that
    // keeps it.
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
        // The same member serves both outcomes: a decimal amount for an agreement, free text on
        // the result here.
        m_amount = add(buildVerticalTitleTextFieldItem(QStringLiteral("调解结果")));
        uploadTitle = QStringLiteral("附件上传");
    }
    views.append(buildFileUpdateItem(uploadTitle, m_upload));
    m_fields = mediate_update::viewsIn(views);
    m_fieldColumn->insertWidget(0, m_fields);
    // Made after the buttons below them: the fields come first for Tab, as
    // they stand.
    KeyboardFocus::placeStopsBefore(m_fields, m_bottomBar);
}

void MediateUpdateWidget::setMediateDate(const QDate &date)
{
    if (m_mediateDate)
        m_mediateDate->setText(date.toString(mediate_update::kYmd));
}

// Writes the visible text and the data to send together. A count of 1 reads "一次性还款/1期" with
// repaymentMode false; 6 reads "分期还款/6期" with repaymentMode true.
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
    // The instalment day is the day of the month of the agreed date, so a date on the 15th gives
    // 15.
    m_repaymentInfo.instalmentDate = date.day();
}

QCoro::Task<void> MediateUpdateWidget::pickMediateDate()
{
    LivePage<MediateUpdateWidget> self(this);
    DatePickerOptions options;
    options.lessThanCurrentTime = true;
    // The calendar opens on the day chosen before, else today.
    options.selected = QDate::fromString(m_mediateDate->text(), mediate_update::kYmd);
    const std::optional<QDateTime> picked
        = co_await showCupertinoDatePicker(caseUpdateDialogHost(this), QStringLiteral("调解时间"), options);
    // A picker closed without a choice leaves the field as it was.
    if (self && picked)
        self->setMediateDate(picked->date());
}

QCoro::Task<void> MediateUpdateWidget::pickMethod()
{
    LivePage<MediateUpdateWidget> self(this);
    const std::optional<int> count = co_await showInstallmentMethodPicker(this, QStringLiteral("还款方式"));
    if (self && count)
        self->setInstalments(*count);
}

QCoro::Task<void> MediateUpdateWidget::pickRepaymentDate()
{
    LivePage<MediateUpdateWidget> self(this);
    DatePickerOptions options;
    options.selected = QDate::fromString(m_repaymentDate->text(), mediate_update::kYmd);
    const std::optional<QDateTime> picked
        = co_await showCupertinoDatePicker(caseUpdateDialogHost(this), QStringLiteral("还款时间"), options);
    // The setter looks at the current field, not one remembered from before the wait, and does
    // nothing if the form has none by then.
    if (self && picked)
        self->setRepaymentDate(picked->date());
}

// Gathers the uploaded files for either outcome, marked with the given types. The caller gets
// nullopt after the user has been told why, so it need only stop; a list that is returned is not
// empty.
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

// Gives back the request to send, or nullopt when there is none. The checks follow the fields from
// top to bottom and stop at the first gap, so the user sees one message at a time.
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
        // The amount has no setter that keeps m_repaymentInfo in step, so it is taken from its
        // field at each submit. Method and date were stored by setInstalments() and
        // setRepaymentDate().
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
        // The summary repeats the texts as they stood in the form. The attachment entry has an
        // empty text and carries the files instead.
        result.entries = { { QStringLiteral("调解时间"), m_mediateDate->text(), std::nullopt },
            { QStringLiteral("还款金额"), m_amount->text(), std::nullopt },
            { QStringLiteral("还款方式"), m_method->text(), std::nullopt },
            { QStringLiteral("还款时间"), m_repaymentDate->text(), std::nullopt },
            { QStringLiteral("附件上传（履行还款协议）"), QString(), *files } };
        // Kept before the outcome of the request is known. That does no harm after a failure:
        // submit() passes it on only for a finished report, and the next complete form replaces
        // it.
        m_resultMap = result;
        return m_model->mediateSuccess(*files, m_mediateDate->text(), m_repaymentInfo);
    }
    if (m_amount->text().isEmpty())
        return refuse(QStringLiteral("请输入调解结果"));
    const auto files = annexes(CaseAnnexType::mediationFailed, CaseAnnexSubtype::mediationFailed,
        QStringLiteral("请上传附件"), QStringLiteral("正在上传附件，请稍后再试。"));
    if (!files)
        return std::nullopt;
    // From here on as for an agreement, but with the result text in place of the repayment terms.
    result.nextStatus = MediateStatus::noResult;
    result.entries = { { QStringLiteral("调解时间"), m_mediateDate->text(), std::nullopt },
        { QStringLiteral("调解结果"), m_amount->text(), std::nullopt },
        { QStringLiteral("附件上传"), QString(), *files } };
    m_resultMap = result;
    return m_model->mediateNoResult(*files, m_mediateDate->text(), m_amount->text());
}

QCoro::Task<void> MediateUpdateWidget::submit()
{
    LivePage<MediateUpdateWidget> self(this);
    // The form may have been closed by the time this is called; then there is nothing to send.
    std::function<std::optional<QCoro::Task<bool>>()> send = [self] { return self ? self->onSubmit() : std::nullopt; };
    const bool done = co_await sendStatusReport(this, std::move(send));
    // The form is tested first, as it may have gone during the request. The callback stands last
    // because it may replace this form, so nothing of the widget is used after it.
    if (self && done && self->m_resultMap && self->m_onComplete)
        self->m_onComplete(*self->m_resultMap);
}

MediateUpdateCompleteWidget::MediateUpdateCompleteWidget(
    MediateStatus currentStatus, const MediateUpdateResult &resultMap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MediateUpdateCompleteWidget"));
    CaseCompletion completion;
    completion.from = getMediateStatusDescription(currentStatus);
    completion.to = getMediateStatusDescription(resultMap.nextStatus);
    completion.entries = resultMap.entries;
    // Both outcomes fill entries, so this is true only for a result made without a report.
    completion.nothingSent = resultMap.entries.isEmpty();
    buildCaseCompletion(this, completion);
}

MediateUpdatePage::MediateUpdatePage(const QString &mediateId, QWidget *parent)
    : CaseStatusUpdatePageOf(mediateId, parent)
{
    setObjectName(QStringLiteral("MediateUpdatePage"));
}

QWidget *MediateUpdatePage::buildForm()
{
    LivePage<MediateUpdatePage> self(this);
    return new MediateUpdateWidget(m_model, [self](const MediateUpdateResult &result) {
        if (!self)
            return;
        // The reference leads into the form's own m_resultMap. It is copied here and read by the
        // summary's constructor before complete() is entered, so the form may go after that.
        self->m_result = result;
        self->complete(new MediateUpdateCompleteWidget(self->m_model->mediateInfoDetail()->mediateStage, result));
    });
}

QWidget *MediateUpdatePage::buildCaseInfoWidget()
{
    // Needs the model to hold the case detail already, as the cells are filled from it at once.
    const MediateInfoDetail &detail = *m_model->mediateInfoDetail();
    QWidget *holder = nullptr;
    // Two columns: the panel is about two 240 wide tiles across.
    QGridLayout *grid = buildCaseInfoCard(&holder);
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
        // Fills row by row: the third cell, i = 2, lands in row 1, column 0.
        grid->addWidget(new TextCell(cells.at(i).first, options), int(i / 2), int(i % 2));
    }
    return holder;
}

// The id is taken by value because the coroutine outlasts the call, and context is used only
// before the wait. Closing the panel without an answer gives nullopt, which callers can tell from
// an explicit false.
QCoro::Task<std::optional<bool>> showMediateUpdateDialog(QWidget *context, QString mediateId)
{
    auto *page = new MediateUpdatePage(mediateId);
    const QVariant answer = co_await DialogHelper::showRightWindow(
        page, caseUpdateDialogHost(context), QStringLiteral("调解状态更新"), 2.2);
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}

#include "moc_mediate_update_page.cpp"
