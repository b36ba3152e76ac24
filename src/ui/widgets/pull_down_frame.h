#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;
class RefreshListView;

// A body that is no list of its own (cards, a form, a list in its own scroll
// area) in a pull-to-refresh list's scroll area, as tall as the area and at
// least minHeight (below that the body scrolls): a drag down on it or a
// wheel turn up past its top runs the list's refresh action. The list has
// no footer. The body lives as long as the frame.
class PullDownFrame final : public QWidget
{
    Q_OBJECT
public:
    explicit PullDownFrame(QWidget *body, int minHeight = 0, QWidget *parent = nullptr);

    // Set its refresh action (and controller, if any) here.
    RefreshListView *listView() const { return m_list; }
    QScrollArea *scrollArea() const { return m_area; }
    QWidget *body() const { return m_body; }
    // The body's least height from now on.
    void setMinHeight(int minHeight);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The widget and what it holds, now and later, pull as the area does; a
    // list of its own inside pulls by itself.
    void watch(QWidget *widget);

    RefreshListView *m_list;
    QScrollArea *m_area;
    QWidget *m_holder;
    QPointer<QWidget> m_body;
    bool m_placed = false;
};
