#pragma once

#include "ui/pages/mine/widget/group_rows.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QImage>
#include <QSet>
#include <QWidget>

class OrganBillModel;
class ViewStateSwitch;
struct OrganBillRankInfo;

// "机构账单": one block per organisation with its members ranked (marks by
// position, avatar, name, amount) in a grid of cells 340 wide; painted rows
// of a list over the blocks' rows (GroupRows), so long rankings open and
// scroll smoothly. Its head offers "应付账单", the
// organisation's payables, only to an administrator of the selected
// organisation (the address book tells the user's role there).
class OrganBillPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCellWidth = 340;
    static constexpr int kSpacing = 10;

    explicit OrganBillPage(QWidget *parent = nullptr);

    OrganBillModel *model() const { return m_model; }
    RefreshListView *list() const { return m_list; }
    QWidget *payablesEntry() const { return m_payables; }
    int columns() const { return m_columns; }

    // The mark of the member at position p (from 1): an icon path for 1 to 3, else the text.
    static QString rankIcon(int position);
    static QString rankText(int position);
    static int columnsFor(int blockWidth);

    int rowCount() const;
    // The row of an organisation's header, or -1.
    int headerRow(int organisation) const;
    QString rowText(int row) const;

Q_SIGNALS:
    // Whether "应付账单" is offered, once the user's role there is known.
    void payablesOffered(bool offered);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A click on a header (or Enter, Space) opens or closes its block; on an
    // avatar it opens the picture; the rest of a cell does nothing.
    void tapHeader(int organisation);
    QString textOf(GroupRows::Row row) const;
    void tapAvatar(int organisation, int member);
    // The grid's columns for the width now: other columns lay the rows out anew.
    void fitColumns();
    QList<RowDelegate::Button> rowButtons(const QModelIndex &index, const QRect &rect) const;
    [[nodiscard]] QCoro::Task<void> offerPayables();
    int blockWidth() const;
    int cellHeight() const;
    QRect cellRect(const QRect &rowRect, int column) const;
    void paintRow(QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed);
    void paintCell(QPainter &painter, const QRect &cell, const OrganBillRankInfo &organisation, int member);
    const QImage *avatar(const QString &image);

    OrganBillModel *m_model;
    RefreshListView *m_list;
    ViewStateSwitch *m_states = nullptr;
    QWidget *m_payables;
    // The headers and, under an open one, the lines of its members' grid.
    GroupRows *m_rows;
    int m_columns = 1;
    bool m_started = false;
    quint64 m_accessRound = 0; // only the newest role answer applies
    QHash<QString, QImage> m_avatars;
    QSet<QString> m_loading;
};
