#pragma once

#include "model/entity/case_search_condition.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class AppBottomButtons;
class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

// The filter panel of a case list: creditors, amount ranges, areas and
// statuses. It ticks the list's own option items, so ticks and "重置" last
// beyond a close without "确认"; the amount fields start empty each time.
class CaseFilterWidget final : public QWidget
{
    Q_OBJECT
public:
    using OnConfirm = std::function<void(const CaseSearchCondition &)>;

    CaseFilterWidget(std::shared_ptr<CaseSearchCondition> condition, OnConfirm onConfirm, QWidget *parent = nullptr);

    // Checks the ranges and reports the query; false keeps the panel open.
    bool onFilter();
    void reset();

    QLineEdit *minAverageBidField() const { return m_minAverageBid; }
    QLineEdit *maxAverageBidField() const { return m_maxAverageBid; }
    QLineEdit *minSueAmountField() const { return m_minSueAmount; }
    QLineEdit *maxSueAmountField() const { return m_maxSueAmount; }
    QLineEdit *minAgencyFeeField() const { return m_minAgencyFee; }
    QLineEdit *maxAgencyFeeField() const { return m_maxAgencyFee; }
    // The section titles shown, in order.
    QStringList sectionTitles() const;
    // The chips of a section by its title ("债权方", "管辖地址", "案件状态").
    QList<QAbstractButton *> chipsOf(const QString &title) const;

private:
    void build();
    void addTitle(QVBoxLayout *column, const QString &title, bool first);
    void addAmountPair(QVBoxLayout *column, QLineEdit *min, QLineEdit *max);
    void addChips(QVBoxLayout *column, const QString &title, const QStringList &labels, const QList<bool> &selected,
        const std::function<void(int, bool)> &tick);
    QLineEdit *amountField(const QString &range, const QString &hint);

    std::shared_ptr<CaseSearchCondition> m_condition;
    OnConfirm m_onConfirm;
    QLineEdit *m_minAverageBid;
    QLineEdit *m_maxAverageBid;
    QLineEdit *m_minSueAmount;
    QLineEdit *m_maxSueAmount;
    QLineEdit *m_minAgencyFee;
    QLineEdit *m_maxAgencyFee;
    AppBottomButtons *m_buttons = nullptr;
    QVBoxLayout *m_sectionHolder;
    QStringList m_titles;
    QHash<QString, QList<QAbstractButton *>> m_chips;
    // Every option chip, shown or folded away.
    QList<QAbstractButton *> m_options;
};

// Opens the panel "筛选条件" on the list's option condition; resolves when it closes.
[[nodiscard]] QCoro::Task<QVariant> showCaseFilterDialog(
    QWidget *context, std::shared_ptr<CaseSearchCondition> condition, CaseFilterWidget::OnConfirm onConfirm);
