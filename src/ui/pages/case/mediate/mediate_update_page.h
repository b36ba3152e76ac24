#pragma once

#include "model/entity/case_annex.h"
#include "model/entity/mediate_status.h"
#include "model/entity/repayment_info.h"
#include "ui/pages/case/common/case_status_update_shell.h"
#include "ui/pages/case/view_model/mediate_status_update_model.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/right_window.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppBottomButtons;
class FileBulkUploadWidgetController;
class MediateStatusUpdateModel;
class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

// What a passed submission sent: the reported result, then one entry per
// form field in order, keyed by its title (the upload block by its files).
struct MediateUpdateResult
{
    using Entry = SubmittedEntry;
    MediateStatus nextStatus = MediateStatus::mediated;
    QList<Entry> entries;
};

// The form of the mediation result: 达成调解 or 调解未果 on the left, the
// chosen result's fields on the right, "取消" and "提交" below.
class MediateUpdateWidget final : public QWidget
{
    Q_OBJECT
public:
    using OnComplete = std::function<void(const MediateUpdateResult &)>;

    MediateUpdateWidget(MediateStatusUpdateModel *model, OnComplete onComplete, QWidget *parent = nullptr);

    int statusIndex() const { return m_statusIndex; }
    // Restores the empty form, then shows the result (also the chosen one).
    void chooseStatus(int index);
    // Checks, sends, and keeps the spinner or the check's message up at least a second.
    [[nodiscard]] QCoro::Task<void> submit();

    QList<QAbstractButton *> statusItems() const { return m_statusItems; }
    QLineEdit *mediateDateField() const { return m_mediateDate; }
    QLineEdit *amountField() const { return m_amount; }
    QLineEdit *methodField() const { return m_method; }
    QLineEdit *repaymentDateField() const { return m_repaymentDate; }
    FileBulkUploadWidgetController *uploadController() const { return m_upload; }
    const RepaymentInfo &repaymentInfo() const { return m_repaymentInfo; }
    // Sets 还款方式 as the instalment picker does.
    void setInstalments(int count);
    // Sets 还款时间 (and the agreement's date and day).
    void setRepaymentDate(const QDate &date);
    void setMediateDate(const QDate &date);

private:
    void buildUpdateItems();
    void restoreInitialState();
    // The checks of the result shown; none after a failed check (its message is up).
    std::optional<QCoro::Task<bool>> onSubmit();
    std::optional<QList<CaseAnnex>> annexes(
        CaseAnnexType type, CaseAnnexSubtype subtype, const QString &missing, const QString &running);
    [[nodiscard]] QCoro::Task<void> pickMediateDate();
    [[nodiscard]] QCoro::Task<void> pickMethod();
    [[nodiscard]] QCoro::Task<void> pickRepaymentDate();

    QPointer<MediateStatusUpdateModel> m_model;
    OnComplete m_onComplete;
    int m_statusIndex = 0;
    std::optional<MediateUpdateResult> m_resultMap;
    RepaymentInfo m_repaymentInfo;
    QList<QAbstractButton *> m_statusItems;
    QVBoxLayout *m_fieldColumn;
    QWidget *m_fields = nullptr;
    AppBottomButtons *m_bottomBar = nullptr;
    QLineEdit *m_mediateDate = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_method = nullptr;
    QLineEdit *m_repaymentDate = nullptr;
    FileBulkUploadWidgetController *m_upload;
};

// The card shown after a submission: "更新成功，等待审核", the status change
// and today's date, then what was sent.
class MediateUpdateCompleteWidget final : public QWidget
{
    Q_OBJECT
public:
    MediateUpdateCompleteWidget(
        MediateStatus currentStatus, const MediateUpdateResult &resultMap, QWidget *parent = nullptr);
};

// "调解状态更新": the case card over the form, then the completion card.
class MediateUpdatePage final : public CaseStatusUpdatePageOf<MediateStatusUpdateModel>
{
    Q_OBJECT
public:
    explicit MediateUpdatePage(const QString &mediateId, QWidget *parent = nullptr);

    MediateUpdateWidget *form() const { return qobject_cast<MediateUpdateWidget *>(formWidget()); }
    bool isComplete() const { return m_result.has_value(); }

private:
    QWidget *buildCaseInfoWidget() override;
    QWidget *buildForm() override;

    std::optional<MediateUpdateResult> m_result;
};

// Opens the page in the panel "调解状态更新" (width factor 2.2); resolves to none.
[[nodiscard]] QCoro::Task<std::optional<bool>> showMediateUpdateDialog(QWidget *context, QString mediateId);
