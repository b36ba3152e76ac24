#pragma once

#include "model/entity/address_info.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QWidget;

// The service areas of an organisation, chosen in the area selector without
// parent chains; none when it was closed without a choice.
namespace AreaPicker {

using Picker = std::function<QCoro::Task<std::optional<QList<AddressInfo>>>(QWidget *context)>;

[[nodiscard]] QCoro::Task<std::optional<QList<AddressInfo>>> pickServiceAreas(QWidget *context);
// Replaces the selector (tests); an empty picker puts the selector back.
void setPicker(Picker picker);

} // namespace AreaPicker
