#pragma once

#include "ui/widgets/input_filters.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

// A borderless multi-line input that grows with its text from a least to a
// most number of lines, with the count of typed characters against the limit
// under it ("37/100"). The caller's filters (a length limit among them) run
// on every change.
class CountedTextArea final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString hint;
        int minLines = 1;
        int maxLines = 6;
        int maxLength = 100;
        QList<TextInputFormatter> formatters;
    };
    CountedTextArea(const QString &text, Options options, QWidget *parent = nullptr);

    QPlainTextEdit *input() const { return m_input; }
    QLabel *counter() const { return m_counter; }
    QString text() const;

private:
    void fitHeight();

    Options m_options;
    QPlainTextEdit *m_input;
    QLabel *m_counter;
};
