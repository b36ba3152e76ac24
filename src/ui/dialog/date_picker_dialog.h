#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class QCalendarWidget;
class WheelPicker;

struct DatePickerOptions
{
    bool lessThanCurrentTime = false;
    bool showDateAndTime = false;
    int yearInterval = 10;
    QDateTime now; // invalid: the current time
    QDate selected; // the day the calendar opens on; invalid: today
};

// The month calendar with optional hour and minute wheels; holds the answer.
class DatePickerPanel final : public QWidget
{
    Q_OBJECT
public:
    DatePickerPanel(const DatePickerOptions &options, QWidget *parent = nullptr);
    ~DatePickerPanel() override;

    // The first and last selectable days for a moment.
    static std::pair<QDate, QDate> range(const QDateTime &now, int yearInterval, bool lessThanCurrentTime);

    QCalendarWidget *calendar() const { return m_calendar; }
    WheelPicker *hourWheel() const { return m_hour; }
    WheelPicker *minuteWheel() const { return m_minute; }
    // Now until a day is picked, then that day at midnight; with wheels, their time.
    QDateTime value() const;

signals:
    // Enter (or a double click) on a day: that day is the answer.
    void chosen();

private:
    class DayButtons;

    QCalendarWidget *m_calendar;
    std::unique_ptr<DayButtons> m_dayButtons;
    WheelPicker *m_hour = nullptr;
    WheelPicker *m_minute = nullptr;
    QDateTime m_selected;
};

// Opens the picker in a centre dialog over the host, the keyboard focus on
// the selected day; none when cancelled. A reader meets the dialog and its
// days by `name`, the field the day fills.
[[nodiscard]] QCoro::Task<std::optional<QDateTime>> showCupertinoDatePicker(
    QWidget *host, const QString &name, const DatePickerOptions &options = {});
