#pragma once

#include "ui/widgets/modal_overlay.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QList>
#include <QMouseEvent>
#include <QPointer>

// What the layer, its input guard (modal_overlay_guard.cpp) and its reader's
// view (modal_overlay_access.cpp) share; for those three files only.

// Reaches the barrier of an overlay for its accessible node.
class ModalOverlayAccess
{
public:
    // The barrier as the mouse meets it: a press and a release at a point of
    // the overlay that no content covers, so the overlay's own rules apply.
    static bool tapBarrier(ModalOverlay *overlay)
    {
        const QRect area = overlay->rect().adjusted(1, 1, -1, -1);
        for (const QPoint at : { area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight() }) {
            if (overlay->childAt(at))
                continue;
            const QPointF local(at);
            const QPointF global = overlay->mapToGlobal(local);
            QPointer<ModalOverlay> guard(overlay);
            QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(overlay, &press);
            if (!guard)
                return true;
            QMouseEvent release(
                QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(overlay, &release);
            return true;
        }
        return false;
    }
    static bool barrierActs(const ModalOverlay *overlay)
    {
        return overlay->isDismissible() && !overlay->isFinished() && overlay->isVisible();
    }
    static void takeFocusBack(ModalOverlay *overlay, Qt::FocusReason reason) { overlay->takeFocusBack(reason); }
    static void contentShown(ModalOverlay *overlay) { overlay->contentShown(); }
};

namespace modal_overlay {

// What holds the keyboard and the mouse now: the open layers in the order
// they opened, and the areas of running submissions. Few at any time.
struct Holds
{
    QList<QPointer<ModalOverlay>> layers;
    QList<QPointer<QWidget>> areas;
};
Holds &holds();
// Where the highest open layer over a host stands among its children, or -1.
qsizetype topLayerIndex(const QWidget *host);
// The guard watches while something is held, and only then.
void watch();
void dropGone();

// The reader's view: the overlay as a dialog, its host without what lies beneath.
QAccessibleInterface *overlayFactory(const QString &className, QObject *object);
// A host whose node was made before the factory or by another one is read
// again through it.
void readHostThroughFactory(QWidget *host);
// A reader is told that the host's children changed.
void tellReader(QWidget *host);

} // namespace modal_overlay
