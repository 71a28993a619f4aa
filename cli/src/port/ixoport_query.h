// The port query as a record: gathered once, then shown as the text or the
// document by one renderer.
#pragma once

#include "xell_port.h"

#include <string>

struct ixo_port_query_data {
    // Whether a section of a converged port was read, could not be read
    // (the query ends there) or does not exist.
    enum class section { absent, failed, shown };

    int adapter = 0;
    int port = 0;
    int pcifn = 0;
    bool port_type_read = false;
    char port_type[XELL_PORT_TYPE_TEXT] = {};
    bool mode_read = false;
    xel_mode_t mode = XEL_MODE_HBA;
    int instance = 0;
    std::string name;
    const char *media = "--";
    bool media_known = true; // false: not read, or a code the library has no name for
    bool cee_valid = false;
    xel_cee_attr_t cee{};
    xel_ioc_attr_t ioc_attr{};
    xel_port_attr_s attr{}; // the target's; the FC view of an HBA-mode port

    section fcoe = section::absent;
    xel_port_attr_s fcoe_attr{};
    mac_t fcoe_mac{};
    mac_t fcoe_factory_mac{};
    bool fcoe_mezz = false;

    section eth = section::absent;
    mac_t eth_mac{};
    mac_t eth_factory_mac{};
    int eth_state = 0;
    std::string eth_dev;

    bool converged() const { return mode_read && mode != XEL_MODE_HBA; }
    bool mezz() const { return ioc_attr.adapter_attr.is_mezz != 0; }
    // The state a converged port's sections show: Loopback while DCB loops back.
    bool cee_loopback() const;
    const char *beacon() const; // On (Link Beacon), On or Off
};

// Disabled, Enabled, or null when the flag holds neither (no line shown).
const char *ixo_port_enabled_name(uint8_t flag);
const char *ixo_port_cos_name(uint32_t cos);
