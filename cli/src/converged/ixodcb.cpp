// The dcb commands: what a converged port learned from its DCB peer, and
// its DCB counters.
#include "ixodcb.h"
#include "ixo_fixed_text.h"

#include "ixo_commands.h"
#include "ixo_json.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xell_cee.h"
#include "xell_state.h"
#include "ixo_stats_json.h"

#include <cstdio>
#include <cstring>
#include <string>

std::string ixo_dcb_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo dcb [OPTIONS] [ARGUMENTS] ...\n"
           "Direct DCB specific commands using this option\n"
           "Example: ixo dcb --query <port_id>\n"
           "Available commands are:\n"
           "\t--query <port_id>\n"
           "\t\tQuery the DCB status and the attributes learned from the peer\n\n"
           "\t--stats <port_id>\n"
           "\t\tDisplay the DCB statistics\n\n"
           "\t--statsclr <port_id>\n"
           "\t\tClear the DCB statistics\n\n";
    out += ixo_usage_port_id_forms();
    return out;
}

// ---- the DCB report ---------------------------------------------------------

namespace {

constexpr uint8_t ixo_dcb_rule_width = 40;

struct ixo_cee_reason {
    uint8_t reason;
    const char *text;
};

constexpr ixo_cee_reason ixo_cee_reasons[] = {
    {20, "Timeout waiting to receive from peer"},
    {21, "Received LLDP shutdown TLV from peer"},
    {22, "Peer not advertising DCBX"},
    {23, "Peer not advertising PG TLV"},
    {24, "Peer not advertising PFC TLV"},
    {25, "Peer not advertising FCOE TLV"},
    {26, "Protocol Error - PG values not compatible"},
    {27, "Protocol Error - PFC values not compatible"},
    {28, "Protocol Error - FCOE values not compatible"},
    {29, "Invalid PGID values received\n[Valid values 0-7]"},
    {30, "Invalid BW values received\n[Sum of all BW should equal to 100]"},
    {31, "Invalid PFC values received\n[PFCs should be consistent within a priority group]"},
    {32, "Invalid App values received\n[At least one App priority(s) must be set]"},
    {33, "PFC disabled for FCoE priority(s)"},
    {34, "Protocol Error - Duplicate Control TLVs received"},
    {35, "Protocol Error - Duplicate Feature TLVs received"},
    {36, "Applying new configuration in progress. Please retry"},
    {37, "Protocol Initialization in progress Or Waiting to receive from Peer"},
    {38, "Physical link down"},
    {41, "Protocol Error - iSCSI values not compatible"},
    {42, "PFC disabled for iSCSI priority(s)"},
    {43, "iSCSI priority(s) overlap FCoE priority(s)"},
};

// The reasons after which the peer has told nothing worth showing.
bool ixo_cee_reason_ends_report(uint8_t reason)
{
    return reason == CEE_LLDP_INFO_AGED_OUT || reason == CEE_LLDP_SHUTDOWN_TLV_RCVD || reason == CEE_PROTOCOL_INIT ||
           reason == CEE_PHY_LINK_DOWN;
}

void ixo_print_cee_error_reason(uint8_t reason)
{
    const char *text = ixo_cee_reason_text(reason);
    if (text != nullptr)
        std::printf("Error Reason: %s\n", text);
    else
        std::printf("Error Reason: Unknown. Error Code: %d\n", reason);
}

void ixo_print_lldp_field(const char *label, const xel_cee_lldp_str_t &field, const std::string &text)
{
    std::printf("%-22s", label);
    if (field.len == 0)
        std::fputs("--\n", stdout);
    else
        std::printf("%s\n", text.c_str());
}

void ixo_print_lldp(const xel_cee_lldp_cfg_t &lldp)
{
    ixo_print_header_line(ixo_dcb_rule_width);
    std::fputs("Remote LLDP-Attributes\n", stdout);
    ixo_print_header_line(ixo_dcb_rule_width);
    std::printf("%-22s%d\n", "Time to Live", lldp.time_to_live);
    if (lldp.chassis_id.len != 0) {
        char text[XELL_LLDP_TEXT_SIZE];
        xell_dcb_get_chassis_id(lldp.chassis_id.sub_type, lldp.chassis_id.value, lldp.chassis_id.len, text);
        std::printf("%-22s%s\n", "Chassis ID", text);
        xell_dcb_get_port_id(lldp.port_id.sub_type, lldp.port_id.value, text);
        ixo_print_lldp_field("Port ID", lldp.port_id, text);
        ixo_print_lldp_field("Port Desc", lldp.port_desc, ixo_lldp_text(lldp.port_desc));
        ixo_print_lldp_field("System Name", lldp.sys_name, ixo_lldp_text(lldp.sys_name));
        ixo_print_lldp_field("System Desc", lldp.sys_desc, ixo_lldp_text(lldp.sys_desc));
        std::printf("%-22s", "System Cap");
        if (lldp.enabled_system_cap == 0) {
            std::fputs("--\n", stdout);
        } else {
            bool first = true;
            for (unsigned bit = 0; bit < 16; bit++) {
                if ((lldp.enabled_system_cap & (1u << bit)) == 0)
                    continue;
                std::printf(first ? "%s" : ", %s", ixo_lldp_cap_name(1u << bit));
                first = false;
            }
            std::fputs("\n", stdout);
        }
    }
    ixo_print_header_line(ixo_dcb_rule_width);
    std::fputs("\n\n", stdout);
}

void ixo_print_priorities(uint8_t primap)
{
    for (int pri = 0; pri < 8; pri++)
        if ((primap & (1u << pri)) != 0)
            std::printf("%d    ", pri);
}

void ixo_print_dcb_map(const char *title, const xel_cee_dcbx_cfg_t &cfg)
{
    std::printf("%s DCB Map:\n", title);
    std::fputs("---------------------\n  Priority Group Table\n", stdout);
    std::printf("%s\n", " <PGID: Weight   %, PFC status for the group>");
    for (int group = 0; group < 8; group++)
        std::printf("    %2d: Weight %3d, PFC %s\n", group, cfg.pg_percentage[group], ixo_dcb_pfc_state(cfg, group));
    std::fputs("\n  Priority Table\n"
               "\t CoS:    0    1    2    3    4    5    6    7\n"
               "\t ----------------------------------------------\n"
               "\tPGID:   ",
               stdout);
    for (int pri = 0; pri < 8; pri++)
        std::printf("%2d   ", cfg.pgid[pri]);
    std::fputs("\n\n  FCoE Priority Table\n\t", stdout);
    ixo_print_priorities(cfg.fcoe_primap);
    if (cfg.iscsi_primap != 0) {
        std::fputs("\n\n  iSCSI Priority Table\n\t", stdout);
        ixo_print_priorities(cfg.iscsi_primap);
    }
    std::fputs("\n\n\n", stdout);
}

void ixo_print_dcb_report(const xel_cee_attr_t &attr)
{
    ixo_dcb_view view = ixo_dcb_view_of(attr);
    std::fputs(view.active ? "\nDCB status: Active\n" : "\nDCB status: Inactive\n", stdout);
    if (!view.active)
        ixo_print_cee_error_reason(attr.error_reason);
    if (!view.lldp) {
        std::fputs("\n", stdout);
        return;
    }
    ixo_print_lldp(attr.lldp_remote);
    if (view.map)
        ixo_print_dcb_map(view.active ? "Operational" : "Remote", attr.dcbx_remote);
    if (view.link) {
        std::printf("FCoE Logical Link Status: %s\n", ixo_dcb_lls_name(attr.dcbx_remote.lls_fcoe));
        std::printf("Network Priority: %d\n", attr.nw_priority);
    }
    if (view.version)
        std::fputs(attr.dcbx_remote.dcbx_version == 2 ? "DCBCXP version: DCB\n\n" : "DCBCXP version: PreDCB\n\n",
                   stdout);
}

} // namespace

