// What dcb --query shows of a port's DCB attributes, shared by its text
// printer and its JSON writer.
#pragma once

#include "xel_port_records.h"

#include <string>

// The parts of the report the attributes call for.
struct ixo_dcb_view {
    bool active = false;   // DCB status Active; else an error reason is shown
    bool lldp = false;     // the peer's LLDP attributes
    bool map = false;      // the DCB map, titled Operational when active
    bool link = false;     // FCoE logical link status and network priority
    bool version = false;  // the DCBX version
};
ixo_dcb_view ixo_dcb_view_of(const xel_cee_attr_t &attr);

// Why DCB is not active, possibly over two lines; null for a reason
// without a text.
const char *ixo_cee_reason_text(uint8_t reason);
// The PFC status of a priority group: Enabled, Disabled, or Error when only
// some of its priorities have PFC.
const char *ixo_dcb_pfc_state(const xel_cee_dcbx_cfg_t &cfg, int group);
const char *ixo_dcb_lls_name(uint8_t state);
const char *ixo_lldp_cap_name(unsigned bit_value);
// An LLDP text value up to its NUL, or to the end of its field.
std::string ixo_lldp_text(const xel_cee_lldp_str_t &field);

// dcb --query as JSON, under "dcb".
void ixo_dcb_query_json(const xel_cee_attr_t &attr);
