/*
 * Fixes the arrow's place and colour for MyExpansionTile and passes the options on unchanged.
 */
#include "ui/widgets/app_expansion_tile.h"

#include "ui/widgets/app_style.h"

APPExpansionTile::APPExpansionTile(const Options &options, QWidget *parent)
    : MyExpansionTile(options, ArrowPlace::trailing, AppStyle::argb(0xFFCCCCCC), parent)
{
}

#include "moc_app_expansion_tile.cpp"
