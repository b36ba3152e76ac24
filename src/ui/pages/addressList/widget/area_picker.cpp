#include "ui/pages/addressList/widget/area_picker.h"

namespace AreaPicker {

namespace {

QCoro::Task<std::optional<QList<AddressInfo>>> pickWithSelector(QWidget *)
{
    co_return std::nullopt;
}

Picker &current()
{
    static Picker picker = pickWithSelector;
    return picker;
}

} // namespace

QCoro::Task<std::optional<QList<AddressInfo>>> pickServiceAreas(QWidget *context)
{
    return current()(context);
}

void setPicker(Picker picker)
{
    current() = picker ? std::move(picker) : Picker(pickWithSelector);
}

} // namespace AreaPicker
