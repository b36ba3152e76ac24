#pragma once

#include "ui/router/navigator.h"

// The nested navigator of one root tab: "/" is the tab's own page, every
// other name goes to the route table, so pages opened from inside a tab stay
// to the right of the rail.
class TabNavigator final : public Navigator
{
    Q_OBJECT
public:
    explicit TabNavigator(int tabIndex, QWidget *parent = nullptr);

    int tabIndex() const { return m_tabIndex; }

private:
    int m_tabIndex;
};
