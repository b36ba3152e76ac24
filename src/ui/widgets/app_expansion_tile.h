#pragma once

#include "ui/widgets/my_expansion_tile.h"

// The plain expansion tile: title first, a light grey chevron at the end
// that turns over while open, white in both states.
class APPExpansionTile : public MyExpansionTile
{
    Q_OBJECT
public:
    explicit APPExpansionTile(const Options &options, QWidget *parent = nullptr);
};
