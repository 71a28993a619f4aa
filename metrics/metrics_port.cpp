// Per PCI function: what it is, its link state and its speeds.
#include "metrics.h"

#include "ixo_values.h"

namespace {

struct fn_state {
    const char *type = "fc";
    uint32_t state = 0;
    uint32_t speed = 0;
    bool has_cfg_speed = false;
    uint32_t cfg_speed = 0;
};

void put_state(metrics_ctx &ctx, const metrics_labels &labels, const fn_state &s)
{
    metrics_labels typed = labels;
    typed.emplace_back("type", s.type);
    ctx.reg.gauge_int("ixo_port_up", "1 while the function's link is up.", typed, s.state == XEL_PORT_ST_LINKUP);
    ctx.reg.gauge_int("ixo_port_state", "The driver's port state code of the function (5: link up, 4: link down).",
                      typed, s.state);
    ctx.reg.gauge("ixo_port_speed_bytes", "The operating speed, in bytes per second (0 without a link).", typed,
                  metrics_speed_bytes(s.speed));
    if (s.has_cfg_speed)
        ctx.reg.gauge("ixo_port_configured_speed_bytes",
                      "The configured speed, in bytes per second (0: negotiated).", typed,
                      metrics_speed_bytes(s.cfg_speed));
}

} // namespace

void metrics_port_state(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc)
{
    metrics_labels labels = metrics_fn_labels(ad_idx, port_idx, xell_ioc_get_pcifn(ioc));
    fn_state s;
    metrics_labels info = labels;
    if (xell_ioc_is_storage(ioc)) {
        xel_port_attr_s attr{};
        if (!metrics_check(ctx, xell_port_get_attr(ioc, &attr), labels, "port_attr"))
            return;
        s = {xell_ioc_get_ioc_type(ioc) == XEL_IOC_TYPE_FCoE ? "fcoe" : "fc", attr.port_state, attr.speed, true,
             attr.pport_cfg.speed};
        info.insert(info.end(), {{"type", s.type}, {"pwwn", metrics_wwn(xell_ioc_get_pwwn(ioc))}});
    } else {
        xel_ethport_attr_s attr{};
        if (!metrics_check(ctx, xell_ethport_get_attr(ioc, &attr), labels, "ethport_attr"))
            return;
        s = {"eth", attr.port_state, attr.speed, false, 0};
        char mac[32] = {};
        info.insert(info.end(), {{"type", s.type}, {"mac", ixo_mac2str(mac, xell_ioc_get_current_mac(ioc))},
                                 {"device", xell_ioc_get_eth_name(ioc)}});
    }
    ctx.reg.gauge_int("ixo_port_info", "The PCI function's kind and address (always 1).", info, 1);
    put_state(ctx, labels, s);
}
