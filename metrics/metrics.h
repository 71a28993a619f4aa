// ixo-metrics: one scan of the host written as Prometheus metrics. The
// collection reads the library directly; each file gathers one group of
// families (metrics_<group>.cpp) into the registry.
#pragma once

#include "metrics_registry.h"
#include "xel_ioctl.h"
#include "xell.h"
#include "xell_port.h"

#include <map>
#include <string>
#include <vector>

// The metric names and help texts of a statistics table's counters, in the
// order its walk meets them: the same for every port, so made once.
struct metrics_stats_names {
    bool complete = false;
    std::vector<std::string> name, help;
};

// What a collection carries: the families, the requests that failed, and
// the names of the statistics tables walked so far, by prefix, member and
// descriptor.
struct metrics_ctx {
    metrics_registry reg;
    int failed = 0;
    std::map<std::string, metrics_stats_names> stats_names;
};

// The labels of an adapter, a port and one of its PCI functions.
metrics_labels metrics_adapter_labels(int adapter);
metrics_labels metrics_port_labels(int adapter, int port);
metrics_labels metrics_fn_labels(int adapter, int port, int pcifn);
std::string metrics_wwn(wwn_t wwn);
// The speed code of a port or remote port in bytes per second: an FC
// speed at its rated 100 MB/s per gigabaud step, 10G at its line rate.
double metrics_speed_bytes(uint32_t speed);

// Counts a request that failed and shows it as a sample, so that a broken
// function is a metric rather than a gap. False for a failure.
bool metrics_check(metrics_ctx &ctx, xel_status_t status, const metrics_labels &where, const char *request);

// The groups. The first three send only reads the library keeps the
// answers of; the others send requests that forget them all.
void metrics_adapter_info(metrics_ctx &ctx, int ad_idx, xell_adapter_t *adapter, const xel_ioc_attr_t &attr);
void metrics_port_state(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc);
void metrics_remote_ports(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc);
void metrics_sfp(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc);
// The module's diagnostics, thresholds and flags from its EEPROM image;
// nothing for a module without calibrated diagnostics.
void metrics_sfp_module(metrics_ctx &ctx, const metrics_labels &labels, const sfp_mem_t &sfp);
void metrics_adapter_temperature(metrics_ctx &ctx, int ad_idx, xell_t *ioc, uint16_t device_id);
void metrics_port_stats(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *first_ioc);
void metrics_fcoe_stats(metrics_ctx &ctx, int ad_idx, int port_idx, xell_t *ioc);

// The whole host; false when the scan itself failed.
bool metrics_collect(metrics_ctx &ctx);
// DIR/ixo.prom replaced at once by text; false with the reason in *error.
bool metrics_write_textfile(const std::string &dir, const std::string &text, std::string *error);
// The program: ixo-metrics [--textfile DIR].
int ixo_metrics_run(int argc, char **argv);
