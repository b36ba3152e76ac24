#pragma once

#include "model/entity/case_review_count_info.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;

// The review states as chips with their numbers: "全部" (the sum of the
// chips shown) and one chip per counted state. A chip keeps the index of its
// entry in the count list plus one, also when entries before it have no state.
class CaseReviewFilterToolbar final : public QWidget
{
    Q_OBJECT
public:
    using OnTap = std::function<void(std::optional<CaseReviewStatus>)>;

    explicit CaseReviewFilterToolbar(OnTap onTap, QWidget *parent = nullptr);

    // Redraws the chips; the chosen chip stays.
    void setCountList(const QList<CaseReviewCountInfo> &countList);
    int chipIndex() const { return m_chipIndex; }
    QList<QAbstractButton *> chips() const { return m_chips; }

    // "审核中", "审核通过", "审核不通过", "已取消".
    static QString chipLabel(CaseReviewStatus status);

private:
    // The chip at `at` in the row chosen.
    void tapChip(int at);
    void restyle();

    OnTap m_onTap;
    QHBoxLayout *m_row;
    QList<QAbstractButton *> m_chips;
    QList<int> m_indexes;
    QList<std::optional<CaseReviewStatus>> m_statuses;
    int m_chipIndex = 0;
};
