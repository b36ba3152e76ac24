#pragma once

#include "ui/widgets/input_filters.h"

#include <QColor>
#include <QList>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

struct FormFieldOptions
{
    QString hint; // null: "请输入" and the title
    std::optional<InputType> inputType;
    std::optional<int> maxLength;
    std::function<void()> onTap; // set: the field is read-only and a tap calls it
    bool showCalendar = false;
    bool showStar = true;
    std::optional<int> textLength;
    QColor titleColor = QColor::fromRgba(0x993C3C43);
    qreal titleSize = 13;
};

// The four views of a form row (a 12 gap, the title, the field line, a rule)
// and the field itself, which the caller reads and fills.
struct FormFieldItem
{
    QList<QWidget *> views;
    QLineEdit *field = nullptr;
};

FormFieldItem buildVerticalTitleTextFieldItem(const QString &title, const FormFieldOptions &options = {});

// A read-only field that opens a picker: a click, Enter, Space, Alt+Down or
// F4 calls `open`, as on a combo box, and the hand shows it is pressed. The
// key stops at the field, so Enter does not also submit the form around it.
// Every picker field goes through here.
void makePickerField(QWidget *field, std::function<void()> open);
