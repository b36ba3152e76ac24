/*
 * Presents a scroll view that paints its own content to assistive technology as a tree of
 * accessible interfaces. The installed factory answers for a scroll area that is also a
 * PaintedAccessibleSource and gives it a Root, which makes Nodes on demand and remembers them by
 * path. A Node holds just the view and its path, and reaches its parent and children through the
 * Root, so that one path keeps giving one interface. A press goes the other way: the node is
 * brought on show, then the viewport is sent an ordinary left click.
 */
#include "ui/widgets/painted_accessible.h"

#include "util/text_util.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace painted_accessible {

class Root;

// Children are found by walking them: a painted view holds few at a time.
int indexAmongChildren(const QAccessibleInterface *parent, const QAccessibleInterface *child)
{
    // Comparing pointers works because nodeAt hands out the same interface for a path as long as
    // it stays registered. The walk may create nodes not asked for before.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *childContaining(const QAccessibleInterface *parent, int x, int y)
{
    // x and y are screen coordinates, as rect() is. The first direct child that contains the point
    // wins, and a position without an interface is skipped.
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *c = parent->child(i);
        if (c && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

// A painted node: its data is read from the view on every question, so a
// node never shows stale rows; a path that no longer exists is invalid.
class Node final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Node(QAbstractScrollArea *view, QList<int> path)
        : m_view(view)
        , m_path(std::move(path))
    {
    }

    // The source is a second base of the view's class, hence the cross cast. Once the view is
    // destroyed m_view is null, the default node with NoRole comes back, and isValid() turns
    // false.
    PaintedNode node() const
    {
        const auto *source = dynamic_cast<const PaintedAccessibleSource *>(m_view.data());
        return source ? source->paintedNode(m_path) : PaintedNode();
    }

    bool isValid() const override { return node().role != QAccessible::NoRole; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QWidget *top = m_view ? m_view->window() : nullptr;
        return top ? top->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override { return std::max(0, node().children); }
    int indexOfChild(const QAccessibleInterface *child) const override { return indexAmongChildren(this, child); }
    QAccessibleInterface *childAt(int x, int y) const override { return childContaining(this, x, y); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? StringUtils::withoutLayoutMarks(node().name) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!m_view)
            return {};
        // paintedNode answers in viewport coordinates, while accessibility asks for screen ones.
        // Only the corner is mapped and the size is kept.
        const QRect local = node().rect;
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return node().role; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const PaintedNode n = node();
        s.disabled = !n.enabled;
        s.checkable = n.checked.has_value();
        s.checked = n.checked.value_or(false);
        // A partial overlap counts as visible. In a viewport 300 high, a node starting at y 299 is
        // visible and one starting at y 300 is not.
        s.invisible = !m_view || !m_view->viewport()->rect().intersects(n.rect);
        s.offscreen = s.invisible;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the action part lies at another address than
        // this, and a void pointer can't correct that later.
        if (type == QAccessible::ActionInterface && node().button)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        // A disabled button still offers the action interface but lists no action, and doAction
        // relies on that empty list to refuse the press.
        const PaintedNode n = node();
        return n.button && n.enabled ? QStringList { pressAction() } : QStringList();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override
    {
        auto *source = dynamic_cast<PaintedAccessibleSource *>(m_view.data());
        if (name != pressAction() || !source || actionNames().isEmpty())
            return;
        // This must come before the rectangle is read: showing the node may scroll the view, and a
        // centre taken earlier would then click whatever has moved there.
        source->showPaintedNode(m_path);
        // The same click the mouse gives, so the press does what a click does.
        QWidget *viewport = m_view->viewport();
        const QPointF at = node().rect.center();
        const QPointF global = viewport->mapToGlobal(at);
        // sendEvent runs the handlers at once, and what a press sets off may delete the viewport.
        // The guarded pointer tells whether it is still there for the release.
        QPointer<QWidget> target(viewport);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &press);
        if (!target)
            return;
        // No button is held any more once the left one is released, so the buttons argument
        // differs from that of the press.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &release);
    }

private:
    QPointer<QAbstractScrollArea> m_view;
    QList<int> m_path;
};

// The view itself: its children are the painted nodes (or the widgets
// standing in their place), not the scroll bars and the viewport.
class Root final : public QAccessibleWidget
{
public:
    explicit Root(QAbstractScrollArea *view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }

    // The nodes have no QObject whose end would remove them from Qt's registry, so the root
    // deletes them by id. An id whose interface has already gone is passed over.
    ~Root() override
    {
        for (QAccessible::Id id : std::as_const(m_nodes)) {
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    // The static cast holds because the factory makes a Root only for a QAbstractScrollArea.
    QAbstractScrollArea *view() const { return static_cast<QAbstractScrollArea *>(widget()); }
    const PaintedAccessibleSource *source() const { return dynamic_cast<const PaintedAccessibleSource *>(widget()); }

    QAccessible::Role role() const override
    {
        const QAccessible::Role r = source() ? source()->paintedNode({}).role : QAccessible::NoRole;
        return r == QAccessible::NoRole ? QAccessible::List : r;
    }
    int childCount() const override { return source() ? std::max(0, source()->paintedNode({}).children) : 0; }
    QAccessibleInterface *child(int index) const override { return nodeAt({ index }); }
    int indexOfChild(const QAccessibleInterface *child) const override { return indexAmongChildren(this, child); }
    QAccessibleInterface *childAt(int x, int y) const override { return childContaining(this, x, y); }

    // The interface at path: the widget's own, or a cached painted node.
    QAccessibleInterface *nodeAt(const QList<int> &path) const
    {
        // path must not be empty, since its last position is taken off below. The root itself is
        // reached through the view's own interface, not through here.
        if (!source())
            return nullptr;
        // The position is checked against the parent's count before the node is asked for. For
        // path {2, 1}, node {2} must have at least two children.
        const QList<int> parentPath = path.first(path.size() - 1);
        const int index = path.last();
        if (index < 0 || index >= source()->paintedNode(parentPath).children)
            return nullptr;
        const PaintedNode n = source()->paintedNode(path);
        // A real widget comes before the role check and the cache: its interface belongs to the
        // widget, so the root must not delete it.
        if (n.widget)
            return QAccessible::queryAccessibleInterface(n.widget);
        if (n.role == QAccessible::NoRole)
            return nullptr;
        // The cache goes by position, not by content: after rows shift, the same interface speaks
        // for whatever now stands at its path. An id no longer registered falls through, and a new
        // node takes its entry.
        if (auto found = m_nodes.constFind(path); found != m_nodes.cend()) {
            if (QAccessibleInterface *iface = QAccessible::accessibleInterface(*found))
                return iface;
        }
        QAccessibleInterface *iface = new Node(view(), path);
        // Registering hands the interface to Qt's registry; the root keeps just the id, for
        // finding the node again and deleting it.
        m_nodes.insert(path, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }

private:
    mutable QHash<QList<int>, QAccessible::Id> m_nodes;
};

Root *rootOf(QAbstractScrollArea *view)
{
    return view ? dynamic_cast<Root *>(QAccessible::queryAccessibleInterface(view)) : nullptr;
}

QAccessibleInterface *Node::parent() const
{
    // A path of one position, such as {3}, hangs directly under the view. For {3, 1} the parent is
    // the node at {3}.
    if (m_path.size() <= 1)
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    Root *root = rootOf(m_view.data());
    return root ? root->nodeAt(m_path.first(m_path.size() - 1)) : nullptr;
}

QAccessibleInterface *Node::child(int index) const
{
    Root *root = rootOf(m_view.data());
    // The path is copied before the index is appended, so the node's own path stays as it is.
    return root ? root->nodeAt(QList<int>(m_path) << index) : nullptr;
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // The class name in the first argument is ignored and the object's type decides. Returning
    // null leaves the object to Qt's other factories.
    auto *view = qobject_cast<QAbstractScrollArea *>(object);
    if (view && dynamic_cast<PaintedAccessibleSource *>(view))
        return new Root(view);
    return nullptr;
}

} // namespace painted_accessible

void PaintedAccessible::install()
{
    // The initialiser of a local static runs on the first call only, so later calls add no second
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(painted_accessible::factory);
        return true;
    }();
    Q_UNUSED(installed);
}
