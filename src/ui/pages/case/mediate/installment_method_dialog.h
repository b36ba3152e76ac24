#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

// The choice between one payment and instalments of 3 to 24 periods: the
// kinds on the left, the counts of the kind shown on the right. A click (or
// Space) highlights; from the keys ↑/↓ move within a column, → and ← between
// the kinds and the counts, and Enter on a count chooses it.
class InstallmentMethodWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit InstallmentMethodWidget(std::function<void(int)> onSelected = {}, QWidget *parent = nullptr);

    // [1] for one payment; [3, 6, 9, 12, 18, 24] for instalments.
    static QList<int> getInstallments(bool isInstalment);

    bool isInstalment() const { return m_isInstalment; }
    std::optional<int> selectedRow() const { return m_selectedRow; }
    // The count of the highlighted row, none when no row is.
    std::optional<int> selectedCount() const;
    QList<QAbstractButton *> kindItems() const { return m_kinds; }
    QList<QAbstractButton *> rows() const { return m_rows; }

    void showKind(bool isInstalment);
    void selectRow(int row);

signals:
    // Enter on a count: it is the answer.
    void chosen(int count);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildRows();
    void restyle();

    std::function<void(int)> m_onSelected;
    bool m_isInstalment = false;
    std::optional<int> m_selectedRow;
    QList<QAbstractButton *> m_kinds;
    QList<QAbstractButton *> m_rows;
    QVBoxLayout *m_rowColumn;
};

// A 400 x 300 centre dialog over the context's navigator, named `name` (the
// field it fills); "确认" answers the highlighted row's count (none without
// one), "取消" none, Enter on a count that count.
[[nodiscard]] QCoro::Task<std::optional<int>> showInstallmentMethodPicker(QWidget *context, const QString &name);
