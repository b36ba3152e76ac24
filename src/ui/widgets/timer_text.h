#pragma once

#include <QDateTime>
#include <QLabel>

#include <functional>
#include <optional>

class QTimer;

// "prefix" followed by the time since a moment, as "<d>天<h>小时<m>分钟",
// refreshed every 10 s while shown. Without a moment that parses, the prefix alone.
class TimerText final : public QLabel
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    TimerText(const QString &prefix, const std::optional<QString> &startDate, QWidget *parent = nullptr);

    // The source of "now"; the system clock unless a test sets one.
    void setClock(Clock clock);
    void setPrefix(const QString &prefix);
    void refresh();

    static QString elapsedText(const QDateTime &start, const QDateTime &now);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_prefix;
    std::optional<QString> m_startText;
    std::optional<QDateTime> m_start;
    bool m_started = false;
    Clock m_clock;
    QTimer *m_timer;
};
