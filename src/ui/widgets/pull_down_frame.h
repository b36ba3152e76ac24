#pragma once

#include <QPointer>
#include <QWidget>

class RefreshListView;

// A body that is no list of its own (cards, a form, a list in its own scroll
// area) as the one row of a pull-to-refresh list, as tall as the list and
// at least minHeight (below that the body scrolls in the list): a drag down
// on it or a wheel turn up past its top runs the list's refresh action.
// The body lives as long as the frame, whatever the list does with its row.
class PullDownFrame final : public QWidget
{
    Q_OBJECT
public:
    explicit PullDownFrame(QWidget *body, int minHeight = 0, QWidget *parent = nullptr);

    // Set its refresh action (and controller, if any) here.
    RefreshListView *listView() const { return m_list; }
    QWidget *body() const { return m_body; }
    // The body's least height from now on; the row is measured again.
    void setMinHeight(int minHeight);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RefreshListView *m_list;
    QPointer<QWidget> m_body;
    int m_minHeight;
    int m_viewportHeight = -1;
};
