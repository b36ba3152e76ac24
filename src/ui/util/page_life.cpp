/*
 * Cuts a page off from its surroundings while its widgets may still exist. leave marks the page
 * with a dynamic property, then goes through the page and its descendants; hasLeft looks for that
 * mark from an object upwards.
 */
#include "ui/util/page_life.h"

#include "util/event_bus.h"
#include "view_model/app_models.h"
#include "view_model/base/base_model.h"
#include "view_model/company_select_model.h"
#include "view_model/j_push_model.h"
#include "view_model/tab_model.h"
#include "view_model/user_model.h"

#include <QMetaMethod>

namespace {

const char kLeftProperty[] = "chengxiPageLeft";

// An app-wide model's change notification (the one thing pages follow of it).
QMetaMethod pageLifeChangedSignal(const QObject *model)
{
    const QMetaObject *type = model->metaObject();
    return type->method(type->indexOfSignal("changed()"));
}

} // namespace

void PageLife::leave(QWidget *page)
{
    if (!page || page->property(kLeftProperty).toBool())
        return;
    // Set before the models are disposed, so code that runs during the teardown already gets true
    // from hasLeft.
    page->setProperty(kLeftProperty, true);
    QList<QObject *> members { page };
    members.append(page->findChildren<QObject *>());
    QList<QObject *> sources;
    if (const AppModels *shared = AppModels::instance())
        sources = { shared->jPushModel(), shared->userModel(), shared->tabModel(), shared->companySelectModel() };
    for (QObject *member : std::as_const(members)) {
        // The empty QMetaMethod is a wildcard: whatever the member connected to this changed()
        // signal is cut, while its connections to the source's other signals stay.
        for (QObject *source : std::as_const(sources))
            QObject::disconnect(source, pageLifeChangedSignal(source), member, QMetaMethod());
        EventBus::instance().removeListenersOf(member);
        if (auto *model = qobject_cast<BaseModel *>(member))
            model->dispose();
    }
}

bool PageLife::hasLeft(const QObject *object)
{
    // The object itself is checked first; null answers false.
    for (const QObject *w = object; w; w = w->parent()) {
        if (w->property(kLeftProperty).toBool())
            return true;
    }
    return false;
}
