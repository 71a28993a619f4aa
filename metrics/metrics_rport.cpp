// Per logical port: whether it is logged in and, while it is, its remote
// ports counted by state and role; per remote port: whether it is online
// and its speed (as many as the driver lists, at most 1024 a port); per
// storage target (a remote node): the paths, adapters and fabrics through
// which the host reaches it.
#include "metrics.h"

#include "ixorport_list.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int max_lports = 256;
constexpr int max_rports = 1024;

using fabric_id = std::pair<bool, wwn_t>;

// The fabric behind a function's logical ports: its name, as the base
// port's attributes give it, or on a loop or a point-to-point link (which
// have none) the base port itself. Read once, and only for a function
// that reaches a storage target: no other family needs it.
class function_fabric {
public:
    function_fabric(metrics_ctx &ctx, xell_t *ioc, metrics_labels base) : ctx_(ctx), ioc_(ioc), base_(std::move(base))
    {
    }

    fabric_id get()
    {
        if (!id_) {
            wwn_t base = xell_ioc_get_pwwn(ioc_);
            xel_lport_attr_t attr{};
            bool read = metrics_request(ctx_, base_, "lport_attr",
                                        [&] { return xell_lport_get_attr(ioc_, 0, base, &attr); });
            id_ = read && attr.fabric_name != 0 ? fabric_id{true, attr.fabric_name} : fabric_id{false, base};
        }
        return *id_;
    }

private:
    metrics_ctx &ctx_;
    xell_t *ioc_;
    metrics_labels base_;
    std::optional<fabric_id> id_;
};

// Where one logical port's paths lead: the node of each storage target it
// has found, and whether that path is logged in.
struct lport_paths {
    std::vector<std::pair<wwn_t, bool>> targets;
};

void put_rport(metrics_ctx &ctx, const metrics_series &lport, const xel_rport_attr_t &attr)
{
    metrics_series labels = lport.with("remote_pwwn", metrics_wwn(attr.pwwn));
    ctx.reg.gauge_int("ixo_rport_up", "1 while the remote port is online.", labels, attr.state == XEL_RPORT_ONLINE);
    ctx.reg.gauge("ixo_rport_speed_bytes",
                  "The remote port's speed, in bytes per second (0 when not learned from the fabric).", labels,
                  metrics_speed_bytes(attr.curr_speed));
}

lport_paths collect_rports(metrics_ctx &ctx, xell_t *ioc, const metrics_labels &lport, wwn_t lpwwn)
{
    lport_paths paths;
    // Room for the most the driver lists, left unfilled: only the entries
    // it answers are read.
    std::unique_ptr<xel_rport_qualifier_t[]> quals(new xel_rport_qualifier_t[max_rports]);
    int count = max_rports;
    if (!metrics_request(ctx, lport, "rports",
                         [&] { return xell_lport_get_rport_qualifiers(ioc, 0, lpwwn, quals.get(), &count); }))
        return paths;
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
        if (attr.scsi_function == XEL_RPORT_SCSI_TARGET)
            paths.targets.emplace_back(attr.nwwn, attr.state == XEL_RPORT_ONLINE);
        counts[{xell_rport_state_to_string(static_cast<int32_t>(attr.state)),
                ixo_rport_function(attr.scsi_function, "initiator", "target", "none")}]++;
    }
    for (const auto &[key, n] : counts)
        ctx.reg.gauge_int("ixo_lport_remote_ports", "The remote ports the logical port has found, by state and role.",
                          series.with("state", key.first).with("role", key.second), n);
    return paths;
}

// A logged-in path to a storage target counts for it; one that is not
// still shows that the host knows the target.
void count_paths(metrics_ctx &ctx, int ad_idx, const lport_paths &paths, function_fabric &fabric)
{
    for (const auto &[nwwn, online] : paths.targets) {
        metrics_target &target = ctx.targets[nwwn];
        if (!online)
            continue;
        target.paths++;
        target.adapters.insert(ad_idx);
        target.fabrics.insert(fabric.get());
    }
}

void put_lport_up(metrics_ctx &ctx, const metrics_labels &lport, bool up)
{
    ctx.reg.gauge_int("ixo_lport_up",
                      "1 while the logical port (the base port or a virtual port) is logged in to the fabric.", lport,
                      up);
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
    ctx.reg.gauge_int("ixo_vport_state_info", "The name of the virtual port's state (always 1).",
                      metrics_series(lport).with("state", xell_vport_get_state_name(attr.vport_state)), 1);
    return up;
}

metrics_labels lport_labels(const metrics_labels &fn, wwn_t lpwwn)
{
    metrics_labels labels = fn;
    labels.emplace_back("lpwwn", metrics_wwn(lpwwn));
    return labels;
}

} // namespace

void metrics_remote_ports(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc, bool logged_in)
{
    metrics_labels fn = metrics_fn_labels(ad_idx, port_idx, ioc);
    std::vector<wwn_t> lports(max_lports);
    int count = max_lports;
    if (!metrics_request(ctx, fn, "lports", [&] { return xell_fabric_get_lports(ioc, 0, lports.data(), &count); }))
        return;
    lports.resize(static_cast<size_t>(std::min(count, max_lports)));
    wwn_t base = xell_ioc_get_pwwn(ioc);
    function_fabric fabric(ctx, ioc, lport_labels(fn, base));
    for (wwn_t lpwwn : lports) {
        metrics_labels lport = lport_labels(fn, lpwwn);
        bool up = false;
        if (lpwwn == base)
            put_lport_up(ctx, lport, up = logged_in);
        else
            up = collect_vport(ctx, ioc, lport, lpwwn);
        if (!up)
            continue;
        lport_paths paths = collect_rports(ctx, ioc, lport, lpwwn);
        count_paths(ctx, ad_idx, paths, fabric);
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
