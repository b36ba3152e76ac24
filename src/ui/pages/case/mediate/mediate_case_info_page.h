#pragma once

#include "model/entity/mediate_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class AppBottomButton;
class MediateInfoModel;
class MediateInfoProcessPage;
class QAbstractButton;
class QStackedWidget;
template<typename M> class ProviderWidget;

// "mediateCaseDetail": one mediation case in three panes chosen from a left
// menu ("案件概述", "详细信息", "状态跟踪") and one bottom action: start
// litigation or execution for a case that goes to court, else the status
// update, which reloads the page when its panel closes. A successful start
// closes the page with true half a second later.
class MediateCaseInfoPage final : public QWidget
{
    Q_OBJECT
public:
    explicit MediateCaseInfoPage(const MediateInfo &mediateInfo, QWidget *parent = nullptr);

    MediateInfoModel *model() const { return m_model; }
    int menuIndex() const { return m_menuIndex; }
    void selectPane(int index);
    QList<QAbstractButton *> menuButtons() const { return m_menuButtons; }
    // The bottom action, or null (still loading, failed, or a completed case).
    AppBottomButton *bottomButton() const;
    // The timeline pane, or null until it was first shown.
    MediateInfoProcessPage *processPage() const;
    // The pane at index, or null until it was first shown.
    QWidget *pane(int index) const;

    // The court start: one request however often asked; success shows
    // "<label>成功" and closes the page with true 500 ms later.
    [[nodiscard]] QCoro::Task<void> startProcess(QString label);
    // Opens the status update; its close reloads the page quietly.
    [[nodiscard]] QCoro::Task<void> updateStatus();

private:
    QWidget *build();
    // Shows the record read again in the body built for it; false for any
    // other body.
    bool showDetail(QWidget *body);
    QWidget *buildMenu();
    QWidget *buildSummary();
    void showPane(int index);
    QWidget *buildBottom();
    // The bottom action the record allows, hidden for a completed case.
    void showBottom();
    void closeWithResult(bool result);

    MediateInfo m_mediateInfo;
    MediateInfoModel *m_model;
    ProviderWidget<MediateInfoModel> *m_provider;
    int m_menuIndex = 0;
    bool m_started = false;
    QList<QAbstractButton *> m_menuButtons;
    QPointer<QWidget> m_body;
    QPointer<QStackedWidget> m_panes;
    QPointer<AppBottomButton> m_bottomButton;
    QPointer<MediateInfoProcessPage> m_processPage;
};
