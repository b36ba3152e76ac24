#pragma once

#include <QWidget>

// A timeline entry: a blue dot at the top left and a bar running down the
// left side, with the child 30 to the right of them.
class StepContainer : public QWidget
{
    Q_OBJECT
public:
    explicit StepContainer(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
