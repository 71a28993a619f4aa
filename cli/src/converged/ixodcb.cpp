// The dcb commands: what a converged port learned from its DCB peer, and
// its DCB counters.
#include "ixo_commands.h"
#include "ixo_fixed_text.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xell_cee.h"
#include "xell_state.h"
#include "ixo_stats_json.h"

#include <cstdio>
#include <cstring>
#include <string>

// bhelp has no effect; the same text is built either way, with the port id forms appended.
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

// The width of the dash rules framing the LLDP block.
constexpr uint8_t ixo_dcb_rule_width = 40;

struct ixo_cee_reason {
    uint8_t reason;
    const char *text;
};

// Codes missing from this table, such as 39 and 40, get nullptr from ixo_cee_reason_text. Texts
// containing '\n' print over two lines.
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
    // When DCB is not active, these reasons hide the LLDP block and everything after it (see
    // ixo_dcb_view_of).
    return reason == CEE_LLDP_INFO_AGED_OUT || reason == CEE_LLDP_SHUTDOWN_TLV_RCVD || reason == CEE_PROTOCOL_INIT ||
           reason == CEE_PHY_LINK_DOWN;
}

const char *ixo_cee_reason_text(uint8_t reason)
{
    // Linear search; the first matching code wins.
    for (const auto &r : ixo_cee_reasons)
        if (r.reason == reason)
            return r.text;
    return nullptr;
}

// The PFC status of a priority group: Enabled, Disabled, or Error when only
// some of its priorities have PFC.
const char *ixo_dcb_pfc_state(const xel_cee_dcbx_cfg_t &cfg, int group)
{
    // The mask gathers the priorities assigned to the group. Example: pgid {0,0,1,...} gives group
    // 0 the mask 0b11; pfc_primap 0b01 gives Error, 0b11 gives Enabled, and 0 gives Disabled. A
    // group with no priorities has mask 0, so it is always Disabled.
    unsigned mask = 0;
    for (int pri = 0; pri < 8; pri++)
        if (cfg.pgid[pri] == group)
            mask |= 1u << pri;
    unsigned x = cfg.pfc_primap & mask;
    return x != 0 && x != mask ? "Error" : (x != 0 ? "Enabled" : "Disabled");
}

const char *ixo_dcb_lls_name(uint8_t state)
{
    // The FCoE logical link state codes 0 to 2; any other value shows "Unknown!".
    switch (state) {
    case 0: return "Down(TLV not sent by the peer)";
    case 1: return "Down";
    case 2: return "Up";
    default: return "Unknown!";
    }
}

