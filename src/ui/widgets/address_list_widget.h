#pragma once

#include "model/entity/address_info.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class WheelPicker;

// Reads the current choice of the area wheels back for their dialog.
class AddressSelectorController
{
public:
    using Provider = std::function<QList<AddressInfo>()>;

    // Installed by the wheels while they are shown.
    void statisticsSelectedAddress(Provider provider) { m_provider = std::move(provider); }
    // The wheels' choice; empty without wheels.
    QList<AddressInfo> selectedAddress() const;

private:
    Provider m_provider;
};

// Three linked wheels over the area tree: provinces, their cities and the
// chosen city's districts. A new province sends the city wheel back to its
// first city (200 ms) and shows that city's districts; a new city sends the
// district wheel back the same way.
class AddressListWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int itemHeight = 36;
    static constexpr int turnBackMs = 200;

    AddressListWidget(QList<AddressInfo> provinces, std::shared_ptr<AddressSelectorController> controller,
        QWidget *parent = nullptr);
    ~AddressListWidget() override;

    WheelPicker *provinceWheel() const { return m_provinceWheel; }
    WheelPicker *cityWheel() const { return m_cityWheel; }
    WheelPicker *districtWheel() const { return m_districtWheel; }

    // [province, city] or [province, city, district]; empty unless both a
    // province and a city are on show.
    QList<AddressInfo> currentChoice() const;

private:
    void provinceChanged(int index);
    void cityChanged(int index);

    std::shared_ptr<AddressSelectorController> m_controller;
    QList<AddressInfo> m_provinces;
    QList<AddressInfo> m_cities;
    QList<AddressInfo> m_districts;
    WheelPicker *m_provinceWheel;
    WheelPicker *m_cityWheel;
    WheelPicker *m_districtWheel;
};
