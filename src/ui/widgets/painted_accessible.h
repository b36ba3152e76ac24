#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// One thing a painted view shows where no widget stands (a row, a card, a
// cell, a button), as assistive technology meets it. Nodes are addressed by
// their path of child positions from the view; the view's root is the
// empty path.
struct PaintedNode
{
    // NoRole: there is no such node (any more).
    QAccessible::Role role = QAccessible::NoRole;
    // Its lines in reading order.
    QString name;
    // In the view's viewport.
    QRect rect;
    int children = 0;
    // A real widget stands here and speaks for itself.
    QWidget *widget = nullptr;
    // A button: pressing it clicks its centre, as the mouse would.
    bool button = false;
    bool enabled = true;
    // A tick: checked or not; other nodes are not checkable.
    std::optional<bool> checked = std::nullopt;
};

// A scroll view whose content is painted. The view class inherits this next
// to its QAbstractScrollArea base; PaintedAccessible::install() makes
// assistive technology read it as a tree of PaintedNodes.
class PaintedAccessibleSource
{
public:
    virtual ~PaintedAccessibleSource() = default;
    virtual PaintedNode paintedNode(const QList<int> &path) const = 0;
    // Brings the node at path on show, before it is pressed.
    virtual void showPaintedNode(const QList<int> &path) = 0;
};

namespace PaintedAccessible {

// Once per process; views call it when they are made.
void install();

} // namespace PaintedAccessible
