#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

// The search strip above list results: a white strip with one rounded search
// field. Return submits the field's text; the strip keeps no state of its own.
class CommonSearchView : public QWidget
{
    Q_OBJECT
public:
    explicit CommonSearchView(
        std::function<void(const QString &)> onSubmit, const QString &hint, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }

private:
    QLineEdit *m_edit;
};
