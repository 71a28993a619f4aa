// bootdup --query and --swquery as JSON: each PCI function of the
// inventory with the identifiers and versions its XML entry carries.
#include "ixo_fixed_text.h"
#include "ixo_json.h"
#include "ixobootdup.h"

#include <cstring>
#include <string>

namespace {

// Takes the field as an array reference so that ixo_fixed_text receives its size N along with it,
// then trims the result into a JSON value.
template <size_t N> ixo_json_t ixo_field_json(const char (&text)[N])
{
    return ixo_json_trimmed(ixo_fixed_text(text).c_str());
}

} // namespace

void ixo_bootdup_device_json(const ixo_bootdup_device &device, bool firmware)
{
    // device.first is dereferenced without a check, so it must be set. The vendor, device and
    // subsystem IDs, the description and the model come from the adapter's first function, while
    // the subsystem vendor and the driver version come from this function's attr.
    const xel_ioc_attr_t &first = *device.first;
    ixo_json_t obj{{"adapter", device.adapter}, {"vendor_id", first.pci_attr.vendor_id}};
    // With firmware the entry takes the --query shape, with PCI identifiers and the boot
    // configuration's version; without it the entry gets only the driver version besides adapter,
    // vendor and model.
    if (firmware) {
        obj["pci_address"] = ixo_json_trimmed(device.hwpath);
        obj["device_id"] = first.pci_attr.device_id;
        obj["subsystem_id"] = first.pci_attr.ssid;
        obj["subsystem_vendor_id"] = device.attr->pci_attr.ssvid;
        obj["description"] = ixo_field_json(first.adapter_attr.model_descr);
        obj["firmware_version"] = ixo_json_trimmed(device.firmware_version);
    } else {
        obj["driver_version"] = ixo_field_json(device.attr->driver_attr.driver_ver);
    }
    obj["model"] = ixo_field_json(first.adapter_attr.model);
    // Appends to the shared "devices" array, so entries appear in the order of the calls.
    ixo_json_data()["devices"].push_back(std::move(obj));
}
