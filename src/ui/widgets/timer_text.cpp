/*
 * Shows a prefix and, when a start moment could be read, the time elapsed since then. The first
 * show event parses the start text and starts the timer; each tick, and each change of prefix or
 * clock, goes through refresh(), which rebuilds the whole text. Until that first show only the
 * prefix appears.
 */
#include "ui/widgets/timer_text.h"

#include "util/date_util.h"

#include <QTimer>
#include <cmath>

TimerText::TimerText(const QString &prefix, const std::optional<QString> &startDate, QWidget *parent)
    : QLabel(prefix, parent)
    , m_prefix(prefix)
    , m_startText(startDate)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(10000);
    connect(m_timer, &QTimer::timeout, this, &TimerText::refresh);
}

void TimerText::setClock(Clock clock)
{
    m_clock = std::move(clock);
    refresh();
}

void TimerText::setPrefix(const QString &prefix)
{
    m_prefix = prefix;
    refresh();
}

void TimerText::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_started)
        return;
    // Set before parsing, so a text that fails to parse is not tried again on later shows.
    m_started = true;
    // The moment is read once, when first shown.
    if (m_startText) {
        const QDateTime start = DateUtil::getDateTime(*m_startText);
        if (start.isValid())
            m_start = start;
    }
    refresh();
    if (m_start)
        m_timer->start();
}

void TimerText::refresh()
{
    setText(m_start ? m_prefix + elapsedText(*m_start, m_clock()) : m_prefix);
}

QString TimerText::elapsedText(const QDateTime &start, const QDateTime &now)
{
    // For 1501 minutes, hours is about 25.02, which gives 1 day, 1 hour after the remainder by 24,
    // and 1501 % 60 = 1 minute.
    const qint64 totalMinutes = start.msecsTo(now) / 60000; // toward zero
    const double hours = totalMinutes / 60.0;
    const qint64 days = qint64(std::trunc(hours / 24));
    double hourOfDay = std::fmod(hours, 24.0);
    if (hourOfDay < 0)
        hourOfDay += 24;
    qint64 minutes = totalMinutes % 60;
    if (minutes < 0)
        minutes += 60;
    return QStringLiteral("%1天%2小时%3分钟").arg(days).arg(qint64(std::trunc(hourOfDay))).arg(minutes);
}

#include "moc_timer_text.cpp"
