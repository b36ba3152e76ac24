/*
 * Registers a factory that gives each QStackedWidget a node of role Client in place of Qt's own.
 * Qt calls it when an object needs a node, and its null for other objects lets Qt ask elsewhere.
 */
#include "ui/access/stack_access.h"

#include <QAccessibleWidget>
#include <QStackedWidget>

namespace stack_access {

// Its pages are its children, as in Qt's own node.
class StackNode final : public QAccessibleWidget
{
public:
    explicit StackNode(QStackedWidget *stack)
        : QAccessibleWidget(stack, QAccessible::Client)
    {
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *stack = qobject_cast<QStackedWidget *>(object);
    return stack ? new StackNode(stack) : nullptr;
}

} // namespace stack_access

void StackAccess::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(stack_access::factory);
        return true;
    }();
    Q_UNUSED(installed);
}
