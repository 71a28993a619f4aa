// The port query: the attributes every port has, then the FC view of an
// HBA-mode port or the FCoE and Ethernet views of a converged one.
#include "ixoport.h"

#include "ixo_commands.h"
#include "ixo_fixed_text.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_values.h"
#include "ixoport_query.h"

#include <cstdio>

namespace {

using query_t = ixo_port_query_data;

// ---- gathering ---------------------------------------------------------------

void ixo_gather_common(xell_t *ioc, query_t &q)
{
    // The instance below is the same port id read again.
    q.adapter = xell_ioc_get_adapter_id(ioc);
    q.port = xell_ioc_get_port_id(ioc);
    q.pcifn = xell_ioc_get_pcifn(ioc);
    q.port_type_read = xell_port_get_type(ioc, q.port_type) == XEL_STATUS_OK;
    q.instance = xell_ioc_get_port_id(ioc);
    q.name = xell_ioc_get_name(ioc);
    // While q.mezz() holds, media stays "mz" and no SFP is read.
    q.media = "mz";
    if (!q.mezz()) {
        xel_defs_sfp_media_t code = XEL_SFP_MEDIA_UNKNOWN;
        if (xell_sfp_media(ioc, &code) != XEL_STATUS_OK) {
            // A failed SFP read keeps the "mz" text, but media_known false makes the display show
            // "--".
            q.media_known = false;
        } else if (code == XEL_SFP_MEDIA_UNSUPPORT) {
            q.media = "Unsupported SFP";
        } else {
            q.media = xell_get_sfp_media(static_cast<int32_t>(code));
            // Codes the library has no name for read as its unknown one.
            q.media_known = q.media != xell_get_sfp_media(XEL_SFP_MEDIA_UNKNOWN);
        }
    }
}

xel_status_t ixo_gather_fcoe(xell_t *fc, query_t &q)
{
    xel_ioc_attr_t ioc_attr{};
    xel_status_t status = xell_ioc_get_attr(fc, &ioc_attr);
    if (status != XEL_STATUS_OK)
        return status;
    // The factory MAC is read only when the adapter attributes mark it as mezz.
    q.fcoe_mezz = ioc_attr.adapter_attr.is_mezz != 0;
    q.fcoe_mac = xell_ioc_get_mac(fc);
    if (q.fcoe_mezz)
        q.fcoe_factory_mac = xell_ioc_get_factory_mac(fc);
    return XEL_STATUS_OK;
}

xel_status_t ixo_gather_eth(xell_t *eth, query_t &q)
{
    xel_ethport_attr_s attr{};
    xel_status_t status = xell_ethport_get_attr(eth, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    q.eth_mac = xell_ioc_get_current_mac(eth);
    q.eth_factory_mac = xell_ioc_get_factory_mac(eth);
    q.eth_state = static_cast<int>(attr.port_state);
    q.eth_dev = xell_ioc_get_eth_name(eth);
    return XEL_STATUS_OK;
}

// The converged view: the port's storage function, then its network one.
// A section that cannot be read ends the query.
xel_status_t ixo_gather_cna(xell_t *ioc, query_t &q)
{
    xell_port_t *port = ixo_port_of(ioc);
    if (port == nullptr)
        return XEL_STATUS_FAILED;
    // Whichever function the query targets supplies one side; the port's first function of the
    // other kind supplies the rest.
    bool storage = xell_ioc_is_storage(ioc);
    xell_t *fc = storage ? ioc : xell_port_get_first_fcioc(port);
    xell_t *eth = storage ? xell_port_get_first_ethioc(port) : ioc;
    xel_status_t status = XEL_STATUS_OK;
    if (fc != nullptr) {
        // The attributes read for the query are the target's; a network
        // target's storage function answers for itself.
        q.fcoe_attr = q.attr;
        if (fc != ioc)
            status = xell_port_get_attr(fc, &q.fcoe_attr);
        if (status == XEL_STATUS_OK)
            status = ixo_gather_fcoe(fc, q);
        // A failed storage section returns before the network read, so q.eth keeps its previous
        // value and the Eth heading stays hidden.
        q.fcoe = status == XEL_STATUS_OK ? query_t::section::shown : query_t::section::failed;
        if (status != XEL_STATUS_OK)
            return status;
    }
    if (eth != nullptr) {
        status = ixo_gather_eth(eth, q);
        // The network section's status becomes the result, so a failed Ethernet read is returned
        // after display.
        q.eth = status == XEL_STATUS_OK ? query_t::section::shown : query_t::section::failed;
    }
    return status;
}

// ---- the display ---------------------------------------------------------------
// Each line is a label left-justified to 28 characters and its value.

// What an FC view and an FCoE section share.
void ixo_show_fc_common(const ixo_show &sh, const xel_port_attr_s &attr)
{
    uint32_t cos = attr.cos_supported;
    // The class name is shown only for class 2 or class 3; any other value shows "--".
    sh.text_or("supported_classes", "supported classes:", ixo_port_cos_name(cos),
               cos == FC_CLASS_2 || cos == FC_CLASS_3, "--");
    sh.text("symbolic_name", "symbolic name:", ixo_fixed_text(attr.port_symname));
    sh.number("max_frame_size", "maximum frame size:", attr.pport_cfg.maxfrsize);
    sh.number("rx_bb_credits", "receive bb credits:", attr.pport_cfg.rx_bbcredit);
    sh.number("tx_bb_credits", "transmit bb credits:", attr.pport_cfg.tx_bbcredit);
}

// QoS and rate limiting, shown where the topology allows them.
void ixo_show_qos_trl(const ixo_show &sh, const xel_port_attr_s &attr)
{
    uint8_t qos = attr.pport_cfg.qos_enabled;
    uint8_t trl = attr.pport_cfg.ratelimit;
    // Only 0 and 1 have a meaning here, so a larger value fails the condition and the line is left
    // out.
    sh.when(qos <= 1).flag("qos_enabled", "QOS:", qos == 1, "Enabled", "Disabled");
    sh.when(trl <= 1).flag("trl_enabled", "TRL:", trl == 1, "Enabled", "Disabled");
    sh.speed("trl_default_speed", "TRL default speed:", attr.pport_cfg.trl_def_speed);
}

void ixo_show_wwns(const ixo_show &sh, const xel_port_attr_s &attr, bool mezz)
{
    sh.wwn("pwwn", "PWWN:", attr.pwwn);
    sh.wwn("nwwn", "NWWN:", attr.nwwn);
    sh.when(mezz).wwn("factory_pwwn", "Factory PWWN:", attr.factorypwwn);
    sh.when(mezz).wwn("factory_nwwn", "Factory NWWN:", attr.factorynwwn);
}

// The FC view of an HBA-mode port.
void ixo_show_fc_view(const ixo_show &sh, const query_t &q)
{
    const xel_port_attr_s &attr = q.attr;
    ixo_show_wwns(sh, attr, q.mezz());
    int state = static_cast<int>(attr.port_state);
    // The state text is padded to 8 characters.
    sh.state("state", "state:", xell_port_get_state_name(state), state, "%-8s");
    sh.label("Speed:");
    sh.indented("        ").speed("speed", "current:", static_cast<int32_t>(attr.speed));
    sh.indented("        ").speed("configured_speed", "configured:", attr.pport_cfg.speed);
    sh.label("Topology:");
    int topology = static_cast<int>(attr.topology);
    sh.indented("        ").state("topology", "current:", xell_port_topology_to_string(topology), topology);
    sh.indented("        ")
        .state("configured_topology", "configured:", xell_port_topology_to_string(attr.pport_cfg.topology),
               attr.pport_cfg.topology);
    int type = static_cast<int>(attr.port_type);
    sh.state("snia_port_type", "SNIA port type:", xell_port_type_to_string(type), type);
    ixo_show_fc_common(sh, attr);
    // QoS and TRL lines are left out when the configured topology is loop.
    ixo_show_qos_trl(sh.when(attr.pport_cfg.topology != XEL_PORT_TOPOLOGY_LOOP), attr);
}

void ixo_show_fcoe_view(const ixo_show &sh, const query_t &q)
{
    const xel_port_attr_s &attr = q.fcoe_attr;
    sh.mac("mac", "MAC:", q.fcoe_mac);
    sh.when(q.fcoe_mezz).mac("factory_mac", "Factory MAC:", q.fcoe_factory_mac);
    ixo_show_wwns(sh, attr, q.fcoe_mezz);
    int state = static_cast<int>(attr.port_state);
    // A CEE loopback replaces the state name, while the code still comes from the port state.
    sh.state("state", "state:", q.cee_loopback() ? "Loopback" : xell_port_get_state_name(state), state);
    ixo_show_fc_common(sh, attr);
    ixo_show_qos_trl(sh, attr);
    sh.number("scsi_queue_depth", "SCSI queue Depth:", attr.pport_cfg.q_depth);
    sh.number("vlan", "Vlan:", attr.fcoe_vlan);
}

void ixo_show_eth_view(const ixo_show &sh, const query_t &q)
{
    sh.mac("mac", "MAC:", q.eth_mac);
    sh.mac("factory_mac", "Factory MAC:", q.eth_factory_mac);
    sh.state("state", "state:", q.cee_loopback() ? "Loopback" : xell_port_get_state_name(q.eth_state), q.eth_state);
    sh.text_or("eth_device", "OS Eth Device:", q.eth_dev, !q.eth_dev.empty(), "");
}

void ixo_show_port_query(const query_t &q)
{
    ixo_show sh = ixo_show::data("port", "%-28s");
    char function_id[48];
    std::snprintf(function_id, sizeof function_id, "%d/%d/%d", q.adapter, q.port, q.pcifn);
    sh.text("function_id", "function id:", function_id);
    sh.member("adapter", q.adapter);
    sh.member("port", q.port);
    sh.member("pci_function", q.pcifn);
    sh.text_or("port_type", "port type:", q.port_type, q.port_type_read, "--");
    sh.state("mode", "port mode:", xell_mode_to_string(static_cast<int32_t>(q.mode)), static_cast<int>(q.mode));
    sh.number("port_instance", "port instance:", q.instance);
    sh.text_or("port_name", "port name:", q.name, !q.name.empty(), "");
    sh.text_or("media", "Media:", q.media, q.media_known, "--");
    ixo_show converged = sh.when(q.converged());
    // Without valid CEE attributes the speed shows 0 and the DCB state shows the name for state
    // code 0.
    converged.speed("speed", "Speed:", q.cee_valid ? q.cee.link_speed : 0);
    converged.state("dcb_state", "CNA/DCB state:",
                    q.cee_valid ? xell_cee_status_to_string(q.cee.cee_status) : xell_port_get_state_name(0),
                    q.cee_valid ? q.cee.cee_status : 0);
    // Beacon status is read only off a mezz card; on one it shows "N/A".
    sh.text_or("beacon", "Beacon status:", q.beacon(), !q.mezz(), "N/A");
    // The FC view is for a port that is not converged. The FCoE section appears only when its
    // gathering succeeded.
    ixo_show_fc_view(sh.when(!q.converged()).section("fc", nullptr), q);
    ixo_show_fcoe_view(converged.when(q.fcoe == query_t::section::shown).section("fcoe", "FCoE:", "        "), q);
    // The Eth heading shows for a converged port whose FCoE read did not fail and that has a
    // network function. Its body follows only if that read succeeded.
    bool eth_heading = q.converged() && q.fcoe != query_t::section::failed && q.eth != query_t::section::absent;
    if (eth_heading)
        sh.line("Eth:");
    ixo_show_eth_view(sh.when(eth_heading && q.eth == query_t::section::shown).section("eth", nullptr, "        "), q);
    // The pre-boot note applies only to an HBA-mode port disabled from pre-boot configuration.
    if (!q.converged() && q.attr.port_state == XEL_PORT_ST_PREBOOT_DISABLED)
        ixo_port_print_preboot_note();
}

} // namespace

bool ixo_port_query_data::cee_loopback() const
{
    return cee_valid && cee.cee_status == CEE_LOOPBACK;
}

const char *ixo_port_query_data::beacon() const
{
    // An active beacon is told apart as a link beacon when the end-to-end flag is set too.
    if (attr.beacon != 0)
        return attr.link_e2e_beacon != 0 ? "On (Link Beacon)" : "On";
    return "Off";
}

const char *ixo_port_enabled_name(uint8_t flag)
{
    // Any value other than 0 or 1 gives null.
    return flag == 0 ? "Disabled" : flag == 1 ? "Enabled" : nullptr;
}

const char *ixo_port_cos_name(uint32_t cos)
{
    return cos == FC_CLASS_2 ? "Class-2" : cos == FC_CLASS_3 ? "Class-3" : "--";
}

int ixo_port_query(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    query_t q;
    // An unreadable mode is treated as mode 0 for the converged test and the display.
    q.mode_read = xell_port_mode_get(ioc, true, &q.mode) == XEL_STATUS_OK;
    if (!q.mode_read)
        q.mode = static_cast<xel_mode_t>(0);
    if (q.converged())
        q.cee_valid = xell_cee_get_attr(ioc, &q.cee) == XEL_STATUS_OK;
    // Both the IOC and port attributes must read before anything is shown; either failure returns
    // with no output.
    xel_status_t status = xell_ioc_get_attr(ioc, &q.ioc_attr);
    if (status == XEL_STATUS_OK)
        status = xell_port_get_attr(ioc, &q.attr);
    if (status != XEL_STATUS_OK)
        return status;
    ixo_gather_common(ioc, q);
    if (q.converged())
        status = ixo_gather_cna(ioc, q);
    // The display runs even when the converged gathering failed, and that status is returned
    // afterwards.
    ixo_show_port_query(q);
    return status;
}
