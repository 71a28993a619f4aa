// Per logical port: whether it is logged in and, while it is, its remote
// ports counted by state and role; per remote port: whether it is online
// and its speed (as many as the driver lists, at most 1024 a port); per
// storage target (a remote node): the paths, adapters and fabrics through
// which the host reaches it.
#include "metrics.h"

#include "ixorport_list.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int max_lports = 256;
constexpr int max_rports = 1024;

void put_rport(metrics_ctx &ctx, const metrics_series &lport, const xel_rport_attr_t &attr)
{
    metrics_series labels = lport.with("remote_pwwn", metrics_wwn(attr.pwwn));
    ctx.reg.gauge_int("ixo_rport_up", "1 while the remote port is online.", labels, attr.state == XEL_RPORT_ONLINE);
    ctx.reg.gauge("ixo_rport_speed_bytes",
                  "The remote port's speed, in bytes per second (0 when not learned from the fabric).", labels,
                  metrics_speed_bytes(attr.curr_speed));
}

// A logged-in path to a storage target counts for it; one that is not
// still shows that the host knows the target.
void count_path(metrics_ctx &ctx, int ad_idx, const std::pair<bool, wwn_t> &fabric, const xel_rport_attr_t &attr)
{
    if (attr.scsi_function != XEL_RPORT_SCSI_TARGET)
        return;
    metrics_target &target = ctx.targets[attr.nwwn];
    if (attr.state != XEL_RPORT_ONLINE)
        return;
    target.paths++;
    target.adapters.insert(ad_idx);
    target.fabrics.insert(fabric);
}

void collect_rports(metrics_ctx &ctx, xell_t *ioc, int ad_idx, const metrics_labels &lport, wwn_t lpwwn,
                    const std::pair<bool, wwn_t> &fabric)
{
    std::vector<xel_rport_qualifier_t> quals(max_rports);
    int count = max_rports;
    if (!metrics_request(ctx, lport, "rports",
                         [&] { return xell_lport_get_rport_qualifiers(ioc, 0, lpwwn, quals.data(), &count); }))
        return;
    std::map<std::pair<std::string, std::string>, uint64_t> counts;
    metrics_series series(lport);
    for (int i = 0; i < count && i < max_rports; i++) {
        xel_rport_attr_t attr{};
        const xel_rport_qualifier_t &qual = quals[static_cast<size_t>(i)];
        if (!metrics_request(ctx, lport, "rport_attr",
                             [&] { return xell_rport_get_attr_by_qualifier(ioc, 0, lpwwn, qual, &attr); }))
            continue;
        if (ctx.options.remote_ports)
            put_rport(ctx, series, attr);
        count_path(ctx, ad_idx, fabric, attr);
        counts[{xell_rport_state_to_string(static_cast<int32_t>(attr.state)),
                ixo_rport_function(attr.scsi_function, "initiator", "target", "none")}]++;
    }
    for (const auto &[key, n] : counts)
        ctx.reg.gauge_int("ixo_lport_remote_ports", "The remote ports the logical port has found, by state and role.",
                          series.with("state", key.first).with("role", key.second), n);
}

void put_lport_up(metrics_ctx &ctx, const metrics_labels &lport, bool up)
{
    ctx.reg.gauge_int("ixo_lport_up",
                      "1 while the logical port (the base port or a virtual port) is logged in to the fabric.", lport,
                      up);
}

// The base port: logged in while it has an address. Its fabric is the
// fabric's name, or the port itself on a loop or a link, which have none.
bool collect_base(metrics_ctx &ctx, xell_t *ioc, const metrics_labels &lport, wwn_t lpwwn,
                  std::pair<bool, wwn_t> *fabric)
{
    xel_lport_attr_t attr{};
    if (!metrics_request(ctx, lport, "lport_attr", [&] { return xell_lport_get_attr(ioc, 0, lpwwn, &attr); }))
        return false;
    bool up = attr.pid != 0;
    put_lport_up(ctx, lport, up);
    *fabric = attr.fabric_name != 0 ? std::pair{true, attr.fabric_name} : std::pair{false, lpwwn};
    return up;
}

// A virtual port: logged in while it is online; a port waiting for its
// login or logged out is a state, not a failure.
bool collect_vport(metrics_ctx &ctx, xell_t *ioc, const metrics_labels &lport, wwn_t lpwwn)
{
    xel_vport_attr_t attr{};
    if (!metrics_request(ctx, lport, "vport_attr", [&] { return xell_vport_get_attr(ioc, 0, lpwwn, &attr); }))
        return false;
    bool up = attr.vport_state == XEL_FCS_VPORT_ONLINE;
    put_lport_up(ctx, lport, up);
    metrics_labels named = lport;
    named.emplace_back("state", xell_vport_get_state_name(attr.vport_state));
    ctx.reg.gauge_int("ixo_vport_state_info", "The name of the virtual port's state (always 1).", named, 1);
    return up;
}

metrics_labels lport_labels(const metrics_labels &fn, wwn_t lpwwn)
{
    metrics_labels labels = fn;
    labels.emplace_back("lpwwn", metrics_wwn(lpwwn));
    return labels;
}

} // namespace

void metrics_remote_ports(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc)
{
    metrics_labels fn = metrics_fn_labels(ad_idx, port_idx, ioc);
    std::vector<wwn_t> lports(max_lports);
    int count = max_lports;
    if (!metrics_request(ctx, fn, "lports", [&] { return xell_fabric_get_lports(ioc, 0, lports.data(), &count); }))
        return;
    lports.resize(static_cast<size_t>(std::min(count, max_lports)));
    // The base port first: its fabric is the virtual ports' too.
    wwn_t base = xell_ioc_get_pwwn(ioc);
    std::pair<bool, wwn_t> fabric{false, base};
    for (wwn_t lpwwn : lports) {
        metrics_labels lport = lport_labels(fn, lpwwn);
        if (lpwwn == base && collect_base(ctx, ioc, lport, lpwwn, &fabric))
            collect_rports(ctx, ioc, ad_idx, lport, lpwwn, fabric);
    }
    for (wwn_t lpwwn : lports) {
        metrics_labels lport = lport_labels(fn, lpwwn);
        if (lpwwn != base && collect_vport(ctx, ioc, lport, lpwwn))
            collect_rports(ctx, ioc, ad_idx, lport, lpwwn, fabric);
    }
}

void metrics_target_paths(metrics_ctx &ctx)
{
    for (const auto &[nwwn, target] : ctx.targets) {
        metrics_labels labels{{"remote_nwwn", metrics_wwn(nwwn)}};
        ctx.reg.gauge_int("ixo_target_paths", "The logged-in paths through which the host reaches the storage target.",
                          labels, target.paths);
        ctx.reg.gauge_int("ixo_target_adapters", "The adapters behind the target's logged-in paths.", labels,
                          target.adapters.size());
        ctx.reg.gauge_int("ixo_target_fabrics",
                          "The fabrics behind the target's logged-in paths (a loop or a point-to-point link counts "
                          "as a fabric of its own).",
                          labels, target.fabrics.size());
    }
}
