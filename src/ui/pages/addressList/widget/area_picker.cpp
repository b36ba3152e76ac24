/*
 * Sends each request for service areas through one replaceable function object, which starts out
 * as the built-in selector. Whether that selector opens a dialog or answers none is settled at
 * compile time.
 */
#include "ui/pages/addressList/widget/area_picker.h"

// The area selector comes with its own change; until then nothing is chosen.
#if __has_include("ui/pages/addressList/selector/address_selector_dialog_page.h")
#include "ui/pages/addressList/selector/address_selector_dialog_page.h"
#define CHENGXI_ORGS_AREA_SELECTOR 1
#endif

namespace AreaPicker {

namespace {

QCoro::Task<std::optional<QList<AddressInfo>>> pickWithSelector([[maybe_unused]] QWidget *context)
{
#ifdef CHENGXI_ORGS_AREA_SELECTOR
    std::optional<QList<AddressInfo>> areas
        = co_await showAddressSelectDialog(context, QStringLiteral("服务区域"), false);
    co_return areas;
#else
    co_return std::nullopt;
#endif
}

Picker &current()
{
    // Built on first use and returned by reference, so setPicker can assign to the same object
    // pickServiceAreas calls.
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
