// The adapter query: model, OEM data, PCI data, the PCI functions and
// ports, flash and firmware versions, and the VPD.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_values.h"
#include "ixoadapter_query.h"
#include "xel_ioctl.h"
#include "xell_adapter.h"
#include "xell_boot.h"
#include "xell_flash.h"
#include "xell_state.h"
#include "xell_vpd.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using query_t = ixo_adapter_query_data;


void ixo_label(const char *label, const std::string &value)
{
    std::printf("%-20s%s\n", label, value.c_str());
}

void ixo_label_hex(const char *label, unsigned value)
{
    std::printf("%-20s%s%04x\n", label, "0x", value);
}


void ixo_print_oem_info(const xel_mfg_vpd_s &vpd, bool oem)
{
    std::printf("%-20s%s\n", "\tOEM info:", ixo_adapter_oem_info(vpd, oem).c_str());
}

void ixo_print_oem_block(const xel_mfg_vpd_s &vpd)
{
    auto details = ixo_adapter_oem_details(vpd);
    if (details.empty())
        return;
    std::printf("OEM Details:\n");
    for (const auto &[label, value] : details)
        ixo_label(label.c_str(), value);
}

void print_pci_vpd_data(const xel_mfg_vpd_s &vpd)
{
    using end = ixo_vpd_items::end;
    ixo_vpd_items v = ixo_adapter_vpd_items(vpd);
    if (v.reached == end::unsupported)
        return;
    if (v.reached == end::size_failed) {
        std::printf("%s Exiting...\n", xell_status_to_string(v.status));
        return;
    }
    std::printf("\n");
    if (v.reached == end::no_memory) {
        std::printf("Not Enough Memory for VPD. Exiting...\n");
        return;
    }
    std::printf(v.oem ? "OEM VPD Details: \n" : "Tessary VPD Details:\n");
    if (v.reached == end::read_failed) {
        std::printf("%s Exiting...\n", xell_status_to_string(v.status));
        return;
    }
    for (const auto &[name, value] : v.items) {
        if (!name.empty())
            std::printf("\t%-19s%s\n", (name + ":").c_str(), value.c_str());
        else
            std::printf("\t%s\n", value.c_str());
    }
}

// ---- gathering ---------------------------------------------------------------

void ixo_gather_pci_functions(xell_adapter_t *adapter, int port_count, query_t &q)
{
    for (int p = 0; p < port_count; p++) {
        xell_port_t *port = xell_adapter_get_port(adapter, p);
        if (port == nullptr)
            break;
        for (int position = 0; position < xell_port_get_ioc_count(port); position++) {
            xell_t *ioc = xell_port_get_ioc(port, position);
            xel_ioc_attr_t attr{};
            if (ioc == nullptr || xell_ioc_get_attr(ioc, &attr) != XEL_STATUS_OK)
                continue;
            q.pci_functions.push_back({static_cast<int>(attr.pci_attr.pcifn), attr.pci_attr.ssid,
                                       xell_ioc_get_port_id(ioc), static_cast<int>(attr.ioc_type)});
            xell_ioc_close(ioc);
        }
    }
}

// A function whose attributes cannot be read ends the section there.
int ixo_gather_ports(xell_adapter_t *adapter, int port_count, query_t &q)
{
    for (int p = 0; p < port_count; p++) {
        xell_port_t *port = xell_adapter_get_port(adapter, p);
        if (port == nullptr)
            continue;
        q.ports.push_back({p, {}});
        for (int position = 0; position < xell_port_get_ioc_count(port); position++) {
            xell_t *ioc = xell_port_get_ioc(port, position);
            if (ioc == nullptr)
                continue;
            xel_ioc_attr_t attr{};
            xel_status_t status = xell_ioc_get_attr(ioc, &attr);
            if (status != XEL_STATUS_OK) {
                xell_ioc_close(ioc);
                return status;
            }
            query_t::port_function fn;
            fn.name = xell_ioc_get_name(ioc);
            fn.ioc_type = static_cast<int>(attr.ioc_type);
            if (attr.ioc_type == 1 || attr.ioc_type == 2) {
                fn.pwwn = xell_ioc_get_pwwn(ioc);
                fn.nwwn = xell_ioc_get_nwwn(ioc);
            } else {
                fn.mac = xell_ioc_get_mac(ioc);
            }
            char devpath[256], hwpath[32], ad_hwpath[32];
            xell_ioc_get_path(ioc, devpath, hwpath, ad_hwpath);
            fn.hw_path = hwpath;
            q.ports.back().functions.push_back(fn);
            xell_ioc_close(ioc);
        }
    }
    return 0;
}