const char *ixo_lldp_cap_name(unsigned bit_value)
{
    // Takes a single bit's value, not a whole mask; ixo_show_lldp_caps passes 1<<bit. Bits above
    // 1024 give "UNKNOWN".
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

// The parts of the report the attributes call for.
struct ixo_dcb_view {
    bool active = false;  // DCB status Active; else an error reason is shown
    bool lldp = false;    // the peer's LLDP attributes
    bool map = false;     // the DCB map, titled Operational when active
    bool link = false;    // FCoE logical link status and network priority
    bool version = false; // the DCBX version
};

ixo_dcb_view ixo_dcb_view_of(const xel_cee_attr_t &attr)
{
    // Each part needs the one before it: link needs version and active, version needs map, map
    // needs lldp, and active implies lldp. Example: inactive with CEE_PHY_LINK_DOWN shows only the
    // status and the reason; inactive with CEE_PEER_NOT_ADVERTISE_DCBX shows LLDP but no map.
    ixo_dcb_view view;
    view.active = attr.cee_status == CEE_UP;
    view.lldp = view.active || !ixo_cee_reason_ends_report(attr.error_reason);
    view.map = view.lldp && attr.error_reason != CEE_PEER_NOT_ADVERTISE_DCBX;
    // A loopback status hides the version, and with it the link part, even when the map is shown.
    view.version = view.map && attr.cee_status != CEE_LOOPBACK;
    view.link = view.version && view.active;
    return view;
}

void ixo_show_cee_error_reason(const ixo_show &dcb, uint8_t reason)
{
    // For an unknown code the text shows the number, while the document holds "Unknown". Either
    // way the raw code goes in as error_reason_code.
    const char *text = ixo_cee_reason_text(reason);
    if (text != nullptr)
        dcb.text_as("error_reason", "Error Reason: ", text, text);
    else
        dcb.text_as("error_reason", "Error Reason: ", ixo_format("Unknown. Error Code: %d", reason), "Unknown");
    dcb.member("error_reason_code", reason);
}

// An LLDP text value up to its NUL, or to the end of its field; "--" in
// the text and null in the document when the peer sent none.
void ixo_show_lldp_field(const ixo_show &lldp, const char *key, const char *label, const xel_cee_lldp_str_t &field,
                         const std::string &text)
{
    // A field length of 0 means the peer sent nothing for this field.
    if (field.len == 0)
        lldp.none(key, label, "--");
    else
        lldp.text_as(key, label, text, text);
}

void ixo_show_lldp_caps(const ixo_show &lldp, uint16_t caps)
{
    std::string text;
    ixo_json_t names = ixo_json_t::array();
    // Bits are scanned from the lowest, so names come out in ascending order. Example: caps 0x14
    // gives "BRIDGE, ROUTER". No bits give "--" in the text and an empty array.
    for (unsigned bit = 0; bit < 16; bit++) {
        if ((caps & (1u << bit)) == 0)
            continue;
        const char *name = ixo_lldp_cap_name(1u << bit);
        text += text.empty() ? name : std::string(", ") + name;
        names.push_back(name);
    }
    lldp.text_as("system_capabilities", "System Cap", text.empty() ? "--" : text, std::move(names));
}

void ixo_show_lldp(const ixo_show &dcb, const xel_cee_lldp_cfg_t &lldp)
{
    const std::string rule(ixo_dcb_rule_width, '-');
    dcb.line(rule.c_str());
    dcb.line("Remote LLDP-Attributes");
    dcb.line(rule.c_str());
    ixo_show attrs = dcb.section("lldp", nullptr).labelled("%-22s");
    attrs.number("time_to_live_s", "Time to Live", lldp.time_to_live);
    // Without a chassis the peer has told nothing more.
    ixo_show known = attrs.when(lldp.chassis_id.len != 0);
    // One buffer serves both the chassis id and then the port id. Without a chassis it stays empty
    // and neither is decoded.
    char text[XELL_LLDP_TEXT_SIZE] = "";
    if (lldp.chassis_id.len != 0)
        xell_dcb_get_chassis_id(lldp.chassis_id.sub_type, lldp.chassis_id.value, lldp.chassis_id.len, text);
    known.text_as("chassis_id", "Chassis ID", text, text);
    // The port id is decoded only when there is a chassis, matching the known gate on the lines
    // after it.
    if (lldp.chassis_id.len != 0)
        xell_dcb_get_port_id(lldp.port_id.sub_type, lldp.port_id.value, text);
    ixo_show_lldp_field(known, "port_id", "Port ID", lldp.port_id, text);
    ixo_show_lldp_field(known, "port_description", "Port Desc", lldp.port_desc, ixo_fixed_text(lldp.port_desc.value));
    ixo_show_lldp_field(known, "system_name", "System Name", lldp.sys_name, ixo_fixed_text(lldp.sys_name.value));
    ixo_show_lldp_field(known, "system_description", "System Desc", lldp.sys_desc, ixo_fixed_text(lldp.sys_desc.value));
    ixo_show_lldp_caps(known, lldp.enabled_system_cap);
    dcb.line(rule.c_str());
    dcb.line("");
    dcb.line("");
}

// The priorities a map gives a protocol, in the text after a tab.
void ixo_show_priorities(const ixo_show &map, const char *key, uint8_t primap)
{
    // Each priority present adds "N    ". Example: primap 0x08 gives "\t3    " and [3].
    std::string text = "\t";
    ixo_json_t list = ixo_json_t::array();
    for (int pri = 0; pri < 8; pri++)
        if ((primap & (1u << pri)) != 0) {
            text += ixo_format("%d    ", pri);
            list.push_back(pri);
        }
    map.text_as(key, "", text, std::move(list));
}

void ixo_show_dcb_map(const ixo_show &dcb, bool operational, const xel_cee_dcbx_cfg_t &cfg)
{
    // Active DCB titles the map Operational, otherwise Remote; the data is dcbx_remote in both
    // cases.
    const char *source = operational ? "Operational" : "Remote";
    ixo_show map = dcb.section("dcb_map", nullptr);
    map.line(ixo_format("%s DCB Map:", source).c_str());
    map.member("source", source);
    map.line("---------------------");
    map.line("  Priority Group Table");
    map.line(" <PGID: Weight   %, PFC status for the group>");
    ixo_show groups = map.list("priority_groups");
    // All eight groups are always listed, including those that no priority maps to.
    for (int group = 0; group < 8; group++) {
        ixo_show entry = groups.entry(nullptr);
        const char *pfc = ixo_dcb_pfc_state(cfg, group);
        entry.line(ixo_format("    %2d: Weight %3d, PFC %s", group, cfg.pg_percentage[group], pfc).c_str());
        entry.member("pgid", group);
        entry.member("weight_percent", cfg.pg_percentage[group]);
        entry.member("pfc", pfc);
    }
    map.line("");
    map.line("  Priority Table");
    map.line("\t CoS:    0    1    2    3    4    5    6    7");
    map.line("\t ----------------------------------------------");
    std::string pgid_row = "\tPGID:   ";
    ixo_json_t pgids = ixo_json_t::array();
    for (int pri = 0; pri < 8; pri++) {
        // Each column is 5 characters wide, a %2d and three spaces, to sit under the 5-character
        // CoS header columns.
        pgid_row += ixo_format("%2d   ", cfg.pgid[pri]);
        pgids.push_back(cfg.pgid[pri]);
    }
    map.text_as("priority_pgids", "", pgid_row, std::move(pgids));
    map.line("");
    map.line("  FCoE Priority Table");
    ixo_show_priorities(map, "fcoe_priorities", cfg.fcoe_primap);
    // The iSCSI table is in the document always, in the text only when
    // some priority carries iSCSI.
    ixo_show iscsi = map.text_when(cfg.iscsi_primap != 0);
    iscsi.line("");
    iscsi.line("  iSCSI Priority Table");
    ixo_show_priorities(iscsi, "iscsi_priorities", cfg.iscsi_primap);
    map.line("");
    map.line("");
}

void ixo_show_dcb_report(const xel_cee_attr_t &attr)
{
    ixo_dcb_view view = ixo_dcb_view_of(attr);
    ixo_show dcb = ixo_show::data("dcb", "%s");
    dcb.line("");
    // The word is chosen from the view, and the raw cee_status travels with it.
    dcb.state("state", "DCB status: ", view.active ? "Active" : "Inactive", attr.cee_status);
    // The error reason is shown only while DCB is not active.
    ixo_show_cee_error_reason(dcb.when(!view.active), attr.error_reason);
    // Past some reasons the peer has told nothing worth showing.
    dcb.when(!view.lldp).line("");
    ixo_show_lldp(dcb.when(view.lldp), attr.lldp_remote);
    // view.active picks the map's title.
    ixo_show_dcb_map(dcb.when(view.map), view.active, attr.dcbx_remote);
    ixo_show link = dcb.when(view.link);
    link.state("fcoe_logical_link", "FCoE Logical Link Status: ", ixo_dcb_lls_name(attr.dcbx_remote.lls_fcoe),
               attr.dcbx_remote.lls_fcoe);
    link.number("network_priority", "Network Priority: ", attr.nw_priority);
    ixo_show version = dcb.when(view.version);
    // Version 2 reads "DCB"; any other value reads "PreDCB".
    version.state("dcbx_version", "DCBCXP version: ", attr.dcbx_remote.dcbx_version == 2 ? "DCB" : "PreDCB",
                  attr.dcbx_remote.dcbx_version);
    version.line("");
}

} // namespace

int ixo_dcb_query(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    // A null handle returns failure without any close. Past this point the handle is closed
    // whatever the status.
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_cee_attr_t attr{};
    xel_status_t status = xell_cee_get_attr(ioc, &attr);
    // The report is shown only on success; the status is returned either way.
    if (status == XEL_STATUS_OK)
        ixo_show_dcb_report(attr);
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
    // The library supplies desc, the table that describes the fields of stats. With no section the
    // counters merge straight into "statistics".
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
    // The message appears only on success.
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully reset the port dcb statistics\n");
    xell_ioc_close(ioc);
    return status;
}
