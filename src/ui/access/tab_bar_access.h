#pragma once

// How a reader meets a row of tabs (QTabBar): a page tab list named by its
// own name, else by the tab on show, which is told as it changes; each tab a
// page tab, the one on show SELECTED, whose Press shows it as a click does.
namespace TabBarAccess {

// Once per process, before the first tab bar is read.
void install();

} // namespace TabBarAccess
