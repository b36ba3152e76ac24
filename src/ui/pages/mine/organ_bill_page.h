#pragma once

#include "ui/widgets/refresh_list_view.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QImage>
#include <QSet>
#include <QWidget>

class OrganBillModel;
class ViewStateSwitch;
struct OrganBillRankInfo;

// "机构账单": one block per organisation with its members ranked (marks by
// position, avatar, name, amount) in a grid of cells 340 wide; painted rows,
// so long rankings open and scroll smoothly. Its head offers "应付账单", the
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

    int rowCount() const { return int(m_rows.size()); }
    // The row of an organisation's header, or -1.
    int headerRow(int organisation) const;
    QString rowText(int row) const;
    // The fold of a header and the avatars of a grid row, for assistive technology.
    QList<RefreshListView::RowButton> rowButtons(int row, const QRect &rect) const;

Q_SIGNALS:
    // Whether "应付账单" is offered, once the user's role there is known.
    void payablesOffered(bool offered);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row
    {
        int organisation;
        int gridRow; // -1: the header
    };

    // A click on a row: a header opens or closes its block, an avatar opens
    // its picture, the rest of a cell does nothing.
    void tapRow(int row, QPoint at);
    void tapHeader(int organisation);
    void tapAvatar(int organisation, int member);
    void update();
    void rebuild();
    [[nodiscard]] QCoro::Task<void> offerPayables();
    int blockWidth() const;
    int cellHeight() const;
    QRect cellRect(const QRect &rowRect, int column) const;
    void paintRow(QPainter &painter, const QRect &rect, int row, bool pressed);
    void paintCell(QPainter &painter, const QRect &cell, const OrganBillRankInfo &organisation, int member);
    const QImage *avatar(const QString &image);

    OrganBillModel *m_model;
    RefreshListView *m_list;
    ViewStateSwitch *m_states = nullptr;
    QWidget *m_payables;
    QList<Row> m_rows;
    int m_columns = 1;
    bool m_started = false;
    quint64 m_accessRound = 0; // only the newest role answer applies
    QHash<QString, QImage> m_avatars;
    QSet<QString> m_loading;
};