int ixo_gather_adapter(xell_adapter_t *adapter, query_t &q)
{
    xell_t *ioc = xell_adapter_get_first_ioc(adapter);
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    q.index = xell_ioc_get_adapter_id(ioc);
    int port_count = xell_adapter_get_port_count(q.index);
    xel_status_t status = xell_ioc_get_attr(ioc, &q.attr);
    if (status != XEL_STATUS_OK) {
        xell_ioc_close(ioc);
        return status;
    }
    q.have_flash = xell_flash_get_attr(ioc, &q.flash) == XEL_STATUS_OK;
    char cfg_ver[65] = {};
    if (q.have_flash && xell_boot_get_cfg_version(ioc, cfg_ver) != XEL_STATUS_OK)
        std::snprintf(cfg_ver, sizeof cfg_ver, "NA");
    q.cfg_version = cfg_ver;
    char serial[64] = {}, model[256] = {}, hwpath[64] = {};
    xell_adapter_get_serial_num(adapter, serial);
    xell_adapter_get_model(adapter, model);
    xell_adapter_get_hw_path(adapter, hwpath);
    q.serial = serial;
    q.model = model;
    q.hw_path = hwpath;
    const char *name = xell_adapter_get_name(q.index);
    q.name = name != nullptr ? name : "";
    xell_ioc_close(ioc);
    ixo_gather_pci_functions(adapter, port_count, q);
    q.port_status = ixo_gather_ports(adapter, port_count, q);
    return 0;
}

// ---- the text ----------------------------------------------------------------

void ixo_print_pci_info(const query_t &q)
{
    for (const query_t::pci_function &fn : q.pci_functions) {
        std::printf("%s%d%s\n", "\tPCI function", fn.pcifn, ":");
        ixo_label_hex("\t        ssid:", fn.ssid);
        std::printf("%-20s%d\n", "\t        port:", fn.port);
        ixo_label("\t        type:", ixo_adapter_fn_type(fn.ioc_type));
    }
}

void ixo_print_port_info(const query_t &q)
{
    std::printf("Port Information:\n");
    for (const query_t::port_entry &port : q.ports) {
        std::printf("\tPort %d:\n", port.port);
        for (const query_t::port_function &fn : port.functions) {
            ixo_label("\t        name:", fn.name);
            if (fn.ioc_type == 1 || fn.ioc_type == 2) {
                std::printf("%-20s", "\t        pwwn:");
                ixo_print_pwwn(fn.pwwn);
                std::printf("\n%-20s", "\t        nwwn:");
                ixo_print_pwwn(fn.nwwn);
                std::printf("\n");
            } else {
                std::printf("%-20s", "\t        mac:");
                ixo_print_mac(fn.mac);
                std::printf("\n");
            }
            ixo_label("\t        hwpath:", fn.hw_path);
        }
    }
}

void ixo_print_adapter_info(const query_t &q)
{
    const xel_adapter_attr_s &ad = q.attr.adapter_attr;
    std::printf("Adapter Information:\n");
    std::printf("%-20s%s%s\n", "\tmodel info:", q.model.c_str(), ad.prototype != 0 ? "(PROTOTYPE)" : "");
    ixo_print_oem_info(ad.vpd, ixo_adapter_vpd_oem(ad.vpd));
    std::printf("%-20s%d\n", "\tnum ports:", ad.nports);
    if (q.verbose)
        ixo_label("\tchip revision:", ixo_adapter_field(reinterpret_cast<const uint8_t *>(q.attr.pci_attr.chip_rev), 0,
                                                sizeof q.attr.pci_attr.chip_rev));
    ixo_label("\thw path:", q.hw_path);
    ixo_label("\tSerial Num:", q.serial);
    ixo_label("\tname:", q.name);
}

void ixo_print_pci_attr(const xel_ioc_attr_t &attr)
{
    const xel_adapter_attr_s &ad = attr.adapter_attr;
    std::printf("PCI Information:\n");
    ixo_label_hex("\tvendor id:", attr.pci_attr.vendor_id);
    ixo_label_hex("\tdevice id:", attr.pci_attr.device_id);
    ixo_label_hex("\tssvid:", attr.pci_attr.ssvid);
    std::printf("%-20s%s%d\n", "\tPCIe Gen:", "Gen", ad.pcie_gen);
    std::printf("%-20s%d%s%d%s\n", "\tPCIe lanes:", ad.pcie_lanes, "(Initial number of lanes = ", ad.pcie_lanes_orig,
                ")");
}

void ixo_print_flash_info(const query_t &q)
{
    const xel_ioc_attr_t &attr = q.attr;
    std::printf("Flash Information:\n");
    if (q.have_flash) {
        ixo_label("\tstatus:", xell_flash_status_to_string(static_cast<int32_t>(q.flash.status)));
        std::printf("\toption ROM version:\n");
        ixo_label("\t        current:", ixo_adapter_field(reinterpret_cast<const uint8_t *>(attr.driver_attr.bios_ver), 0,
                                                  sizeof attr.driver_attr.bios_ver));
        ixo_label("\t        flashed:", q.cfg_version);
    } else {
        ixo_label("\tstatus:", "NA");
    }
    ixo_label("\tfw version:",
              ixo_adapter_field(reinterpret_cast<const uint8_t *>(attr.driver_attr.fw_ver), 0, sizeof attr.driver_attr.fw_ver));
    std::printf("\n");
}

