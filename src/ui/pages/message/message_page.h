#pragma once

#include <QWidget>

class ElidedLabel;
class MessageModel;
class QLabel;
class RippleWidget;

// The messages tab: one entry "服务通知" with the latest notice's title and
// the unread badge; a tap opens the notice list. The latest notice is
// reloaded when the page first shows, on each change of the unread count and
// whenever tab 3 is selected.
class MessagePage final : public QWidget
{
    Q_OBJECT
public:
    explicit MessagePage(QWidget *parent = nullptr);
    ~MessagePage() override;

    MessageModel *model() const { return m_model; }
    RippleWidget *entry() const { return m_entry; }
    // Hidden while there is nothing unread.
    QLabel *badge() const { return m_badge; }
    ElidedLabel *latestTitle() const { return m_latestTitle; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onModelReady();
    void reload();
    void updateEntry();

    MessageModel *m_model;
    RippleWidget *m_entry = nullptr;
    QLabel *m_badge = nullptr;
    ElidedLabel *m_latestTitle = nullptr;
    bool m_ready = false;
};
