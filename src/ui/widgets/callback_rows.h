#pragma once

#include "ui/widgets/refresh_list_view.h"

#include <QHash>
#include <QObject>

class QListView;
class RowKeys;

namespace callback_rows {
class Body;
class Count;
class Delegate;
} // namespace callback_rows

// Rows a page hands over by callbacks and a count (RefreshListView's
// RowPainter and RowWidgets), for the pages that do not show their model
// yet: a count-only item model, rows painted by the page's callback or
// widgets made for the rows on show. New pages show their model (setView).
class CallbackRows final : public QObject
{
    Q_OBJECT
public:
    explicit CallbackRows(RefreshListView *frame);
    ~CallbackRows() override;

    void setPainter(RefreshListView::RowPainter painter);
    void setWidgets(RefreshListView::RowWidgets widgets);
    int count() const { return m_count; }
    void sync(int count);
    void reset(int count);
    void updateRow(int row);
    void updateVisibleRows();
    void remeasureRow(int row);
    QWidget *rowWidget(int row) const { return m_rowWidgets.value(row); }
    int rowWidgetCount() const { return int(m_rowWidgets.size()); }
    RowKeys *keys() const { return m_keys; }
    // A refresh ended: the next sync starts the rows over, at the top.
    void resetOnNextSync() { m_resetPending = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class callback_rows::Body;
    friend class callback_rows::Count;
    friend class callback_rows::Delegate;

    void forgetAccessible();
    int rowHeight(int row, int width) const;
    QString rowText(int row) const;
    QList<RefreshListView::RowButton> rowButtons(int row, const QRect &rect) const;
    std::optional<bool> rowChecked(int row) const;
    void pressRow(int row, int button);
    void clickIndex(const QModelIndex &index, QPoint at);
    void placeRowWidgets();
    void dropRowWidgets();
    QList<QWidget *> shownRowWidgets() const;
    void showRowTakingFocus(QWidget *widget, Qt::FocusReason reason);
    void watchRowWidget(QWidget *widget);

    RefreshListView *m_frame;
    RefreshListView::RowPainter m_painter;
    RefreshListView::RowWidgets m_widgets;
    RowKeys *m_keys = nullptr;
    bool m_widgetMode = false;
    int m_count = 0;
    bool m_resetPending = false;
    mutable QHash<int, int> m_measured;
    mutable int m_measuredWidth = -1;
    int m_pressedRow = -1;
    bool m_secondOfDouble = false;
    QPoint m_releaseAt;
    callback_rows::Count *m_rows;
    callback_rows::Body *m_body;
    QHash<int, QWidget *> m_rowWidgets;
};
