/*
 * Links three wheels so that each shows the children of the entry chosen in the one before. The
 * lists m_cities and m_districts mirror what the city and district wheels hold; a change handler
 * replaces the list first and refills the wheel after. The choice is not stored: the controller
 * holds a callback that reads lists and wheels when asked, installed by the constructor and
 * removed by the destructor.
 */
#include "ui/widgets/address_list_widget.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/wheel_picker.h"

#include <QHBoxLayout>
#include <QPointer>

namespace address_list_widget {

QStringList texts(const QList<AddressInfo> &nodes)
{
    QStringList result;
    result.reserve(nodes.size());
    // A node without a text still gets an empty entry, which keeps wheel positions equal to list
    // positions.
    for (const AddressInfo &node : nodes)
        result.append(node.text.value_or(QString()));
    return result;
}

WheelPicker *areaWheel()
{
    auto *wheel = new WheelPicker({}, AddressListWidget::itemHeight);
    WheelPicker::Style style;
    style.band = AppStyle::argb(0x1E767680);
    style.bandRadius = 0;
    style.text = AppStyle::argb(0xFF333333);
    style.fontSize = 14;
    style.sidePadding = 4;
    wheel->setStyle(style);
    return wheel;
}

} // namespace address_list_widget

QList<AddressInfo> AddressSelectorController::selectedAddress() const
{
    return m_provider ? m_provider() : QList<AddressInfo>();
}

AddressListWidget::AddressListWidget(
    QList<AddressInfo> provinces, std::shared_ptr<AddressSelectorController> controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(std::move(controller))
    , m_provinces(std::move(provinces))
    , m_provinceWheel(address_list_widget::areaWheel())
    , m_cityWheel(address_list_widget::areaWheel())
    , m_districtWheel(address_list_widget::areaWheel())
{
    m_provinceWheel->setAccessibleDescription(QStringLiteral("省"));
    m_cityWheel->setAccessibleDescription(QStringLiteral("市"));
    m_districtWheel->setAccessibleDescription(QStringLiteral("区"));
    // The wheels open on the first province and its first city. Each level is checked because
    // first() must not be called on an empty list.
    if (!m_provinces.isEmpty()) {
        m_cities = m_provinces.first().nodes;
        if (!m_cities.isEmpty())
            m_districts = m_cities.first().nodes;
    }
    m_provinceWheel->setItems(address_list_widget::texts(m_provinces));
    m_cityWheel->setItems(address_list_widget::texts(m_cities));
    m_districtWheel->setItems(address_list_widget::texts(m_districts));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (WheelPicker *wheel : { m_provinceWheel, m_cityWheel, m_districtWheel })
        row->addWidget(wheel, 1, Qt::AlignTop);

    // Connected only after the wheels are filled, so the initial filling does not run the
    // handlers. The district wheel needs no handler, as nothing hangs on it.
    connect(m_provinceWheel, &WheelPicker::currentIndexChanged, this, &AddressListWidget::provinceChanged);
    connect(m_cityWheel, &WheelPicker::currentIndexChanged, this, &AddressListWidget::cityChanged);
    if (m_controller) {
        // The controller is shared and may outlive this widget; the guarded pointer makes a late
        // call answer an empty list.
        m_controller->statisticsSelectedAddress([self = QPointer<AddressListWidget>(this)] {
            return self ? self->currentChoice() : QList<AddressInfo>();
        });
    }
}

AddressListWidget::~AddressListWidget()
{
    if (m_controller)
        m_controller->statisticsSelectedAddress({});
}

void AddressListWidget::provinceChanged(int index)
{
    if (m_provinces.isEmpty())
        return;
    // The new cities and districts are in place before either wheel is touched, so a cityChanged()
    // set off by the turning back reads the new province's cities. value() answers a default entry
    // for an index out of range.
    m_cities = m_provinces.value(index).nodes;
    m_districts = m_cities.isEmpty() ? QList<AddressInfo>() : m_cities.first().nodes;
    m_districtWheel->setItems(address_list_widget::texts(m_districts));
    m_cityWheel->setItemsTurningBack(address_list_widget::texts(m_cities), turnBackMs);
}

void AddressListWidget::cityChanged(int index)
{
    if (m_cities.isEmpty())
        return;
    m_districts = m_cities.value(index).nodes;
    m_districtWheel->setItemsTurningBack(address_list_widget::texts(m_districts), turnBackMs);
}

QList<AddressInfo> AddressListWidget::currentChoice() const
{
    const auto entry = [](const QList<AddressInfo> &list, const WheelPicker *wheel) -> const AddressInfo * {
        if (list.isEmpty())
            return nullptr;
        // The wheel's index is clamped to the list, since the two may disagree while a wheel is
        // being refilled: index 5 with 3 entries reads entry 2, and -1 reads entry 0.
        return &list.at(qBound(0, wheel->currentIndex(), int(list.size()) - 1));
    };
    const AddressInfo *province = entry(m_provinces, m_provinceWheel);
    const AddressInfo *city = entry(m_cities, m_cityWheel);
    if (!province || !city)
        return {};
    // The entries are copied, because the pointers lead into the member lists and hold only until
    // a handler replaces those.
    QList<AddressInfo> choice { *province, *city };
    if (const AddressInfo *district = entry(m_districts, m_districtWheel))
        choice.append(*district);
    return choice;
}

#include "moc_address_list_widget.cpp"
