#pragma once

#include "model/entity/todo_info.h"
#include "ui/widgets/table_rows.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>

class CaseFilterToolbar;
class LitigationTodoListModel;
class PaintedTableView;
class RefreshListView;
struct CaseTodoInfo;

// The todo calendar's table of one day's litigation cases for one kind of
// reminder: a table over its model, a header row, then a painted row per case with its day count
// and actions ("查看"; "缴费" on the court-fee list; "确认生效" and "延迟提醒"
// on the judgment list, which also shows a lone "全部" chip).
class LitigationTodoListPage final : public QWidget
{
    Q_OBJECT
public:
    LitigationTodoListPage(TodoType type, QDate day, QWidget *parent = nullptr);
    ~LitigationTodoListPage() override;

    LitigationTodoListModel *model() const { return m_model; }
    RefreshListView *listView() const { return m_list; }
    // The judgment list's toolbar, else null.
    CaseFilterToolbar *toolbar() const { return m_toolbar; }
    const TableRows &tableRows() const { return m_rows; }

    // The texts of a case row, one per column (the action column's empty).
    QStringList rowTexts(int entry) const;
    QStringList rowTexts(const CaseTodoInfo &row) const;
    QStringList actionTexts() const;
    // Runs an action of a row as a tap on it does.
    void trigger(int entry, int action);
    // The fee confirmation of a row ("缴费确认").
    void showPayDialog(const CaseTodoInfo &row);

    static QString feeTypeText(const std::optional<QString> &paymentType);

protected:
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] QCoro::Task<void> confirmFee(std::optional<QString> id);

    TodoType m_type;
    LitigationTodoListModel *m_model;
    TableRows m_rows;
    QList<TableAction> m_actions;
    CaseFilterToolbar *m_toolbar = nullptr;
    RefreshListView *m_list;
    PaintedTableView *m_table;
    bool m_ready = false;
};
