#pragma once

#include "model/entity/case_info_detail.h"
#include "ui/util/replaceable_delay.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppBottomButton;
class LitigationInfoModel;
class QAbstractButton;
class QVBoxLayout;

// "litigationCaseDetail" / "litigationCaseDetailReadOnly": one litigation
// case with a left menu ("子案件列表" only for a case with sub-cases,
// "案件概述", "详细信息", "组卷列表", "状态跟踪") and the chosen entry beside
// it. Editable, it offers one bottom action: start enforcement, or the
// status update, whose panel reloads the case silently when it closes. A
// repaid case that still has to be closed is pointed out once per opening.
// A silent reload (or the materials coming in) updates the page in place:
// the chosen entry, open timeline entries and scroll positions stay.
class LitigationCaseInfoRootPage final : public QWidget
{
    Q_OBJECT
public:
    enum MenuEntry { childList = 0, overview, detail, material, process };
    static constexpr int kMenuWidth = 208;
    static constexpr int kClosedPromptDelayMs = 500;

    LitigationCaseInfoRootPage(QString caseId, bool editable, QWidget *parent = nullptr);
    ~LitigationCaseInfoRootPage() override;

    // Tests step the closed prompt's delay by hand.
    using DelayStarter = ReplaceableDelay::Starter;
    static void setDelayStarter(DelayStarter starter);

    // The status update is blocked at these stages (closed or ending ones).
    static bool isFinalStage(LitigationStatus stage);

    LitigationInfoModel *model() const { return m_model; }
    const QString &caseId() const { return m_caseId; }
    bool isEditable() const { return m_editable; }
    // Unset until the loaded case is first drawn.
    std::optional<int> menuIndex() const { return m_menuIndex; }
    void selectEntry(int index);
    QList<QAbstractButton *> menuButtons() const { return m_menuButtons; }
    // The shown entry's content, or null.
    QWidget *content() const { return m_content; }
    // The bottom action, or null (read-only, complete, loading or failed).
    AppBottomButton *bottomButton() const;

    // "更新案件状态": the update panel, then a silent reload under the spinner.
    [[nodiscard]] QCoro::Task<void> updateStatus();
    // After "启动执行" is confirmed: the start, "启动成功" and a silent reload.
    [[nodiscard]] QCoro::Task<void> startExecution();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Busy, error or the case, as the model stands.
    void showState();
    void setBody(QWidget *body);
    QWidget *build();
    void updateInPlace();
    QWidget *buildMenu(const CaseInfoDetail &info);
    QWidget *buildContent(int index);
    // One builder per menu entry.
    QWidget *buildChildListEntry();
    QWidget *buildOverviewEntry();
    QWidget *buildDetailEntry();
    QWidget *buildMaterialEntry();
    QWidget *buildProcessEntry();
    QWidget *buildBottom(const CaseInfoDetail &info);
    void confirmStartExecution();
    void scheduleClosedPrompt(const CaseInfoDetail &info);

    QString m_caseId;
    bool m_editable;
    LitigationInfoModel *m_model;
    bool m_started = false;
    QVBoxLayout *m_bodyHolder;
    QPointer<QWidget> m_body;
    bool m_caseShown = false; // m_body is the case (menu, content, bottom)
    QPointer<QWidget> m_menu;
    QPointer<QVBoxLayout> m_bottomHolder;
    std::optional<int> m_menuIndex;
    bool m_closedPromptScheduled = false;
    QList<QAbstractButton *> m_menuButtons;
    QPointer<QVBoxLayout> m_contentLayout;
    QPointer<QWidget> m_content;
    QPointer<AppBottomButton> m_bottomButton;
};
