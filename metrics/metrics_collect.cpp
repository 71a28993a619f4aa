// The walk over the host: adapters, their ports and PCI functions, in an
// order that sends each request once. The answers the library keeps
// (attributes, logical and remote ports) are forgotten by any other
// request, so the walk makes two passes over the host: every kept read
// first, then the SFP modules, sensors and statistics.
#include "metrics.h"

#include "ixo_values.h"
#include "ixoport_list.h"

#include <vector>

namespace {

template <typename Each>
void for_each_port(xell_adapter_t *adapter, Each each)
{
    for (int port_idx = 0; port_idx < adapter->port_count; port_idx++) {
        xell_port_t *port = xell_adapter_get_port(adapter, port_idx);
        if (xell_port_get_first_ioc(port) != nullptr)
            each(port_idx, port);
    }
}

// What the first pass learnt of an adapter that the second needs.
struct adapter_seen {
    xell_adapter_t *adapter = nullptr;
    xell_t *first = nullptr;
    bool known = false; // its attributes were read
    xel_ioc_attr_t attr{};
};

// The first pass: only the reads whose answers the library keeps, so the
// answers discovery got serve them and none goes out twice.
void collect_attributes(metrics_ctx &ctx, int ad_idx, adapter_seen &seen)
{
    seen.known = metrics_check(ctx, xell_ioc_get_attr(seen.first, &seen.attr), metrics_adapter_labels(ad_idx),
                               "ioc_attr");
    if (seen.known)
        metrics_adapter_info(ctx, ad_idx, seen.adapter, seen.attr);
    for_each_port(seen.adapter, [&](int port_idx, xell_port_t *port) {
        ixo_port_each_function(port, [&](int /*pcifn*/, xell_t *ioc) {
            metrics_port_state(ctx, ad_idx, port_idx, ioc);
            if (xell_ioc_is_storage(ioc))
                metrics_remote_ports(ctx, ad_idx, port_idx, ioc);
        });
    });
}

// The second pass: modules, sensors and counters, each request of which
// makes the library forget what it kept.
void collect_counters(metrics_ctx &ctx, int ad_idx, const adapter_seen &seen)
{
    if (seen.known)
        metrics_adapter_temperature(ctx, ad_idx, seen.first, seen.attr.pci_attr.device_id);
    bool mezz = !seen.known || seen.attr.adapter_attr.is_mezz != 0;
    for_each_port(seen.adapter, [&](int port_idx, xell_port_t *port) {
        if (!mezz)
            metrics_sfp(ctx, ad_idx, port_idx, xell_port_get_first_ioc(port));
        metrics_port_stats(ctx, ad_idx, port_idx, xell_port_get_first_ioc(port));
        ixo_port_each_function(port, [&](int /*pcifn*/, xell_t *ioc) {
            if (xell_ioc_get_ioc_type(ioc) == XEL_IOC_TYPE_FCoE)
                metrics_fcoe_stats(ctx, ad_idx, port_idx, ioc);
        });
    });
}

void collect_host(metrics_ctx &ctx)
{
    int count = static_cast<int>(xell_adapter_get_count());
    std::vector<adapter_seen> seen(static_cast<size_t>(count));
    for (int ad_idx = 1; ad_idx <= count; ad_idx++) {
        adapter_seen &one = seen[static_cast<size_t>(ad_idx - 1)];
        one.adapter = xell_adapter_get_by_idx(ad_idx);
        one.first = xell_adapter_get_first_ioc(one.adapter);
        if (one.first == nullptr)
            metrics_check(ctx, XEL_STATUS_FAILED, metrics_adapter_labels(ad_idx), "adapter");
        else
            collect_attributes(ctx, ad_idx, one);
    }
    for (int ad_idx = 1; ad_idx <= count; ad_idx++)
        if (seen[static_cast<size_t>(ad_idx - 1)].first != nullptr)
            collect_counters(ctx, ad_idx, seen[static_cast<size_t>(ad_idx - 1)]);
}

} // namespace

metrics_labels metrics_adapter_labels(int adapter)
{
    return {{"adapter", std::to_string(adapter)}};
}

metrics_labels metrics_port_labels(int adapter, int port)
{
    return {{"adapter", std::to_string(adapter)}, {"port", std::to_string(port)}};
}

metrics_labels metrics_fn_labels(int adapter, int port, int pcifn)
{
    return {{"adapter", std::to_string(adapter)}, {"port", std::to_string(port)}, {"pcifn", std::to_string(pcifn)}};
}

std::string metrics_wwn(wwn_t wwn)
{
    char buf[32] = {};
    return ixo_wwn2str(buf, wwn);
}

double metrics_speed_bytes(uint32_t speed)
{
    if (speed == XEL_PORT_SPEED_10GBPS)
        return 1.25e9;
    if (speed == XEL_PORT_SPEED_AUTO)
        return 0;
    return speed * 1e8;
}

bool metrics_check(metrics_ctx &ctx, xel_status_t status, const metrics_labels &where, const char *request)
{
    if (status == XEL_STATUS_OK)
        return true;
    ctx.failed++;
    metrics_labels labels = where;
    labels.emplace_back("request", request);
    labels.emplace_back("status", std::to_string(static_cast<int>(status)));
    ctx.reg.gauge_int("ixo_request_failed", "A request of this collection that failed, with the status it got.",
                      labels, 1);
    return false;
}

bool metrics_collect(metrics_ctx &ctx)
{
    int n = xell_adapter_scan();
    if (n <= 0 && xell_get_last_error() != XEL_STATUS_OK) {
        metrics_check(ctx, xell_get_last_error(), {}, "scan");
        xell_adapter_free();
        return false;
    }
    collect_host(ctx);
    xell_adapter_free();
    return true;
}
