// ixo-metrics: one scan of the host written as Prometheus metrics. The
// collection reads the library directly; each file gathers one group of
// families (metrics_<group>.cpp) into the registry.
#pragma once

#include "ixoadapter_list.h"
#include "metrics_registry.h"
#include "xel_ioctl.h"
#include "xell.h"
#include "xell_port.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The metric names, help texts and size labels (frame-size buckets; empty
// for the others) of a statistics table's counters, in the order its walk
// meets them: the same for every port, so made once.
struct metrics_stats_names {
    bool complete = false;
    std::vector<std::string> name, help, size;
};

// What the command line chose.
struct metrics_options {
    // The families of each remote port; without them the logical ports'
    // counts and the targets' paths remain.
    bool remote_ports = true;
};

// A storage target (a remote node with the target role, whatever ports it
// has) as the host reaches it: its logged-in paths and the adapters and
// fabrics behind them. A fabric is its name, or for a loop or a
// point-to-point link (which have none) the host port on it.
struct metrics_target {
    uint64_t paths = 0;
    std::set<int> adapters;
    std::set<std::pair<bool, wwn_t>> fabrics;
};

// What a collection carries: the families, the requests that failed, the
// names of the statistics tables walked so far (by prefix, member and
// descriptor) and the targets met. The request under way and the failures
// are shared with the thread that ends a collection at its time-out.
class metrics_ctx {
public:
    metrics_registry reg;
    metrics_options options;
    std::map<std::string, metrics_stats_names> stats_names;
    std::map<wwn_t, metrics_target> targets;

    // A request goes out from where; and has come back.
    void begin(const metrics_labels &where, const char *request);
    void end();
    // A request that failed with status, as a sample.
    void failed(const metrics_labels &where, const char *request, const std::string &status);
    // The request under way (else the collection as a whole) failed with
    // the status "timeout".
    void time_out();
    int failures() const;

private:
    mutable std::mutex mutex_;
    int failures_ = 0;
    const char *request_ = nullptr;
    // The caller's labels, alive while its request is under way.
    const metrics_labels *where_ = nullptr;
};

// The labels of an adapter, of a port (named by its first function), of a
// PCI function: positions and stable identities.
metrics_labels metrics_adapter_labels(int ad_idx, const std::string &serial);
metrics_labels metrics_port_labels(int ad_idx, int port_idx, const xell_t *first_ioc);
metrics_labels metrics_fn_labels(int ad_idx, int port_idx, const xell_t *ioc);
std::string metrics_wwn(wwn_t wwn);
// The speed code of a port or remote port in bytes per second: an FC
// speed at its rated 100 MB/s per gigabaud step, 10G at its line rate.
double metrics_speed_bytes(uint32_t speed);

// Counts a request that failed and shows it as a sample, so that a broken
// function is a metric rather than a gap. False for a failure.
bool metrics_check(metrics_ctx &ctx, xel_status_t status, const metrics_labels &where, const char *request);

// Sends one request (send returns its status) as the collection's request
// under way, so that a time-out names it; then checks its status.
template <typename Send>
bool metrics_request(metrics_ctx &ctx, const metrics_labels &where, const char *request, Send send)
{
    ctx.begin(where, request);
    xel_status_t status = send();
    ctx.end();
    return metrics_check(ctx, status, where, request);
}

// The groups. The first three send only reads the library keeps the
// answers of; the others send requests that forget them all.
void metrics_adapter_info(metrics_ctx &ctx, const metrics_labels &labels, const ixo_adapter_list_row &row,
                          const xel_ioc_attr_t &attr);
// True for a storage function whose base port is logged in (has an address).
bool metrics_port_state(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc);
// The logical ports of a storage function; the remote ports of those
// logged in (the base port as metrics_port_state found it).
void metrics_remote_ports(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc, bool logged_in);
void metrics_sfp(metrics_ctx &ctx, const metrics_labels &labels, xell_t *ioc);
// The module's diagnostics, thresholds and flags from its EEPROM image;
// nothing for a module without calibrated diagnostics.
void metrics_sfp_module(metrics_ctx &ctx, const metrics_labels &labels, const sfp_mem_t &sfp);
void metrics_sfp_module(metrics_ctx &ctx, const metrics_series &labels, const sfp_mem_t &sfp);
void metrics_adapter_temperature(metrics_ctx &ctx, const metrics_labels &labels, xell_t *ioc, uint16_t device_id);
void metrics_port_stats(metrics_ctx &ctx, const metrics_labels &labels, xell_t *first_ioc);
void metrics_fcoe_stats(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc);
// The paths to each target the remote ports showed.
void metrics_target_paths(metrics_ctx &ctx);

// The whole host: a failed scan is a failed request, and what it found is
// still collected.
void metrics_collect(metrics_ctx &ctx);
// DIR/ixo.prom replaced at once by text; false with the reason in *error.
bool metrics_write_textfile(const std::string &dir, const std::string &text, std::string *error);
// Descriptors 0 to 2 held open on /dev/null where they are closed, before
// anything opens a file: the metrics must never go into a file that took
// the place of standard output. A closed standard output stays an error.
void metrics_hold_standard_descriptors();
// The program: ixo-metrics [--textfile DIR] [--timeout SECONDS] [--no-remote-ports].
int ixo_metrics_run(int argc, char **argv);
