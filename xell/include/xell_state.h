// Names of the states, speeds, types and reason codes the drivers and the
// firmware report, as the front end prints them in its tables. Every lookup
// takes the code as the driver gave it and returns a constant text that
// lives as long as the process; a code a table lacks reads "unknown".
#pragma once

#include "xel_enums.h"

#include <cstddef>
#include <cstdint>

// One row of a name table; a table ends with a row whose code is -1.
struct xel_state_t {
    int32_t code;
    const char *str;
};

// Port-log records carry a module and an event id, each named by a short
// fixed text.
struct xel_plog_mid_strings_t {
    char m_str[8];
};
struct xel_plog_eid_strings_t {
    char e_str[8];
};

const char *xell_flash_status_to_string(int32_t code);
const char *xell_flash_part_type_to_string(int32_t code);
const char *xell_ioc_state_to_string(int32_t code);
const char *xell_faa_state_to_string(int32_t code);
const char *xell_faa_source_to_string(int32_t code);
const char *xell_port_states_to_string(int32_t code);
const char *xell_port_speed_to_string(int32_t code);
const char *xell_port_type_to_string(int32_t code);
const char *xell_port_topology_to_string(int32_t code);
const char *xell_rport_state_to_string(int32_t code);
const char *xell_itnim_state_to_string(int32_t code);
const char *xell_auth_status_to_string(int32_t code);
const char *xell_auth_algo_to_string(int32_t code);
const char *xell_auth_group_to_string(int32_t code);
const char *xell_auth_rej_code_to_string(int32_t code);
const char *xell_auth_rej_code_exp_to_string(int32_t code);
const char *xell_vport_state_to_string(int32_t code);
const char *xell_log_severity_to_string(int32_t code);
const char *xell_qos_state_to_string(int32_t code);
const char *xell_qos_priority_to_string(int32_t code);
const char *xell_port_linkstate_rsn_to_string(int32_t code);
const char *xell_ethport_cee_state_to_string(int32_t code);
const char *xell_trunk_state_to_string(int32_t code);
const char *xell_trunk_link_state_to_string(int32_t code);
const char *xell_trunk_link_fctl_to_string(int32_t code);
const char *xell_cee_status_to_string(int32_t code);
const char *xell_vmq_state_to_string(int32_t code);
const char *xell_mode_to_string(int32_t code);
const char *xell_lport_role_to_string(int32_t code);

// Port-log module (0 to 8) and event (0 to 25) names, and the SFP media name
// (0 to 5). A code outside its table reads as entry 0: "Invalid" for the
// port log, "--" (unknown media) for the SFP.
const char *xel_plog_mid_strings(int32_t index);
const char *xel_plog_eid_strings(int32_t index);
const char *xell_get_sfp_media(int32_t media);

// The byte that brings the sum of the buffer's bytes to 0 modulo 256 (0 for
// an empty buffer).
uint8_t xell_checksum_u8(const uint8_t *buf, std::size_t count);
