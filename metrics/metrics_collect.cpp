// The walk over the host: adapters, their ports and PCI functions, in an
// order that sends each request once. The answers the library keeps
// (attributes, logical and remote ports) are forgotten by any other
// request, so the walk makes two passes over the host: every kept read
// first, then the SFP modules, sensors and statistics.
#include "metrics.h"

#include "ixo_values.h"
#include "ixoport_list.h"
#include "xell_discovery.h"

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
    ixo_adapter_list_row row;
    metrics_labels labels;
    bool known = false; // its attributes were read
    xel_ioc_attr_t attr{};
};

// The first pass: only the reads whose answers the library keeps, so the
// answers discovery got serve them and none goes out twice.
void collect_attributes(metrics_ctx &ctx, int ad_idx, adapter_seen &seen)
{
    seen.known = metrics_request(ctx, seen.labels, "ioc_attr",
                                 [&] { return xell_ioc_get_attr(seen.first, &seen.attr); });
    if (seen.known)
        metrics_adapter_info(ctx, seen.labels, seen.row, seen.attr);
    for_each_port(seen.adapter, [&](int port_idx, xell_port_t *port) {
        ixo_port_each_function(port, [&](int /*pcifn*/, xell_t *ioc) {
            bool logged_in = metrics_port_state(ctx, ad_idx, port_idx, ioc);
            if (xell_ioc_is_storage(ioc))
                metrics_remote_ports(ctx, ad_idx, port_idx, ioc, logged_in);
        });
    });
}

// The second pass: modules, sensors and counters, each request of which
// makes the library forget what it kept.
void collect_counters(metrics_ctx &ctx, int ad_idx, const adapter_seen &seen)
{
    if (seen.known)
        metrics_adapter_temperature(ctx, seen.labels, seen.first, seen.attr.pci_attr.device_id);
    bool mezz = !seen.known || seen.attr.adapter_attr.is_mezz != 0;
    for_each_port(seen.adapter, [&](int port_idx, xell_port_t *port) {
        xell_t *first = xell_port_get_first_ioc(port);
        metrics_labels labels = metrics_port_labels(ad_idx, port_idx, first);
        if (!mezz)
            metrics_sfp(ctx, labels, first);
        metrics_port_stats(ctx, labels, first);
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
        if (one.adapter != nullptr)
            one.row = ixo_adapter_list_entry(ad_idx, one.adapter);
        one.labels = metrics_adapter_labels(ad_idx, one.row.serial);
        if (one.first == nullptr)
            metrics_check(ctx, XEL_STATUS_FAILED, one.labels, "adapter");
        else
            collect_attributes(ctx, ad_idx, one);
    }
    metrics_target_paths(ctx);
    for (int ad_idx = 1; ad_idx <= count; ad_idx++)
        if (seen[static_cast<size_t>(ad_idx - 1)].first != nullptr)
            collect_counters(ctx, ad_idx, seen[static_cast<size_t>(ad_idx - 1)]);
}

const char *discovery_request(uint32_t cmd)
{
    switch (cmd) {
    case XEL_CMD_IOC_GET_ATTR:
        return "ioc_attr";
    case XEL_CMD_IOC_GET_INFO:
        return "ioc_info";
    default:
        return "discovery";
    }
}

// The functions discovery found but could not read: the adapter model
// leaves them out, so each is written with what the kernel tells of it
// (its PCI address and driver) and its failed request, rather than
// vanishing from the file.
void collect_unread_functions(metrics_ctx &ctx)
{
    for (const xell_discovery_failure &f : xell_discovery_failures()) {
        metrics_labels where{{"pci", f.pci}, {"driver", f.driver}};
        ctx.reg.gauge_int("ixo_function_unread", "A PCI function discovery found but could not read.", where, 1);
        metrics_check(ctx, f.status, where, discovery_request(f.cmd));
    }
}

} // namespace

void metrics_ctx::begin(const metrics_labels &where, const char *request)
{
    std::lock_guard hold(mutex_);
    request_ = request;
    where_ = &where;
}

void metrics_ctx::end()
{
    std::lock_guard hold(mutex_);
    request_ = nullptr;
}

void metrics_ctx::failed(const metrics_labels &where, const char *request, const std::string &status)
{
    std::lock_guard hold(mutex_);
    failures_++;
    metrics_labels labels = where;
    labels.emplace_back("request", request);
    labels.emplace_back("status", status);
    reg.gauge_int("ixo_request_failed", "A request of this collection that failed, with the status it got.", labels,
                  1);
}

void metrics_ctx::time_out()
{
    metrics_labels where;
    const char *request = "collection";
    {
        std::lock_guard hold(mutex_);
        if (request_ != nullptr) {
            where = *where_;
            request = request_;
        }
    }
    failed(where, request, "timeout");
}

int metrics_ctx::failures() const
{
    std::lock_guard hold(mutex_);
    return failures_;
}

metrics_labels metrics_adapter_labels(int ad_idx, const std::string &serial)
{
    return {{"adapter", std::to_string(ad_idx)}, {"serial", serial}};
}

namespace {

// The function's own identity: its PCI address, and for a storage function
// the port WWN and the FC host the kernel names it by.
void add_identity(metrics_labels &labels, const xell_t *ioc)
{
    labels.emplace_back("pci", xell_ioc_get_hwpath(ioc));
    if (xell_ioc_is_storage(ioc)) {
        labels.emplace_back("pwwn", metrics_wwn(xell_ioc_get_pwwn(ioc)));
        labels.emplace_back("fc_host", xell_ioc_get_fc_host(ioc));
    }
}

} // namespace

metrics_labels metrics_port_labels(int ad_idx, int port_idx, const xell_t *first_ioc)
{
    metrics_labels labels{{"adapter", std::to_string(ad_idx)}, {"port", std::to_string(port_idx)}};
    add_identity(labels, first_ioc);
    return labels;
}

metrics_labels metrics_fn_labels(int ad_idx, int port_idx, const xell_t *ioc)
{
    metrics_labels labels{{"adapter", std::to_string(ad_idx)},
                          {"port", std::to_string(port_idx)},
                          {"pcifn", std::to_string(xell_ioc_get_pcifn(ioc))}};
    add_identity(labels, ioc);
    return labels;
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
    ctx.failed(where, request, std::to_string(static_cast<int>(status)));
    return false;
}

void metrics_collect(metrics_ctx &ctx)
{
    // The scan answers its adapters; whether discovery met a failure on
    // the way is its last error.
    metrics_request(ctx, {}, "scan", [] {
        xell_adapter_scan();
        return xell_get_last_error();
    });
    collect_host(ctx);
    collect_unread_functions(ctx);
    xell_adapter_free();
}
