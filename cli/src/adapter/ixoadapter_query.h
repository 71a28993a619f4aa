// The adapter query as a record: gathered once, then shown as the text or
// the document by one renderer.
#pragma once

#include "xel_ioctl.h"
#include "xell_flash.h"
#include "xell_port.h"

#include <string>
#include <utility>
#include <vector>

struct ixo_adapter_query_data {
    // One PCI function of the PCI section.
    struct pci_function {
        int pcifn = 0;
        unsigned ssid = 0;
        int port = 0;
        int ioc_type = 0;
    };
    // One function of a port in the port section.
    struct port_function {
        std::string name;
        int ioc_type = 0;
        wwn_t pwwn = 0;
        wwn_t nwwn = 0;
        mac_t mac{};
        std::string hw_path;
    };
    struct port_entry {
        int port = 0;
        std::vector<port_function> functions;
    };

    int index = 0;
    bool verbose = false;
    xel_ioc_attr_t attr{};
    std::string model;
    std::string hw_path;
    std::string serial;
    std::string name;
    std::vector<pci_function> pci_functions;
    std::vector<port_entry> ports;
    int port_status = 0; // a port's function that could not be read ends the query after the ports
    bool have_flash = false;
    xel_flash_attr_t flash{};
    std::string cfg_version; // the flashed option ROM's, when cfg_version_read
    bool cfg_version_read = false;
};

// The product data items the query shows, and where their reading ended.
struct ixo_vpd_items {
    enum class end { unsupported, size_failed, no_memory, read_failed, read };
    end reached = end::read;
    xel_status_t status = XEL_STATUS_OK; // of size_failed and read_failed
    bool oem = false;
    std::vector<std::pair<std::string, std::string>> items; // name (may be empty) and value
};

bool ixo_adapter_vpd_oem(const xel_mfg_vpd_s &vpd);
ixo_vpd_items ixo_adapter_vpd_items(const xel_mfg_vpd_s &vpd);
// A fixed character field up to its first NUL, never past its width.
std::string ixo_adapter_field(const uint8_t *data, size_t offset, size_t width);
const char *ixo_adapter_fn_type(int ioc_type);
// The OEM info line's value (N/A when the data is not an OEM's).
std::string ixo_adapter_oem_info(const xel_mfg_vpd_s &vpd, bool oem);
// The OEM Details lines (label as printed, value); none for other vendors.
std::vector<std::pair<std::string, std::string>> ixo_adapter_oem_details(const xel_mfg_vpd_s &vpd);
