#pragma once

// A stack of pages (QStackedWidget: the root tabs' pages, a list and its
// state views) as a reader meets it: a plain container, no node a reader
// speaks. Qt makes it a layered pane, which Orca names ("layered pane") on
// every move into a control it holds, though it has no name and shows only
// the page on top.
namespace StackAccess {

// Installs the stacks' nodes (once; KeyboardFocus::install does).
void install();

} // namespace StackAccess
