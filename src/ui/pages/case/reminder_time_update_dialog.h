#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class RoundedCard;
class WheelPicker;

// By how many days (1 to 30) a deadline reminder is extended: a read-only
// field that opens and closes a wheel of the days.
class ReminderTimeUpdatePage final : public QWidget
{
    Q_OBJECT
public:
    explicit ReminderTimeUpdatePage(std::function<void(int)> onDaysChanged, QWidget *parent = nullptr);

    bool isPickerShown() const { return m_showPicker; }
    QLineEdit *daysField() const { return m_days; }
    WheelPicker *wheel() const { return m_wheel; }
    void togglePicker();

private:
    std::function<void(int)> m_onDaysChanged;
    bool m_showPicker = false;
    QLineEdit *m_days;
    RoundedCard *m_card;
    QWidget *m_wheelBox;
    WheelPicker *m_wheel;
};

// A 280 x 300 centre dialog named `name` (what opened it); "确认" closes it,
// then reports the days last picked (0 when the wheel never moved); "取消"
// reports nothing.
void showReminderTimeUpdateDialog(QWidget *context, const QString &name, std::function<void(int)> onDays);
