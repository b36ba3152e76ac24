#pragma once

#include <QObject>

// What a list model tells the list view's refresh header and load-more
// footer. The view follows told(); tests read the states.
class RefreshController final : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        refreshCompleted,
        refreshCompletedFooterReset,
        refreshFailed,
        loadComplete,
        loadNoData,
        loadFailed
    };
    Q_ENUM(Outcome)
    enum class HeaderState { idle, completed, failed };
    Q_ENUM(HeaderState)
    // idle: loading more is possible.
    enum class FooterState { idle, noMore, failed };
    Q_ENUM(FooterState)

    explicit RefreshController(QObject *parent = nullptr);

    // Refresh finished; with resetFooterState loading more is possible again.
    void refreshCompleted(bool resetFooterState = false);
    void refreshFailed();
    // Load-more finished, more may follow.
    void loadComplete();
    // No more rows.
    void loadNoData();
    void loadFailed();
    // After dispose the controller tells its view nothing more.
    void dispose();

    HeaderState headerState() const { return m_header; }
    FooterState footerState() const { return m_footer; }

Q_SIGNALS:
    void told(RefreshController::Outcome outcome);

private:
    void tell(Outcome outcome);

    HeaderState m_header = HeaderState::idle;
    FooterState m_footer = FooterState::idle;
    bool m_disposed = false;
};
