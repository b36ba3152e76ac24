#pragma once

#include <QWidget>

#include <optional>

enum class StepType { horizontal, vertical };

// One step of a progress bar (horizontal) or a status timeline (vertical):
// a numbered circle between two connector lines, blue when active.
class MyStep : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        std::optional<int> number;
        QString title;
        std::optional<QString> content;
        StepType type = StepType::vertical;
        bool first = false;
        bool last = false;
        bool active = false;
    };

    explicit MyStep(const Options &options, QWidget *parent = nullptr);

    // The lines before and after the circle; hidden ones keep their space.
    QWidget *lineBefore() const { return m_before; }
    QWidget *lineAfter() const { return m_after; }
    QWidget *circle() const { return m_circle; }

private:
    QWidget *m_before;
    QWidget *m_after;
    QWidget *m_circle;
};
