// trunk --query as JSON: the trunk's state, speed and address, and each
// member link.
#include "ixo_json.h"
#include "ixo_typed_rows.h"
#include "ixoport.h"
#include "xell_state.h"

#include <cstdio>
#include <string>

namespace {

// Joins the two numbers with a slash, so adapter 2, port 5 gives "2/5".
std::string ixo_trunk_port_id(int adapter, int port)
{
    return std::to_string(adapter) + "/" + std::to_string(port);
}

ixo_json_t ixo_trunk_member_object(int adapter, const ixo_trunk_member &m)
{
    // Each state below goes in as both a name and its numeric code through ixo_json_state.
    ixo_json_t obj{{"port_id", ixo_trunk_port_id(adapter, m.port)}};
    ixo_json_state(obj, "port_state", ixo_trunk_port_state(m.attr), static_cast<int>(m.attr.port_state));
    int link_state = static_cast<int>(m.link.link_state);
    ixo_json_state(obj, "link_state", xell_trunk_link_state_to_string(link_state), link_state);
    int fctl = static_cast<int>(m.link.fctl);
    ixo_json_state(obj, "flow_control_mode", xell_trunk_link_fctl_to_string(fctl), fctl);
    obj["remote_wwn"] = ixo_json_wwn(m.link.trunk_wwn);
    ixo_json_speed(obj, "speed", static_cast<int32_t>(m.link.speed));
    // Deskew is reported only while the member link is up. In every other link state the key holds
    // null.
    obj["deskew_nsec"] = m.link.link_state == XEL_TRUNK_LINK_STATE_UP ? ixo_json_t(m.link.deskew) : ixo_json_t(nullptr);
    return obj;
}

} // namespace

void ixo_trunk_query_json(int adapter, const xel_trunk_attr_s &trunk, const std::vector<ixo_trunk_member> &members)
{
    ixo_json_t obj;
    int state = static_cast<int>(trunk.state);
    ixo_json_state(obj, "state", xell_trunk_state_to_string(state), state);
    // Every state except disabled counts as on. An enabled trunk that is not online still gets a
    // port id and a speed.
    bool on = trunk.state != XEL_TRUNK_DISABLED;
    // The trunk's own id is always port 0 of the adapter, for example "2/0".
    obj["port_id"] = on ? ixo_json_t(ixo_trunk_port_id(adapter, 0)) : ixo_json_t(nullptr);
    if (on) {
        ixo_json_speed(obj, "speed", static_cast<int32_t>(trunk.speed));
    } else {
        // A disabled trunk reports no speed. Both speed keys are written as null rather than left
        // out.
        obj["speed"] = nullptr;
        obj["speed_gbps"] = nullptr;
    }
    // "%06x" pads to at least six hex digits, so 0x10a00 prints as "010a00". Twelve bytes leave
    // room for eleven digits and the terminating NUL.
    char fc_id[12];
    std::snprintf(fc_id, sizeof fc_id, "%06x", ixo_port_fc_addr(trunk.port_id));
    // Only an online trunk shows its FC address. Disabled and enabled-but-not-online trunks give
    // null.
    obj["fc_address"] = trunk.state == XEL_TRUNK_ONLINE ? ixo_json_t(fc_id) : ixo_json_t(nullptr);
    // An empty member list is still written, as [] rather than null.
    ixo_json_t list = ixo_json_t::array();
    for (const ixo_trunk_member &m : members)
        list.push_back(ixo_trunk_member_object(adapter, m));
    obj["members"] = std::move(list);
    ixo_json_data()["trunk"] = std::move(obj);
}
