#pragma once

#include <QStackedWidget>

#include <functional>

class BaseModel;

// What a page without a paged list shows by its model's state: the busy
// view, the error view (its "重试" runs the retry) or the page's content,
// which the page keeps for its whole life.
class StateStack final : public QStackedWidget
{
    Q_OBJECT
public:
    StateStack(QWidget *content, std::function<void()> retry, QWidget *parent = nullptr);

    // Busy or error: that view, and true; otherwise false (the page decides).
    bool showState(const BaseModel &model);
    void showContent() { setCurrentWidget(m_content); }

private:
    QWidget *m_busy;
    QWidget *m_error = nullptr;
    QWidget *m_content;
    std::function<void()> m_retry;
};