ixo_dcb_view ixo_dcb_view_of(const xel_cee_attr_t &attr)
{
    ixo_dcb_view view;
    view.active = attr.cee_status == CEE_UP;
    view.lldp = view.active || !ixo_cee_reason_ends_report(attr.error_reason);
    view.map = view.lldp && attr.error_reason != CEE_PEER_NOT_ADVERTISE_DCBX;
    view.version = view.map && attr.cee_status != CEE_LOOPBACK;
    view.link = view.version && view.active;
    return view;
}

const char *ixo_cee_reason_text(uint8_t reason)
{
    for (const auto &r : ixo_cee_reasons)
        if (r.reason == reason)
            return r.text;
    return nullptr;
}

const char *ixo_dcb_pfc_state(const xel_cee_dcbx_cfg_t &cfg, int group)
{
    unsigned mask = 0;
    for (int pri = 0; pri < 8; pri++)
        if (cfg.pgid[pri] == group)
            mask |= 1u << pri;
    unsigned x = cfg.pfc_primap & mask;
    return x != 0 && x != mask ? "Error" : (x != 0 ? "Enabled" : "Disabled");
}

const char *ixo_dcb_lls_name(uint8_t state)
{
    switch (state) {
    case 0: return "Down(TLV not sent by the peer)";
    case 1: return "Down";
    case 2: return "Up";
    default: return "Unknown!";
    }
}

const char *ixo_lldp_cap_name(unsigned bit_value)
{
    switch (bit_value) {
    case 1: return "OTHER";
    case 2: return "REPEATER";
    case 4: return "BRIDGE";
    case 8: return "WAP";
    case 16: return "ROUTER";
    case 32: return "PHONE";
    case 64: return "DOCSIS";
    case 128: return "END STATION";
    case 256: return "C-VLAN";
    case 512: return "S-VLAN";
    case 1024: return "TPMR";
    default: return "UNKNOWN";
    }
}

std::string ixo_lldp_text(const xel_cee_lldp_str_t &field)
{
    return ixo_fixed_text(field.value);
}

int ixo_dcb_query(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_cee_attr_t attr{};
    xel_status_t status = xell_cee_get_attr(ioc, &attr);
    if (status == XEL_STATUS_OK) {
        if (ixo_json_enabled())
            ixo_dcb_query_json(attr);
        else
            ixo_print_dcb_report(attr);
    }
    xell_ioc_close(ioc);
    return status;
}

int ixo_dcb_get_stats(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    const xell_stats_t *desc = nullptr;
    xel_cee_stats_t stats{};
    xel_status_t status = xell_cee_get_stats(ioc, &desc, &stats);
    if (status == XEL_STATUS_OK) {
        std::fputs("\nDCB Statistics:\n", stdout);
        ixo_show_stats(nullptr, desc, &stats, 0, nullptr);
    }
    xell_ioc_close(ioc);
    return status;
}

int ixo_dcb_clear_stats(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_status_t status = xell_cee_reset_stats(ioc);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully reset the port dcb statistics\n");
    xell_ioc_close(ioc);
    return status;
}
