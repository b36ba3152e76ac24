// How a reader meets the layers: the overlay as a dialog with its barrier as
// a button, and its host without what lies beneath it.
#include "ui/access/leaf_access_node.h"
#include "ui/access/reader_message.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/modal_overlay_parts.h"

#include <QAccessibleWidget>
#include <QApplication>

#include <typeinfo>

namespace modal_overlay {

// The barrier beside the content, as a reader meets it: a button "关闭"
// that closes the overlay as a click on the barrier does.
class BarrierNode final : public LeafAccessNode
{
public:
    explicit BarrierNode(ModalOverlay *overlay)
        : m_overlay(overlay)
    {
    }

    QWidget *paintedBy() const override { return m_overlay; }
    bool isValid() const override { return m_overlay; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("关闭") : QString();
    }
    QRect rect() const override { return m_overlay ? globalRect(m_overlay->rect()) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.disabled = !m_overlay || !ModalOverlayAccess::barrierActs(m_overlay);
        s.invisible = !m_overlay || !m_overlay->isVisible();
        return s;
    }
    QStringList actionNames() const override
    {
        return m_overlay && ModalOverlayAccess::barrierActs(m_overlay) ? QStringList { pressAction() } : QStringList();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && !actionNames().isEmpty())
            ModalOverlayAccess::tapBarrier(m_overlay);
    }

private:
    QPointer<ModalOverlay> m_overlay;
};

// The overlay as a dialog named by its title; the barrier is its last child.
class OverlayAccessible final : public QAccessibleWidget
{
public:
    explicit OverlayAccessible(ModalOverlay *overlay)
        : QAccessibleWidget(overlay, QAccessible::Dialog)
    {
    }
    ~OverlayAccessible() override
    {
        if (m_barrier && QAccessible::accessibleInterface(m_barrier))
            QAccessible::deleteAccessibleInterface(m_barrier);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        return index == widgets ? barrier() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child == QAccessible::accessibleInterface(m_barrier))
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QAccessibleInterface *barrier() const
    {
        if (QAccessibleInterface *made = m_barrier ? QAccessible::accessibleInterface(m_barrier) : nullptr)
            return made;
        auto *node = new BarrierNode(static_cast<ModalOverlay *>(widget()));
        m_barrier = QAccessible::registerAccessibleInterface(node);
        return node;
    }

    mutable QAccessible::Id m_barrier = 0;
};

// A widget that may host a layer, as a reader meets it: while a layer is
// open over it, its children stacked under the layer are no children of it,
// so a reader walking the window finds only the layer and what is above.
class HostAccessible final : public QAccessibleWidget
{
public:
    HostAccessible(QWidget *host, QAccessible::Role role)
        : QAccessibleWidget(host, role)
    {
    }

    int childCount() const override
    {
        return topLayerIndex(widget()) < 0 ? QAccessibleWidget::childCount() : int(shown().size());
    }
    QAccessibleInterface *child(int index) const override
    {
        if (topLayerIndex(widget()) < 0)
            return QAccessibleWidget::child(index);
        const QList<QAccessibleInterface *> nodes = shown();
        return index >= 0 && index < nodes.size() ? nodes.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (topLayerIndex(widget()) < 0)
            return QAccessibleWidget::indexOfChild(child);
        return int(shown().indexOf(const_cast<QAccessibleInterface *>(child)));
    }
    QAccessible::State state() const override
    {
        // Qt's hasFocus() follows a focus proxy: a holder that hands its
        // keys to a field (a sign-in field, the SMS code's boxes) would read
        // focused beside the field, two focused nodes at once.
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = QApplication::focusWidget() == widget();
        return s;
    }

private:
    QList<QAccessibleInterface *> shown() const
    {
        const QWidget *host = widget();
        const qsizetype floor = topLayerIndex(host);
        QList<QAccessibleInterface *> nodes;
        for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i) {
            QAccessibleInterface *node = QAccessibleWidget::child(i);
            QObject *object = node ? node->object() : nullptr;
            if (object && object->parent() == host && host->children().indexOf(object) < floor)
                continue;
            if (node)
                nodes.append(node);
        }
        return nodes;
    }
};

QAccessibleInterface *overlayFactory(const QString &className, QObject *object)
{
    if (auto *overlay = qobject_cast<ModalOverlay *>(object))
        return new OverlayAccessible(overlay);
    // Reached with these names only for widgets whose own class has no
    // accessible view: Qt's would be a plain one of the same role. A plain
    // widget given a role of its own keeps it.
    if (className == QLatin1String("QWidget") && !AppStyle::hasAccessibleRole(object)
        && !ReaderMessage::isMessage(object))
        return new HostAccessible(static_cast<QWidget *>(object), QAccessible::Client);
    if (className == QLatin1String("QMainWindow"))
        return new HostAccessible(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// A host whose node was made before the factory or by another one is read
// again through it.
void readHostThroughFactory(QWidget *host)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(host);
    if (!node || dynamic_cast<HostAccessible *>(node))
        return;
    // Only Qt's plain views: a view of a role of the app's own stays.
    const bool plain = typeid(*node) == typeid(QAccessibleWidget)
        || (host->inherits("QMainWindow") && node->role() == QAccessible::Window);
    if (plain)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
}

// A reader is told that the host's children changed.
void tellReader(QWidget *host)
{
    if (!host || !QAccessible::isActive())
        return;
    QAccessibleEvent event(host, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

} // namespace modal_overlay
