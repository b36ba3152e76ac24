#pragma once

#include "ui/widgets/input_filters.h"

#include <QWidget>

#include <optional>

class CountedTextArea;
class MyButton;

// The personal description editor, shown in a right-hand panel: "确定" closes
// the panel with the text exactly as typed (blanks too); an empty text is
// refused with "请输入个人描述".
class InfoAttributeEditPage final : public QWidget
{
    Q_OBJECT
public:
    InfoAttributeEditPage(const std::optional<QString> &text, const QList<TextInputFormatter> &inputFormatters,
        QWidget *parent = nullptr);

    CountedTextArea *field() const { return m_field; }
    MyButton *confirmButton() const { return m_confirm; }

private:
    void confirm();

    CountedTextArea *m_field;
    MyButton *m_confirm;
};
