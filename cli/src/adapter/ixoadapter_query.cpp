// The adapter query: model, OEM data, PCI data, the PCI functions and
// ports, flash and firmware versions, and the VPD.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_stats_json.h"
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

// The VPD lines: a name padded to 19 columns, or a value alone.
void ixo_show_vpd_items(const ixo_show &sh, const xel_mfg_vpd_s &vpd)
{
    using end = ixo_vpd_items::end;
    // Reading stops at the first stage that fails. Each stage prints differently below, so the
    // order of these checks matters.
    ixo_vpd_items v = ixo_adapter_vpd_items(vpd);
    // An unsupported vendor prints nothing at all, not even the blank separator line.
    if (v.reached == end::unsupported)
        return;
    if (v.reached == end::size_failed) {
        ixo_out(IXO_ERROR, "%s Exiting...\n", xell_status_to_string(v.status));
        return;
    }
    // The blank line comes after the size check, so a size failure prints only its error. A memory
    // failure prints the blank line and then its message.
    sh.line("");
    if (v.reached == end::no_memory) {
        ixo_out_text(IXO_ERROR, "Not Enough Memory for VPD. Exiting...\n");
        return;
    }
    // The heading follows the oem flag reported by xell_vpd_get_size, not ixo_adapter_vpd_oem.
    sh.line(v.oem ? "OEM VPD Details: " : "Tessary VPD Details:");
    if (v.reached == end::read_failed) {
        ixo_out(IXO_ERROR, "%s Exiting...\n", xell_status_to_string(v.status));
        return;
    }
    ixo_show items = sh.list("vpd");
    for (const auto &[name, value] : v.items) {
        // Entries have no label of their own and are indented by one tab.
        ixo_show item = items.entry(nullptr, "\t");
        // An item without a name prints its value alone and records a null name in the document.
        if (name.empty()) {
            item.line(value.c_str());
            item.member("name", nullptr);
        } else {
            // A name and colon fill 19 columns before the value, e.g. "EC:" then 16 spaces then
            // the value.
            item.line(ixo_format("%-19s%s", (name + ":").c_str(), value.c_str()).c_str());
            item.member("name", name);
        }
        item.member("value", value);
    }
}

// The OEM block and the VPD, shown for an OEM's data only.
void ixo_show_product_data(const ixo_show &sh, const xel_mfg_vpd_s &vpd)
{
    bool oem = ixo_adapter_vpd_oem(vpd);
    // Data that is not an OEM's gives no details, so when(false) suppresses the whole section.
    auto details = oem ? ixo_adapter_oem_details(vpd) : decltype(ixo_adapter_oem_details(vpd)){};
    ixo_show block = sh.when(!details.empty()).section("oem_details", "OEM Details:");
    for (const auto &[label, value] : details)
        block.text(ixo_stats_key(label.c_str()).c_str(), label.c_str(), value);
    sh.absent("vpd");
    if (oem)
        ixo_show_vpd_items(sh, vpd);
}

// ---- gathering ---------------------------------------------------------------

