// Per logical port: its remote ports counted by state and role; per
// remote port: whether it is online and its speed. One label set per
// remote port WWN, as many as the driver lists (at most 1024 a port).
#include "metrics.h"

#include "ixorport_list.h"

#include <map>
#include <vector>

namespace {

constexpr int max_lports = 256;
constexpr int max_rports = 1024;

void put_rport(metrics_ctx &ctx, const metrics_labels &lport, const xel_rport_attr_t &attr)
{
    metrics_labels labels = lport;
    labels.emplace_back("pwwn", metrics_wwn(attr.pwwn));
    ctx.reg.gauge_int("ixo_rport_up", "1 while the remote port is online.", labels, attr.state == XEL_RPORT_ONLINE);
    ctx.reg.gauge("ixo_rport_speed_bytes",
                  "The remote port's speed, in bytes per second (0 when not learned from the fabric).", labels,
                  metrics_speed_bytes(attr.curr_speed));
}

void collect_lport(metrics_ctx &ctx, xell_t *ioc, const metrics_labels &fn, wwn_t lpwwn)
{
    metrics_labels lport = fn;
    lport.emplace_back("lpwwn", metrics_wwn(lpwwn));
    std::vector<xel_rport_qualifier_t> quals(max_rports);
    int count = max_rports;
    if (!metrics_check(ctx, xell_lport_get_rport_qualifiers(ioc, 0, lpwwn, quals.data(), &count), lport, "rports"))
        return;
    std::map<std::pair<std::string, std::string>, uint64_t> counts;
    for (int i = 0; i < count && i < max_rports; i++) {
        xel_rport_attr_t attr{};
        if (!metrics_check(ctx, xell_rport_get_attr_by_qualifier(ioc, 0, lpwwn, quals[static_cast<size_t>(i)], &attr),
                           lport, "rport_attr"))
            continue;
        put_rport(ctx, lport, attr);
        counts[{xell_rport_state_to_string(static_cast<int32_t>(attr.state)),
                ixo_rport_function(attr.scsi_function, "initiator", "target", "none")}]++;
    }
    for (const auto &[key, n] : counts) {
        metrics_labels labels = lport;
        labels.insert(labels.end(), {{"state", key.first}, {"role", key.second}});
        ctx.reg.gauge_int("ixo_lport_remote_ports", "The remote ports the logical port has found, by state and role.",
                          labels, n);
    }
}

} // namespace

void metrics_remote_ports(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc)
{
    metrics_labels fn = metrics_fn_labels(ad_idx, port_idx, xell_ioc_get_pcifn(ioc));
    std::vector<wwn_t> lports(max_lports);
    int count = max_lports;
    if (!metrics_check(ctx, xell_fabric_get_lports(ioc, 0, lports.data(), &count), fn, "lports"))
        return;
    for (int i = 0; i < count && i < max_lports; i++)
        collect_lport(ctx, ioc, fn, lports[static_cast<size_t>(i)]);
}
