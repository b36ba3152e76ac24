#pragma once

#include <QWidget>

class QLineEdit;

// Entry of a numeric code in six boxes: a hidden line input takes the typing,
// each box shows "●" once its character is typed. Texts longer than the
// length are cut; every change is reported with the field's text.
class SmsInputTextField final : public QWidget
{
    Q_OBJECT
public:
    explicit SmsInputTextField(int length = 6, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QString text() const;
    int markedBoxes() const { return m_typed; }

    QSize sizeHint() const override;

signals:
    void changed(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onTextChanged();
    QRect boxRect(int index) const;

    int m_length;
    int m_typed = 0;
    QLineEdit *m_field;
};