void ixo_print_adapter_query(const query_t &q)
{
    ixo_print_adapter_info(q);
    ixo_print_pci_attr(q.attr);
    ixo_print_pci_info(q);
    ixo_print_port_info(q);
    if (q.port_status != 0)
        return;
    ixo_print_flash_info(q);
    const xel_mfg_vpd_s &vpd = q.attr.adapter_attr.vpd;
    if (ixo_adapter_vpd_oem(vpd)) {
        ixo_print_oem_block(vpd);
        print_pci_vpd_data(vpd);
    }
}

} // namespace

std::string ixo_adapter_oem_info(const xel_mfg_vpd_s &vpd, bool oem)
{
    const uint8_t *d = vpd.data;
    if (!oem)
        return "N/A";
    if (vpd.vendor == 1)
        return "IBM - PN:" + ixo_adapter_field(d, 80, 16) + ", FRU:" + ixo_adapter_field(d, 112, 16) +
               ", SN:" + ixo_adapter_field(d, 128, 24);
    if (vpd.vendor == 2)
        return "HP - PN:" + ixo_adapter_field(d, 64, 16) + ", SN:" + ixo_adapter_field(d, 96, 16);
    if (vpd.vendor == 3)
        return "DELL - PN:" + ixo_adapter_field(d, 64, 16) + ", SN:" + ixo_adapter_field(d, 96, 32);
    return std::string(reinterpret_cast<const char *>(d + 3), xell_vpd_id_string_len(d));
}

std::vector<std::pair<std::string, std::string>> ixo_adapter_oem_details(const xel_mfg_vpd_s &vpd)
{
    const uint8_t *d = vpd.data;
    if (vpd.vendor == 1)
        return {{"\tOEM:", "IBM"},
                {"\tProduct Desc:", ixo_adapter_field(d, 0, 80)},
                {"\tpart num:", ixo_adapter_field(d, 80, 16)},
                {"\tEC Level:", ixo_adapter_field(d, 96, 16)},
                {"\tFRU num:", ixo_adapter_field(d, 112, 16)},
                {"\tserial num:", ixo_adapter_field(d, 128, 24)}};
    if (vpd.vendor == 2)
        return {{"\tOEM", "HP"},
                {"\tProduct Desc:", ixo_adapter_field(d, 0, 64)},
                {"\tpart num:", ixo_adapter_field(d, 64, 16)},
                {"\tEDC:", ixo_adapter_field(d, 80, 16)},
                {"\tmisc:", ixo_adapter_field(d, 112, 16)},
                {"\tMDC:", ixo_adapter_field(d, 128, 8)},
                {"\tserial num:", ixo_adapter_field(d, 96, 16)}};
    if (vpd.vendor == 3)
        return {{"\tOEM:", "DELL"},
                {"\tProduct ID:", ixo_adapter_field(d, 0, 64)},
                {"\tpart num:", ixo_adapter_field(d, 64, 16)},
                {"\tEDC:", ixo_adapter_field(d, 80, 16)},
                {"\tserial num:", ixo_adapter_field(d, 96, 32)}};
    return {};
}

std::string ixo_adapter_field(const uint8_t *data, size_t offset, size_t width)
{
    const char *text = reinterpret_cast<const char *>(data + offset);
    return std::string(text, strnlen(text, width));
}

bool ixo_adapter_vpd_oem(const xel_mfg_vpd_s &vpd)
{
    if (vpd.version == 0 || vpd.len == 0)
        return false;
    return vpd.vendor <= 3 || vpd.vendor >= 8;
}

const char *ixo_adapter_fn_type(int ioc_type)
{
    return ioc_type == 1 ? "FC" : ioc_type == 2 ? "FC/FCoE" : "Ethernet";
}

ixo_vpd_items ixo_adapter_vpd_items(const xel_mfg_vpd_s &vpd)
{
    using end = ixo_vpd_items::end;
    ixo_vpd_items v;
    int count = 0;
    v.status = xell_vpd_get_size(vpd.data, &count, &v.oem, vpd.vendor);
    if (v.status == XEL_STATUS_UNSUPP_VENDOR) {
        v.reached = end::unsupported;
        return v;
    }
    if (v.status != XEL_STATUS_OK) {
        v.reached = end::size_failed;
        return v;
    }
    std::vector<xell_vpd_name_value_t> items;
    try {
        items.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        v.reached = end::no_memory;
        return v;
    }
    v.status = xell_vpd_populate_params(vpd.data, vpd.vendor, items.data(), count);
    if (v.status != XEL_STATUS_OK) {
        v.reached = end::read_failed;
        return v;
    }
    for (const auto &item : items)
        v.items.emplace_back(item.name, item.value);
    return v;
}

int ixo_adapter_query(char **argv, int argc, ixo_id_t *id)
{
    ixo_json_typed_row();
    if (argc > 4 && std::strcmp(argv[4], "-v") != 0)
        return E_CLI_INCORRECT_CMD;
    query_t q;
    q.verbose = argc > 4;
    int status = ixo_gather_adapter(id->adapter, q);
    if (status != 0)
        return status;
    if (ixo_json_enabled())
        ixo_adapter_query_json(q);
    else
        ixo_print_adapter_query(q);
    return q.port_status;
}
