// adapter --query as JSON: "adapter".
#include "ixo_json.h"
#include "ixoadapter_query.h"
#include "ixo_stats_json.h"
#include "xell_state.h"

namespace {

using query_t = ixo_adapter_query_data;

std::string ixo_chars(const char *field, size_t width)
{
    // Bounds the field at its array size, as the text renderer does.
    return ixo_adapter_field(reinterpret_cast<const uint8_t *>(field), 0, width);
}

ixo_json_t ixo_text_or_null(const std::string &text)
{
    // Passes the C string on to ixo_json_text.
    return ixo_json_text(text.c_str());
}

ixo_json_t ixo_pci(const query_t &q)
{
    const xel_adapter_attr_s &ad = q.attr.adapter_attr;
    // The PCI ids stay numbers here, where the text prints them as hex.
    ixo_json_t pci{{"vendor_id", q.attr.pci_attr.vendor_id},
                   {"device_id", q.attr.pci_attr.device_id},
                   {"ssvid", q.attr.pci_attr.ssvid},
                   {"pcie_gen", ad.pcie_gen},
                   {"pcie_lanes", ad.pcie_lanes},
                   {"pcie_lanes_initial", ad.pcie_lanes_orig}};
    ixo_json_t functions = ixo_json_t::array();
    for (const query_t::pci_function &fn : q.pci_functions)
        functions.push_back({{"pci_function", fn.pcifn},
                             {"ssid", fn.ssid},
                             {"port", fn.port},
                             {"type", ixo_adapter_fn_type(fn.ioc_type)}});
    pci["functions"] = std::move(functions);
    return pci;
}

ixo_json_t ixo_ports(const query_t &q)
{
    ixo_json_t ports = ixo_json_t::array();
    for (const query_t::port_entry &port : q.ports) {
        ixo_json_t functions = ixo_json_t::array();
        for (const query_t::port_function &fn : port.functions) {
            bool storage = fn.ioc_type == 1 || fn.ioc_type == 2;
            // Every entry has all five keys: storage functions fill both WWNs and leave mac null,
            // and all other functions do the reverse.
            functions.push_back({{"name", ixo_text_or_null(fn.name)},
                                 {"pwwn", storage ? ixo_json_t(ixo_json_wwn(fn.pwwn)) : ixo_json_t(nullptr)},
                                 {"nwwn", storage ? ixo_json_t(ixo_json_wwn(fn.nwwn)) : ixo_json_t(nullptr)},
                                 {"mac", storage ? ixo_json_t(nullptr) : ixo_json_t(ixo_json_mac(fn.mac))},
                                 {"pci_address", ixo_text_or_null(fn.hw_path)}});
        }
        ports.push_back({{"port", port.port}, {"functions", std::move(functions)}});
    }
    return ports;
}

ixo_json_t ixo_flash(const query_t &q)
{
    const xel_ioc_driver_attr_s &driver = q.attr.driver_attr;
    // The keys start as null so that they exist when the flash was not read, matching the text's
    // "NA".
    ixo_json_t flash{{"status", nullptr}, {"option_rom_version", nullptr}, {"option_rom_flashed_version", nullptr}};
    if (q.have_flash) {
        flash["status"] = ixo_json_text(xell_flash_status_to_string(static_cast<int32_t>(q.flash.status)));
        flash["option_rom_version"] = ixo_text_or_null(ixo_chars(driver.bios_ver, sizeof driver.bios_ver));
        flash["option_rom_flashed_version"] = ixo_text_or_null(q.cfg_version);
    }
    // The firmware version comes from the driver attributes and is set whether or not the flash
    // was read.
    flash["fw_version"] = ixo_text_or_null(ixo_chars(driver.fw_ver, sizeof driver.fw_ver));
    return flash;
}

// The OEM details and the product data, as the text shows them after the
// flash section.
void ixo_product_data(ixo_json_t &adapter, const xel_mfg_vpd_s &vpd)
{
    // Both keys are set to null first so that they exist even when the data is not an OEM's.
    adapter["oem_details"] = nullptr;
    adapter["vpd"] = nullptr;
    if (!ixo_adapter_vpd_oem(vpd))
        return;
    auto details = ixo_adapter_oem_details(vpd);
    if (!details.empty()) {
        ixo_json_t oem = ixo_json_t::object();
        for (const auto &[label, value] : details)
            oem[ixo_stats_key(label.c_str())] = value;
        adapter["oem_details"] = std::move(oem);
    }
    ixo_vpd_items v = ixo_adapter_vpd_items(vpd);
    // Only a complete read gives the vpd array. An unsupported vendor leaves null without a
    // message, and every other stage leaves null with an error message, as in the text.
    if (v.reached == ixo_vpd_items::end::read) {
        ixo_json_t items = ixo_json_t::array();
        for (const auto &[name, value] : v.items)
            items.push_back({{"name", ixo_text_or_null(name)}, {"value", value}});
        adapter["vpd"] = std::move(items);
    } else if (v.reached != ixo_vpd_items::end::unsupported) {
        ixo_json_message(IXO_ERROR, std::string(xell_status_to_string(v.status)) + " Exiting...");
    }
}

} // namespace

void ixo_adapter_query_json(const ixo_adapter_query_data &q)
{
    const xel_adapter_attr_s &ad = q.attr.adapter_attr;
    ixo_json_t adapter{{"adapter", q.index},
                       {"model", ixo_text_or_null(q.model)},
                       {"prototype", ad.prototype != 0},
                       {"oem_info", ixo_json_text(ixo_adapter_oem_info(ad.vpd, ixo_adapter_vpd_oem(ad.vpd)).c_str())},
                       {"port_count", ad.nports}};
    // The chip revision is null unless -v was given.
    adapter["chip_revision"] =
        q.verbose ? ixo_text_or_null(ixo_chars(q.attr.pci_attr.chip_rev, sizeof q.attr.pci_attr.chip_rev))
                  : ixo_json_t(nullptr);
    adapter["pci_address"] = ixo_text_or_null(q.hw_path);
    adapter["serial_number"] = ixo_text_or_null(q.serial);
    adapter["name"] = ixo_text_or_null(q.name);
    adapter["pci"] = ixo_pci(q);
    adapter["ports"] = ixo_ports(q);
    // After a port read failure the three keys are still present as null, so the document keeps
    // its shape.
    if (q.port_status == 0) {
        adapter["flash"] = ixo_flash(q);
        ixo_product_data(adapter, ad.vpd);
    } else {
        adapter["flash"] = nullptr;
        adapter["oem_details"] = nullptr;
        adapter["vpd"] = nullptr;
    }
    ixo_json_data()["adapter"] = std::move(adapter);
}