void ixo_gather_pci_functions(xell_adapter_t *adapter, int port_count, query_t &q)
{
    // The first missing port ends the walk here, whereas ixo_gather_ports skips a missing port and
    // goes on.
    for (int p = 0; p < port_count; p++) {
        xell_port_t *port = xell_adapter_get_port(adapter, p);
        if (port == nullptr)
            break;
        for (int position = 0; position < xell_port_get_ioc_count(port); position++) {
            xell_t *ioc = xell_port_get_ioc(port, position);
            xel_ioc_attr_t attr{};
            // A function whose handle or attributes are unavailable is left out. Later functions
            // of the port are still gathered.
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
    // Every present port gets an entry, even one with no functions.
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
            // The first attribute failure closes the handle and returns the status. Ports and
            // functions already pushed stay in q.ports, so the port section shows what was read up
            // to there.
            if (status != XEL_STATUS_OK) {
                xell_ioc_close(ioc);
                return status;
            }
            query_t::port_function fn;
            fn.name = xell_ioc_get_name(ioc);
            fn.ioc_type = static_cast<int>(attr.ioc_type);
            // Types 1 and 2, shown as FC and FC/FCoE, carry world wide names; every other type
            // carries a MAC instead.
            if (attr.ioc_type == 1 || attr.ioc_type == 2) {
                fn.pwwn = xell_ioc_get_pwwn(ioc);
                fn.nwwn = xell_ioc_get_nwwn(ioc);
            } else {
                fn.mac = xell_ioc_get_mac(ioc);
            }
            // Only the function's own hw path is kept. The device and adapter paths are read into
            // these buffers and then dropped.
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
    // The adapter's first IOC supplies the adapter id and the attributes that most of the display
    // uses.
    xell_t *ioc = xell_adapter_get_first_ioc(adapter);
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    q.index = xell_ioc_get_adapter_id(ioc);
    // The port count is looked up by adapter id, not taken from the attributes.
    int port_count = xell_adapter_get_port_count(q.index);
    xel_status_t status = xell_ioc_get_attr(ioc, &q.attr);
    // An attribute failure closes the handle and ends the query before anything is printed.
    if (status != XEL_STATUS_OK) {
        xell_ioc_close(ioc);
        return status;
    }
    // If the flash attributes cannot be read, the query does not fail. It only marks the flash
    // section as unread.
    q.have_flash = xell_flash_get_attr(ioc, &q.flash) == XEL_STATUS_OK;
    char cfg_ver[65] = {};
    // The config version is attempted only after a flash read. The zeroed buffer leaves
    // cfg_version empty when the version is not read.
    q.cfg_version_read = q.have_flash && xell_boot_get_cfg_version(ioc, cfg_ver) == XEL_STATUS_OK;
    q.cfg_version = cfg_ver;
    char serial[64] = {}, model[256] = {}, hwpath[64] = {};
    xell_adapter_get_serial_num(adapter, serial);
    xell_adapter_get_model(adapter, model);
    xell_adapter_get_hw_path(adapter, hwpath);
    q.serial = serial;
    q.model = model;
    q.hw_path = hwpath;
    const char *name = xell_adapter_get_name(q.index);
    // A null name becomes an empty string, which the display prints as blank.
    q.name = name != nullptr ? name : "";
    // The first IOC is closed before the per-port walks, which open and close their own handles.
    xell_ioc_close(ioc);
    ixo_gather_pci_functions(adapter, port_count, q);
    // A port read failure does not fail the gather, which still returns 0. The status is kept so
    // that the display shows the ports read so far and then stops.
    q.port_status = ixo_gather_ports(adapter, port_count, q);
    return 0;
}

// ---- the display ---------------------------------------------------------------
// Each line is a label left-justified to 20 characters and its value.

std::string ixo_chars(const char *field, size_t width)
{
    // The read stops at the first NUL and never goes past width, so a fully filled array without a
    // terminator still yields width characters.
    return ixo_adapter_field(reinterpret_cast<const uint8_t *>(field), 0, width);
}

void ixo_show_adapter_info(const ixo_show &sh, const query_t &q)
{
    const xel_adapter_attr_s &ad = q.attr.adapter_attr;
    bool oem = ixo_adapter_vpd_oem(ad.vpd);
    sh.line("Adapter Information:");
    // The marker is joined straight onto the model text, e.g. "X(PROTOTYPE)". The document instead
    // gets the plain model and a separate boolean.
    sh.text("model", "\tmodel info:", q.model + (ad.prototype != 0 ? "(PROTOTYPE)" : ""));
    sh.member("model", q.model);
    sh.member("prototype", ad.prototype != 0);
    // Data that is not an OEM's prints "N/A" as the value.
    sh.text_or("oem_info", "\tOEM info:", ixo_adapter_oem_info(ad.vpd, oem), oem, "N/A");
    sh.number("port_count", "\tnum ports:", ad.nports);
    std::string chip = ixo_chars(q.attr.pci_attr.chip_rev, sizeof q.attr.pci_attr.chip_rev);
    // The chip revision appears only with -v.
    sh.when(q.verbose).text_or("chip_revision", "\tchip revision:", chip, !chip.empty(), "");
    sh.text_or("pci_address", "\thw path:", q.hw_path, !q.hw_path.empty(), "");
    sh.text_or("serial_number", "\tSerial Num:", q.serial, !q.serial.empty(), "");
    sh.text_or("name", "\tname:", q.name, !q.name.empty(), "");
}

void ixo_show_pci(const ixo_show &sh, const query_t &q)
{
    const xel_adapter_attr_s &ad = q.attr.adapter_attr;
    ixo_show pci = sh.section("pci", "PCI Information:");
    // The value is printed as four hex digits, e.g. 16 prints as "0x0010". The document keeps the
    // number itself.
    pci.number("vendor_id", "\tvendor id:", q.attr.pci_attr.vendor_id, "0x%04llx");
    pci.number("device_id", "\tdevice id:", q.attr.pci_attr.device_id, "0x%04llx");
    pci.number("ssvid", "\tssvid:", q.attr.pci_attr.ssvid, "0x%04llx");
    pci.number("pcie_gen", "\tPCIe Gen:", ad.pcie_gen, "Gen%lld");
    // The text joins current and initial lanes, e.g. "4(Initial number of lanes = 8)". The
    // document receives the two numbers as separate members.
    pci.text("pcie_lanes", "\tPCIe lanes:",
             ixo_format("%d(Initial number of lanes = %d)", ad.pcie_lanes, ad.pcie_lanes_orig));
    pci.member("pcie_lanes", ad.pcie_lanes);
    pci.member("pcie_lanes_initial", ad.pcie_lanes_orig);
    ixo_show functions = pci.list("functions");
    for (const query_t::pci_function &fn : q.pci_functions) {
        // Each entry's first line carries the "PCI functionN:" label, and its later fields take
        // the continuation indent.
        ixo_show f = functions.entry(ixo_format("\tPCI function%d:", fn.pcifn).c_str(), "\t        ");
        f.member("pci_function", fn.pcifn);
        f.number("ssid", "ssid:", fn.ssid, "0x%04llx");
        f.number("port", "port:", fn.port);
        f.text("type", "type:", ixo_adapter_fn_type(fn.ioc_type));
    }
}

void ixo_show_ports(const ixo_show &sh, const query_t &q)
{
    sh.line("Port Information:");
    ixo_show ports = sh.list("ports");
    for (const query_t::port_entry &port : q.ports) {
        ixo_show p = ports.entry(ixo_format("\tPort %d:", port.port).c_str(), "\t        ");
        p.member("port", port.port);
        ixo_show functions = p.list("functions");
        for (const query_t::port_function &fn : port.functions) {
            // Storage types show both WWNs; every other type shows only its MAC.
            bool storage = fn.ioc_type == 1 || fn.ioc_type == 2;
            ixo_show f = functions.entry(nullptr);
            f.text_or("name", "name:", fn.name, !fn.name.empty(), "");
            f.when(storage).wwn("pwwn", "pwwn:", fn.pwwn);
            f.when(storage).wwn("nwwn", "nwwn:", fn.nwwn);
            f.when(!storage).mac("mac", "mac:", fn.mac);
            f.text_or("pci_address", "hwpath:", fn.hw_path, !fn.hw_path.empty(), "");
        }
    }
}

void ixo_show_flash(const ixo_show &sh, const query_t &q)
{
    const xel_ioc_driver_attr_s &driver = q.attr.driver_attr;
    ixo_show flash = sh.section("flash", "Flash Information:");
    // The option ROM lines need readable flash attributes, but the status line always prints, as
    // "NA" when the flash was not read.
    ixo_show read = flash.when(q.have_flash);
    if (q.have_flash)
        flash.text("status", "\tstatus:", xell_flash_status_to_string(static_cast<int32_t>(q.flash.status)));
    else
        flash.none("status", "\tstatus:", "NA");
    read.line("\toption ROM version:");
    std::string bios = ixo_chars(driver.bios_ver, sizeof driver.bios_ver);
    read.text_or("option_rom_version", "\t        current:", bios, !bios.empty(), "");
    // The flashed version shows "NA" when the config version read failed or was never attempted.
    if (q.cfg_version_read)
        read.text_or("option_rom_flashed_version", "\t        flashed:", q.cfg_version, !q.cfg_version.empty(), "");
    else
        read.none("option_rom_flashed_version", "\t        flashed:", "NA");
    // The firmware version comes from the driver attributes, so it prints even when the flash was
    // not read.
    std::string fw = ixo_chars(driver.fw_ver, sizeof driver.fw_ver);
    flash.text_or("fw_version", "\tfw version:", fw, !fw.empty(), "");
    flash.line("");
}

void ixo_show_adapter_query(const query_t &q)
{
    // Labels in this view are left-justified to 20 columns.
    ixo_show sh = ixo_show::data("adapter", "%-20s");
    sh.member("adapter", q.index);
    ixo_show_adapter_info(sh, q);
    ixo_show_pci(sh, q);
    ixo_show_ports(sh, q);
    // A port's function that could not be read ends the query after the ports.
    ixo_show rest = sh.when(q.port_status == 0);
    ixo_show_flash(rest, q);
    ixo_show_product_data(rest, q.attr.adapter_attr.vpd);
}

} // namespace

std::string ixo_adapter_oem_info(const xel_mfg_vpd_s &vpd, bool oem)
{
    const uint8_t *d = vpd.data;
    if (!oem)
        return "N/A";
    // Vendors 1 to 3 build the line from fixed-offset fields of the raw data, each bounded by its
    // width through ixo_adapter_field.
    if (vpd.vendor == 1)
        return "IBM - PN:" + ixo_adapter_field(d, 80, 16) + ", FRU:" + ixo_adapter_field(d, 112, 16) +
               ", SN:" + ixo_adapter_field(d, 128, 24);
    if (vpd.vendor == 2)
        return "HP - PN:" + ixo_adapter_field(d, 64, 16) + ", SN:" + ixo_adapter_field(d, 96, 16);
    if (vpd.vendor == 3)
        return "DELL - PN:" + ixo_adapter_field(d, 64, 16) + ", SN:" + ixo_adapter_field(d, 96, 32);
    // OEM data from any other vendor yields the text starting at byte 3, of the length
    // xell_vpd_id_string_len reports.
    return std::string(reinterpret_cast<const char *>(d + 3), xell_vpd_id_string_len(d));
}

std::vector<std::pair<std::string, std::string>> ixo_adapter_oem_details(const xel_mfg_vpd_s &vpd)
{
    const uint8_t *d = vpd.data;
    // The labels keep their tab and colon because they are printed as they are and also turned
    // into document keys.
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
    // Any other vendor gets no detail lines, which suppresses the OEM Details section.
    return {};
}

std::string ixo_adapter_field(const uint8_t *data, size_t offset, size_t width)
{
    const char *text = reinterpret_cast<const char *>(data + offset);
    // For example, width 16 over "AB" and a NUL gives "AB", and 16 non-NUL bytes give all 16
    // characters.
    return std::string(text, strnlen(text, width));
}

bool ixo_adapter_vpd_oem(const xel_mfg_vpd_s &vpd)
{
    // A zero version or length means there is no product data at all.
    if (vpd.version == 0 || vpd.len == 0)
        return false;
    // Vendors 4 through 7 are not counted as OEM, e.g. vendor 5 gives false and vendor 9 gives
    // true.
    return vpd.vendor <= 3 || vpd.vendor >= 8;
}

const char *ixo_adapter_fn_type(int ioc_type)
{
    // Type 1 is "FC", type 2 is "FC/FCoE", and any other value is "Ethernet".
    return ioc_type == 1 ? "FC" : ioc_type == 2 ? "FC/FCoE" : "Ethernet";
}

ixo_vpd_items ixo_adapter_vpd_items(const xel_mfg_vpd_s &vpd)
{
    using end = ixo_vpd_items::end;
    ixo_vpd_items v;
    int count = 0;
    // One call gives the status, the item count and the oem flag that selects the heading.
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
    // The count comes from the data itself. A failed allocation becomes no_memory, so the caller
    // prints its message instead of the exception escaping.
    try {
        items.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        v.reached = end::no_memory;
        return v;
    }
    // The vector is filled in place with count name/value pairs, which are copied out as strings
    // once the read succeeds.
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
    // The only extra argument allowed is "-v"; anything else there rejects the command.
    if (argc > 4 && std::strcmp(argv[4], "-v") != 0)
        return E_CLI_INCORRECT_CMD;
    query_t q;
    // Any fifth argument that passes the check above is "-v", so verbose just means argc > 4.
    q.verbose = argc > 4;
    int status = ixo_gather_adapter(id->adapter, q);
    if (status != 0)
        return status;
    ixo_show_adapter_query(q);
    // A port read failure is returned only after the partial output has been printed.
    return q.port_status;
}
