#pragma once

#include <QAccessible>
#include <QWidget>
#include <QWindow>

// A node for assistive technology of something a widget paints but is no
// widget itself (a tab, an item's button, a modal layer's barrier): no
// object and no children, in the window of the widget that paints it and,
// unless it says otherwise, its child. It names, places and presses itself.
class LeafAccessNode : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The widget that paints it; nullptr once that is gone.
    virtual QWidget *paintedBy() const = 0;

    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QWidget *top = paintedBy() ? paintedBy()->window() : nullptr;
        return top ? top->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return paintedBy() ? QAccessible::queryAccessibleInterface(paintedBy()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    // A rectangle of the painting widget, in global coordinates; empty once
    // that is gone.
    QRect globalRect(const QRect &local) const
    {
        QWidget *widget = paintedBy();
        return widget ? QRect(widget->mapToGlobal(local.topLeft()), local.size()) : QRect();
    }
};
