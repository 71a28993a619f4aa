// Per PCI function: what it is, its link state and its speeds.
#include "metrics.h"

#include "ixo_values.h"

namespace {

// What put_state writes of one function, filled from either the storage or the Ethernet
// attributes; only the storage branch sets has_cfg_speed, so Ethernet functions get no configured
// speed series.
struct fn_state {
    const char *type = "fc";
    uint32_t state = 0;
    uint32_t speed = 0;
    bool has_cfg_speed = false;
    uint32_t cfg_speed = 0;
};

// Taken out of service on purpose: disabled (by the port, its IOC or the
// pre-boot configuration), on its way there, or running D-port diagnostics.
bool in_service(uint32_t state)
{
    // Only these six states count as out of service; every other state, link down included, gives
    // true.
    switch (state) {
    case XEL_PORT_ST_DISABLING_QWAIT:
    case XEL_PORT_ST_DISABLING:
    case XEL_PORT_ST_DISABLED:
    case XEL_PORT_ST_IOCDIS:
    case XEL_PORT_ST_PREBOOT_DISABLED:
    case XEL_PORT_ST_DPORT:
        return false;
    default:
        return true;
    }
}

void put_state(metrics_ctx &ctx, const metrics_series &labels, const fn_state &s)
{
    // The comparison becomes the sample's value: 1 in the link-up state, 0 in any other.
    ctx.reg.gauge_int("ixo_port_up", "1 while the function's link is up.", labels, s.state == XEL_PORT_ST_LINKUP);
    ctx.reg.gauge_int("ixo_port_enabled",
                      "0 while the function is taken out of service: disabled (by the port, its IOC or the "
                      "pre-boot configuration), being disabled, or in D-port diagnostics.",
                      labels, in_service(s.state));
    ctx.reg.gauge_int("ixo_port_state",
                      "The driver's port state code of the function (5: link up, 4: link down, 8: disabled); "
                      "ixo_port_state_info names it.",
                      labels, s.state);
    // The state name goes on a state label; metrics_series::with drops an empty name, leaving the
    // sample without it.
    ctx.reg.gauge_int("ixo_port_state_info", "The name of the function's port state (always 1).",
                      labels.with("state", xell_port_get_state_name(static_cast<int>(s.state))), 1);
    // For example, a speed code of 8 gives 8 × 1e8 = 8e8 bytes per second, the 10G code gives
    // 1.25e9, and AUTO gives 0.
    ctx.reg.gauge("ixo_port_speed_bytes", "The operating speed, in bytes per second (0 without a link).", labels,
                  metrics_speed_bytes(s.speed));
    if (s.has_cfg_speed)
        ctx.reg.gauge("ixo_port_configured_speed_bytes",
                      "The configured speed, in bytes per second (0: negotiated).", labels,
                      metrics_speed_bytes(s.cfg_speed));
}

} // namespace

bool metrics_port_state(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc)
{
    // labels key the state families; info copies them and adds the kind, addresses and name for
    // the info sample alone.
    metrics_labels labels = metrics_fn_labels(ad_idx, port_idx, ioc);
    fn_state s;
    metrics_labels info = labels;
    bool logged_in = false;
    if (xell_ioc_is_storage(ioc)) {
        xel_port_attr_s attr{};
        // A failed request is already a sample from metrics_check; nothing more is written, and
        // false makes the caller treat the port as not logged in.
        if (!metrics_request(ctx, labels, "port_attr", [&] { return xell_port_get_attr(ioc, &attr); }))
            return false;
        // A nonzero pid means the base port has an address.
        logged_in = attr.pid != 0;
        s = {xell_ioc_get_ioc_type(ioc) == XEL_IOC_TYPE_FCoE ? "fcoe" : "fc", attr.port_state, attr.speed, true,
             attr.pport_cfg.speed};
        info.emplace_back("type", s.type);
    } else {
        xel_ethport_attr_s attr{};
        if (!metrics_request(ctx, labels, "ethport_attr", [&] { return xell_ethport_get_attr(ioc, &attr); }))
            return false;
        // An Ethernet function never reports itself logged in.
        s = {"eth", attr.port_state, attr.speed, false, 0};
        char mac[32] = {};
        info.insert(info.end(), {{"type", s.type}, {"mac", ixo_mac2str(mac, xell_ioc_get_current_mac(ioc))},
                                 {"device", xell_ioc_get_eth_name(ioc)}});
    }
    info.emplace_back("name", xell_ioc_get_name(ioc));
    ctx.reg.gauge_int("ixo_port_info", "The PCI function's kind, addresses and port name (always 1).", info, 1);
    put_state(ctx, labels, s);
    return logged_in;
}
