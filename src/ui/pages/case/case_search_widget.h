#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

// The small debtor-name search box of the case lists: 165 x 30, rounded,
// centred text; submitting it hands its text on.
class CaseSearchWidget final : public QWidget
{
    Q_OBJECT
public:
    using OnSubmitted = std::function<void(const QString &)>;

    CaseSearchWidget(QLineEdit *controller, QMargins margin, std::optional<QColor> fillColor, OnSubmitted onSubmitted,
        QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }

private:
    QLineEdit *m_field;
};
