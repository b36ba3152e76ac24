#include "ui/router/organisation_scope.h"

#include "ui/access/typed_text.h"
#include "ui/router/navigator.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/right_window.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

constexpr char kLookedInto[] = "organisationScoped";
constexpr char kPersonal[] = "personsOwn";

bool lookedInto(const QWidget *navigator)
{
    return navigator && navigator->property(kLookedInto).toBool();
}

QList<Navigator *> scopedNavigators(const QWidget *window)
{
    QList<Navigator *> scoped;
    for (Navigator *navigator : window->findChildren<Navigator *>()) {
        if (lookedInto(navigator))
            scoped.append(navigator);
    }
    return scoped;
}

// What a switch closes of one navigator: its pages and layers from the first
// one of the organisation up, and how many routes stay below them.
struct Closing
{
    QPointer<Navigator> navigator;
    int keptRoutes = 1;
    QList<const QWidget *> parts;
};

Closing closingOf(Navigator *navigator)
{
    const QList<Route *> routes = navigator->routes();
    QHash<const QWidget *, int> routeAt;
    for (qsizetype i = 1; i < routes.size(); ++i) {
        if (const QWidget *page = routes.at(i)->page())
            routeAt.insert(page, int(i));
    }
    Closing closing { navigator, int(routes.size()), {} };
    bool overPersonal = false;
    // Children stand in the order they were raised, so each page or layer
    // after the one it was opened over.
    for (QObject *child : navigator->children()) {
        const auto *part = qobject_cast<const QWidget *>(child);
        const auto *layer = qobject_cast<const ModalOverlay *>(part);
        const bool route = routeAt.contains(part);
        if (!route && !(layer && !layer->isFinished()))
            continue;
        if (closing.parts.isEmpty()) {
            const auto *panel = qobject_cast<const RightWindow *>(part);
            const QWidget *page = panel ? panel->page() : part;
            overPersonal = overPersonal || (page && page->property(kPersonal).toBool());
            if (overPersonal)
                continue;
        }
        closing.parts.append(part);
        if (route)
            closing.keptRoutes = std::min(closing.keptRoutes, routeAt.value(part));
    }
    return closing;
}

} // namespace

namespace OrganisationScope {

void lookInto(Navigator *navigator)
{
    navigator->setProperty(kLookedInto, true);
}

void markPersonal(QWidget *page)
{
    page->setProperty(kPersonal, true);
}

bool dropsInput(const QWidget *window)
{
    for (Navigator *navigator : scopedNavigators(window)) {
        const Closing closing = closingOf(navigator);
        if (std::any_of(closing.parts.cbegin(), closing.parts.cend(), TypedText::heldIn))
            return true;
    }
    return false;
}

void leave(QWidget *window)
{
    QList<Closing> closings;
    QSet<const QWidget *> closingParts;
    for (Navigator *navigator : scopedNavigators(window)) {
        closings.append(closingOf(navigator));
        for (const QWidget *part : std::as_const(closings.last().parts))
            closingParts.insert(part);
    }
    // Layers stand on a navigator or over the whole window (the pickers, the
    // panels and the questions find their host so): a layer of a navigator
    // that stays, stays. The top one goes first: the menu that made the
    // choice gives the keys back to what opened it, and the layers of tabs
    // not on show hold no keys.
    ModalOverlay::closeAll(window, [&closingParts](const ModalOverlay *layer) {
        return lookedInto(layer->parentWidget()) && !closingParts.contains(layer);
    });
    for (const Closing &closing : std::as_const(closings)) {
        if (closing.navigator)
            closing.navigator->popTo(closing.keptRoutes);
    }
}

} // namespace OrganisationScope
