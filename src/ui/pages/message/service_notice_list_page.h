#pragma once

#include <QWidget>

class QPainter;
class QRect;
struct MessageInfo;
class NoticeListModel;
class RefreshListView;

// The service notices, 40 to a page, with pull-to-refresh and load-more:
// the list shows the notice model itself, painted rows read by their texts.
// Opening it marks every notice read (the unread badge clears), just before
// the first page is asked for.
class ServiceNoticeListPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ServiceNoticeListPage(QWidget *parent = nullptr);
    ~ServiceNoticeListPage() override;

    NoticeListModel *model() const { return m_model; }
    RefreshListView *listView() const { return m_list; }

    // What one notice's row shows: the time over the date (both empty
    // without a createTime, and no time column), then the title over the
    // content line.
    struct RowTexts
    {
        QString time;
        QString date;
        QString title;
        QString content;
    };
    static RowTexts rowTexts(const MessageInfo &message);
    // The row's height at a width, its content line wrapped.
    static int rowHeight(const MessageInfo &message, int width);
    static void paintRow(QPainter &painter, const QRect &rect, const MessageInfo &message);

protected:
    void showEvent(QShowEvent *event) override;

private:
    NoticeListModel *m_model;
    RefreshListView *m_list;
    bool m_ready = false;
};
