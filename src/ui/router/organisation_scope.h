#pragma once

class Navigator;
class QWidget;

// What another selected organisation closes. A pushed page or a layer
// belongs to the organisation unless it is marked as the person's own (their
// profile, feedback, settings, messages, bank cards) or was opened over one
// that is. In each navigator looked into (a tab's), a switch closes the first
// pushed page or layer of the organisation and everything that stands over
// it; what lies beneath stays where the person left it. Layers over the
// whole window (questions, menus, centred pickers) all close.
namespace OrganisationScope {

// A navigator whose pages and layers a switch looks into.
void lookInto(Navigator *navigator);
// A page (pushed, or a panel's) of the person's own.
void markPersonal(QWidget *page);

// Whether what a switch would close in the window holds input the person
// typed and has not sent (a field reading otherwise than the program left it).
bool dropsInput(const QWidget *window);

// Closes what a switch closes in the window, at once: the layers top first,
// then the pages, none sliding out.
void leave(QWidget *window);

} // namespace OrganisationScope
