#pragma once

class QWidget;

// The first page of each root tab: 0 home, 1 cases, 2 address book,
// 3 messages, 4 mine.
QWidget *buildTabRootPage(int tabIndex);
