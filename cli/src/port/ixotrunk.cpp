// Trunking of an adapter's two FC ports: enable, disable and query.
#include "ixo_commands.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "ixoport.h"
#include "xell_state.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

std::string ixo_trunk_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo trunk [OPTIONS] [ARGUMENTS] ...\n"
           "Direct Tessary adapter specific commands using this option\n"
           "Example: ixo trunk --enable <ad_id>\n"
           "Available commands are:\n\n"
           "\t--disable <ad_id>\n"
           "\t\tDisable trunk for adapter if currently enabled\n\n"
           "\t--enable <ad_id>\n"
           "\t\tEnable trunk for adapter if currently disabled\n\n"
           "\t--query <ad_id>\n"
           "\t\tQuery the trunk details\n\n";
    // Trunk commands take an adapter id, so the adapter id forms close the usage text.
    out += ixo_usage_ad_id_forms();
    return out;
}

namespace {

// One trunk member as trunk --query shows it.
struct ixo_trunk_member {
    // Port index within the adapter, also used as the index into the trunk's link_attr table.
    int port = 0;
    xel_port_attr_s attr{};
    xel_trunk_link_attr_s link{};
};

// A member's port state as the trunk query names it: "Enabled" while the
// link is up or down, else the state's name.
const char *ixo_trunk_port_state(const xel_port_attr_s &attr)
{
    bool enabled = attr.port_state == XEL_PORT_ST_LINKUP || attr.port_state == XEL_PORT_ST_LINKDOWN;
    return enabled ? "Enabled" : xell_port_states_to_string(static_cast<int32_t>(attr.port_state));
}

// One member port of a trunk: its first IOC whose port attributes can be
// read, tried up to the port's IOC count.
bool ixo_trunk_member_attr(xell_port_t *port, xel_port_attr_s *attr)
{
    int tries = xell_port_get_ioc_count(port);
    for (int i = 0; i < tries; i++) {
        xell_t *ioc = xell_port_get_first_ioc(port);
        if (ioc != nullptr && xell_port_get_attr(ioc, attr) == XEL_STATUS_OK)
            return true;
    }
    // False when the port reports no IOCs or no read succeeds; ixo_trunk_query then leaves the
    // port out of the member list.
    return false;
}

void ixo_show_trunk_member(const ixo_show &members, int ad_idx, const ixo_trunk_member &m)
{
    ixo_show sh = members.entry(nullptr);
    // The member id is adapter/port, e.g. adapter 1, port 1 gives "1/1".
    sh.text("port_id", "Port id:", ixo_format("%d/%d", ad_idx, m.port));
    ixo_show in = sh.indented("    ");
    in.state("port_state", "Port state:", ixo_trunk_port_state(m.attr), static_cast<int>(m.attr.port_state));
    int link_state = static_cast<int>(m.link.link_state);
    in.state("link_state", "Link state:", xell_trunk_link_state_to_string(link_state), link_state);
    int fctl = static_cast<int>(m.link.fctl);
    in.state("flow_control_mode", "Flow CTL mode:", xell_trunk_link_fctl_to_string(fctl), fctl);
    in.wwn("remote_wwn", "Remote wwn:", m.link.trunk_wwn);
    in.speed("speed", "Speed:", static_cast<int32_t>(m.link.speed));
    // Deskew is printed only for an up link; any other link state shows "--" under the same key.
    if (m.link.link_state == XEL_TRUNK_LINK_STATE_UP)
        in.number("deskew_nsec", "Deskew value:", m.link.deskew, "%lld nsec");
    else
        in.none("deskew_nsec", "Deskew value:", "--");
}

void ixo_show_trunk_query(int ad_idx, const xel_trunk_attr_s &trunk, const std::vector<ixo_trunk_member> &members)
{
    ixo_show sh = ixo_show::data("trunk", "%-20s");
    int state = static_cast<int>(trunk.state);
    sh.state("state", "Trunk state:", xell_trunk_state_to_string(state), state);
    // Port id, speed and address are shown only for a trunk that is not disabled; the members list
    // follows either way.
    ixo_show on = sh.when(trunk.state != XEL_TRUNK_DISABLED);
    // The trunk is addressed as port 0 of the adapter, e.g. "2/0" for adapter 2.
    on.text("port_id", "Trunk Port id:", ixo_format("%d/0", ad_idx));
    on.speed("speed", "Trunk Speed:", static_cast<int32_t>(trunk.speed));
    if (trunk.state == XEL_TRUNK_ONLINE)
        on.text("fc_address", "Port address:", ixo_format("%06x", ixo_port_fc_addr(trunk.port_id)));
    else
        on.none("fc_address", "Port address:", "--");
    ixo_show list = sh.list("members");
    for (const ixo_trunk_member &m : members)
        ixo_show_trunk_member(list, ad_idx, m);
}

} // namespace

int ixo_trunk_enable(char **, int, ixo_id_t *id)
{
    // Trunking is set per adapter through its id, not through an IOC of the chosen port.
    xel_status_t status = xell_trunk_enable(id->adapter->id);
    if (status != XEL_STATUS_OK)
        ixo_out(IXO_ERROR, "Trunk enable for adapter id %d failed\n", id->adapter->id);
    else
        ixo_out(IXO_INFO, "Trunking for adapter id %d enabled\n", id->adapter->id);
    return status;
}

int ixo_trunk_disable(char **, int, ixo_id_t *id)
{
    xel_status_t status = xell_trunk_disable(id->adapter->id);
    if (status != XEL_STATUS_OK)
        ixo_out(IXO_ERROR, "Trunk disable for adapter id %d failed\n", id->adapter->id);
    else
        ixo_out(IXO_INFO, "Trunking for adapter id %d Disabled\n", id->adapter->id);
    return status;
}

int ixo_trunk_query(char **, int, ixo_id_t *id)
{
    xell_adapter_t *adapter = id->adapter;
    xel_trunk_attr_s trunk{};
    xel_status_t status = xell_trunk_query(adapter->id, &trunk);
    if (status != XEL_STATUS_OK)
        return status;
    std::vector<ixo_trunk_member> members;
    // A disabled trunk lists no members; otherwise the count is the adapter's ports capped at the
    // size of link_attr, so link_attr[p] stays in bounds even when port_count exceeds it.
    int count = trunk.state == XEL_TRUNK_DISABLED
                    ? 0
                    : std::min<int>(adapter->port_count, static_cast<int>(std::size(trunk.link_attr)));
    for (int p = 0; p < count; p++) {
        // Each member copies its link attributes from the trunk record by port index; the port
        // attributes are filled in next.
        ixo_trunk_member member{p, {}, trunk.link_attr[p]};
        xell_port_t *port = xell_adapter_get_port(adapter, p);
        // A port that cannot be found or read is skipped silently, and the query still returns OK
        // with the members it has.
        if (port != nullptr && ixo_trunk_member_attr(port, &member.attr))
            members.push_back(member);
    }
    ixo_show_trunk_query(adapter->id, trunk, members);
    return XEL_STATUS_OK;
}
