#pragma once

#include "model/entity/address_info.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class QWidget;

// Picks one area with the three linked wheels in a centre dialog over the
// host (the nearest navigator), named `name` (the field it fills):
// [province, city] or [province, city, district]; none for "取消", a click
// beside it, or a choice without a city.
[[nodiscard]] QCoro::Task<std::optional<QList<AddressInfo>>> showAddressSelected(
    QWidget *host, const QString &name, QList<AddressInfo> provinces);
