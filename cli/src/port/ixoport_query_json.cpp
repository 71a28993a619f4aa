// port --query as JSON: "port", with "fc" for an HBA-mode port, "fcoe" and
// "eth" for a converged one.
#include "ixo_fixed_text.h"
#include "ixo_json.h"
#include "ixoport_query.h"
#include "xell_state.h"

#include <cstdio>
#include <cstring>

namespace {

using query_t = ixo_port_query_data;

// Maps a flag to true only when it is exactly 1; a flag that ixo_port_enabled_name does not name
// becomes null, the same case in which the text output shows no line.
ixo_json_t ixo_enabled(uint8_t flag)
{
    const char *name = ixo_port_enabled_name(flag);
    return name == nullptr ? ixo_json_t(nullptr) : ixo_json_t(flag == 1);
}

// Factory WWNs are given only for mezzanine adapters; elsewhere the key is still written, as null,
// so the object keeps one shape.
ixo_json_t ixo_wwn_if(bool shown, wwn_t wwn)
{
    return shown ? ixo_json_t(ixo_json_wwn(wwn)) : ixo_json_t(nullptr);
}

// What the FC view and the FCoE section share.
void ixo_fc_common(ixo_json_t &obj, const xel_port_attr_s &attr, bool qos_trl)
{
    obj["supported_classes"] = ixo_json_text(ixo_port_cos_name(attr.cos_supported));
    obj["symbolic_name"] = ixo_fixed_text(attr.port_symname);
    obj["max_frame_size"] = attr.pport_cfg.maxfrsize;
    obj["rx_bb_credits"] = attr.pport_cfg.rx_bbcredit;
    obj["tx_bb_credits"] = attr.pport_cfg.tx_bbcredit;
    // QoS and TRL fields come out null when qos_trl is false, which ixo_fc_view passes for a loop
    // topology; the FCoE section always passes true.
    obj["qos_enabled"] = qos_trl ? ixo_enabled(attr.pport_cfg.qos_enabled) : ixo_json_t(nullptr);
    obj["trl_enabled"] = qos_trl ? ixo_enabled(attr.pport_cfg.ratelimit) : ixo_json_t(nullptr);
    if (qos_trl) {
        ixo_json_speed(obj, "trl_default_speed", attr.pport_cfg.trl_def_speed);
    } else {
        // Without QoS/TRL data the default speed is nulled under both its plain name and its _gbps
        // name, so both keys exist even though no speed is written.
        obj["trl_default_speed"] = nullptr;
        obj["trl_default_speed_gbps"] = nullptr;
    }
}

ixo_json_t ixo_fc_view(const query_t &q)
{
    const xel_port_attr_s &attr = q.attr;
    ixo_json_t fc{{"pwwn", ixo_json_wwn(attr.pwwn)}, {"nwwn", ixo_json_wwn(attr.nwwn)},
                  {"factory_pwwn", ixo_wwn_if(q.mezz(), attr.factorypwwn)},
                  {"factory_nwwn", ixo_wwn_if(q.mezz(), attr.factorynwwn)}};
    int state = static_cast<int>(attr.port_state);
    ixo_json_state(fc, "state", xell_port_get_state_name(state), state);
    ixo_json_speed(fc, "speed", static_cast<int32_t>(attr.speed));
    ixo_json_speed(fc, "configured_speed", attr.pport_cfg.speed);
    int topology = static_cast<int>(attr.topology);
    ixo_json_state(fc, "topology", xell_port_topology_to_string(topology), topology);
    ixo_json_state(fc, "configured_topology", xell_port_topology_to_string(attr.pport_cfg.topology),
                   attr.pport_cfg.topology);
    int type = static_cast<int>(attr.port_type);
    ixo_json_state(fc, "snia_port_type", xell_port_type_to_string(type), type);
    // The configured topology decides, not the current one: a port configured for loop shows null
    // QoS and TRL values even while it runs another topology.
    ixo_fc_common(fc, attr, attr.pport_cfg.topology != XEL_PORT_TOPOLOGY_LOOP);
    return fc;
}

ixo_json_t ixo_fcoe_view(const query_t &q)
{
    const xel_port_attr_s &attr = q.fcoe_attr;
    ixo_json_t fcoe{{"mac", ixo_json_mac(q.fcoe_mac)},
                    {"factory_mac", q.fcoe_mezz ? ixo_json_t(ixo_json_mac(q.fcoe_factory_mac)) : ixo_json_t(nullptr)},
                    {"pwwn", ixo_json_wwn(attr.pwwn)},
                    {"nwwn", ixo_json_wwn(attr.nwwn)},
                    {"factory_pwwn", ixo_wwn_if(q.fcoe_mezz, attr.factorypwwn)},
                    {"factory_nwwn", ixo_wwn_if(q.fcoe_mezz, attr.factorynwwn)}};
    int state = static_cast<int>(attr.port_state);
    // While DCB loops back, the name shows "Loopback", but the numeric code stays the port's real
    // state.
    ixo_json_state(fcoe, "state", q.cee_loopback() ? "Loopback" : xell_port_get_state_name(state), state);
    ixo_fc_common(fcoe, attr, true);
    fcoe["scsi_queue_depth"] = attr.pport_cfg.q_depth;
    fcoe["vlan"] = attr.fcoe_vlan;
    return fcoe;
}

ixo_json_t ixo_eth_view(const query_t &q)
{
    ixo_json_t eth{{"mac", ixo_json_mac(q.eth_mac)}, {"factory_mac", ixo_json_mac(q.eth_factory_mac)}};
    ixo_json_state(eth, "state", q.cee_loopback() ? "Loopback" : xell_port_get_state_name(q.eth_state), q.eth_state);
    eth["eth_device"] = ixo_json_text(q.eth_dev.c_str());
    return eth;
}

void ixo_converged_views(ixo_json_t &port, const query_t &q)
{
    // Without readable CEE attributes, speed is written as 0 and the DCB state takes the name of
    // port state 0 with code 0, so the keys are present either way.
    ixo_json_speed(port, "speed", q.cee_valid ? q.cee.link_speed : 0);
    const char *dcb = q.cee_valid ? xell_cee_status_to_string(q.cee.cee_status) : xell_port_get_state_name(0);
    ixo_json_state(port, "dcb_state", dcb, q.cee_valid ? q.cee.cee_status : 0);
    port["fc"] = nullptr;
    port["fcoe"] = q.fcoe == query_t::section::shown ? ixo_fcoe_view(q) : ixo_json_t(nullptr);
    // Ethernet is shown only if its section was read and FCoE did not fail; a failed FCoE read
    // ends the query, so the Ethernet section is left null after it.
    bool eth = q.fcoe != query_t::section::failed && q.eth == query_t::section::shown;
    port["eth"] = eth ? ixo_eth_view(q) : ixo_json_t(nullptr);
}

} // namespace

