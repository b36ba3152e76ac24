#pragma once

#include <functional>

class QWidget;

// Turns a click on a widget that is no button (a card, a read-only field)
// into its tap: a press and a release on it, without a drag, as a button's
// click. A release whose press was elsewhere, and the release that ends a
// double click, are no tap. The widget keeps its other mouse handling.
void installClickFilter(QWidget *target, std::function<void()> onTap);
