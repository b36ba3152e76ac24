#pragma once

#include <QWidget>

struct MessageInfo;
class NoticeListModel;
class RefreshListView;

// The service notices, 40 to a page, with pull-to-refresh and load-more.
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

    // One notice's row: the time column (only with a createTime), then the
    // title over the content line.
    static QWidget *buildItem(const MessageInfo &message);

protected:
    void showEvent(QShowEvent *event) override;

private:
    NoticeListModel *m_model;
    RefreshListView *m_list;
    bool m_ready = false;
};