void ixo_port_query_json(const ixo_port_query_data &q)
{
    char function_id[48];
    // Three ints take at most 11 characters each, plus two slashes and the terminator, 36 bytes,
    // inside the 48; e.g. adapter 1, port 0, function 2 gives "1/0/2".
    std::snprintf(function_id, sizeof function_id, "%d/%d/%d", q.adapter, q.port, q.pcifn);
    ixo_json_t port{{"function_id", function_id}, {"adapter", q.adapter}, {"port", q.port}, {"pci_function", q.pcifn}};
    port["port_type"] = q.port_type_read ? ixo_json_text(q.port_type) : ixo_json_t(nullptr);
    ixo_json_state(port, "mode", xell_mode_to_string(static_cast<int32_t>(q.mode)), static_cast<int>(q.mode));
    port["port_instance"] = q.instance;
    port["port_name"] = ixo_json_text(q.name.c_str());
    port["media"] = ixo_json_text(q.media);
    port["beacon"] = ixo_json_text(q.beacon());
    if (q.converged()) {
        ixo_converged_views(port, q);
    } else {
        // The HBA-mode branch writes null for every converged-only key, and the converged branch
        // nulls "fc", so consumers find the other mode's keys present, as null, in each mode.
        port["speed"] = nullptr;
        port["speed_gbps"] = nullptr;
        port["dcb_state"] = nullptr;
        port["dcb_state_code"] = nullptr;
        port["fc"] = ixo_fc_view(q);
        port["fcoe"] = nullptr;
        port["eth"] = nullptr;
    }
    ixo_json_data()["port"] = std::move(port);
    // The pre-boot notice is added after the port object only for an HBA-mode port whose FC view
    // reports the pre-boot-disabled state.
    if (!q.converged() && q.attr.port_state == XEL_PORT_ST_PREBOOT_DISABLED)
        ixo_json_message(IXO_NOTICE, "# indicates operation performed from pre-boot configuration.");
}
