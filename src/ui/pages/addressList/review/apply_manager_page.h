#pragma once

#include "model/entity/emp_apply_item.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class ApplyListModel;
class ListRow;
class QAbstractButton;
class QVBoxLayout;
class ViewStateView;

// The pending join requests of one organisation, each accepted ("同意") or
// refused with a reason ("拒绝"). Shown in a right-hand window; a refusal
// closes it.
class ApplyManagerPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ApplyManagerPage(QString companyId, QWidget *parent = nullptr);
    ~ApplyManagerPage() override;

    ApplyListModel *model() const { return m_model; }
    QWidget *resultView() const;
    // The "同意" and "拒绝" buttons of the rows on show, in order.
    QList<QAbstractButton *> buttons(const QString &text) const;

    [[nodiscard]] QCoro::Task<void> accept(EmpApplyItem item);
    [[nodiscard]] QCoro::Task<void> showRefuseReasonDialog(EmpApplyItem item);
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

Q_SIGNALS:
    // A request was accepted or refused: one fewer waits. Told before a
    // refusal closes the window.
    void answered();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The rows of the list on show, none while it loads or failed.
    void showRows();
    QWidget *buildList();

    QString m_companyId;
    ApplyListModel *m_model;
    QVBoxLayout *m_host;
    ViewStateView *m_state = nullptr;
    QWidget *m_view = nullptr;
    QWidget *m_rowsContent = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<ListRow *> m_rowWidgets;
    bool m_ready = false;
};
