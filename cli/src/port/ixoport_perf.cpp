// The port performance monitor: the transmit and receive throughput of a
// range of ports, one line per interval. FC ports are measured from their
// FC counters, Ethernet ports from their Ethernet counters, and a
// converged port gets two column groups: its FCoE traffic and the sum of
// its vNICs. Counter glitches never produce a rate the link cannot carry.
#include "ixoport.h"

#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_monitor.h"
#include "ixo_values.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// Caps the number of ports taken from a range.
constexpr int ixo_perf_max_ports = 32;
// Caps the column groups. A converged port needs two entries, so 32 ports can fill all 64.
constexpr int ixo_perf_max_entries = 64;
// This is the width in characters of one entry's output: "  TX       RX   " and a pair of
// "%4llu.%llu%s " figures each take 16.
constexpr int ixo_perf_column = 16;

// Holds one column group. ad_type is the port's IOC type and op_type the traffic measured; a
// converged port's two entries both keep ad_type FCoE. was_halted is 1 while reads fail. speed is
// 0 when unknown or auto.
struct ixo_port_perf_attr_t {
    int ad_id = 0;
    int port_id = 0;
    xel_ioc_type_t ad_type = XEL_IOC_TYPE_FC;
    xel_ioc_type_t op_type = XEL_IOC_TYPE_FC;
    xell_t *xell = nullptr;
    int was_halted = 0;
    uint32_t speed = 0;
    xel_status_t read_status = XEL_STATUS_OK; // of the last read
};

// Two counters per entry: index 0 transmit, 1 receive.
using ixo_perf_sample = uint64_t[2];

// preold, old and new are the counter snapshots from two intervals back, from the last interval
// and from this one. perf_int, perf_exp and unit are the shown integer, tenth digit and unit
// letter for each entry and direction.
struct ixo_perf_state {
    std::vector<ixo_port_perf_attr_t> attrs;
    ixo_perf_sample preold_perf_int[ixo_perf_max_entries] = {};
    ixo_perf_sample old_perf_int[ixo_perf_max_entries] = {};
    ixo_perf_sample new_perf_int[ixo_perf_max_entries] = {};
    ixo_perf_sample perf_int[ixo_perf_max_entries] = {};
    ixo_perf_sample perf_exp[ixo_perf_max_entries] = {};
    const char *unit[ixo_perf_max_entries][2] = {};
    uint64_t rate[ixo_perf_max_entries][2] = {}; // bytes per second the last measured interval gave
    bool stalled[ixo_perf_max_entries][2] = {};  // skipped this interval: the counter stood still after moving
};

// ---- words -------------------------------------------------------------------

// A decimal option value.
bool ixo_perf_value(const char *text, uint64_t *value)
{
    // Accepts digits only, with the parsed value bounded by UINT32_MAX.
    return ixo_verify_num(text) && ixo_parse_uint(text, UINT32_MAX, value);
}

int ixo_perf_options(char **argv, int argc, uint64_t *count, uint64_t *interval)
{
    bool seen_count = false, seen_interval = false;
    // Options start at argv[4] and come in pairs: a flag, then its value, as in "-i 5 -c 3". An
    // unknown flag or a repeated flag gives E_CLI_INCORRECT_CMD, and a flag with no value gives
    // E_CLI_TOO_FEW_ARGS.
    for (int i = 4; i < argc; i += 2) {
        bool is_count = std::strcmp(argv[i], "-c") == 0;
        bool is_interval = std::strcmp(argv[i], "-i") == 0;
        if ((!is_count && !is_interval) || (is_count && seen_count) || (is_interval && seen_interval))
            return E_CLI_INCORRECT_CMD;
        if (i + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        if (!ixo_perf_value(argv[i + 1], is_count ? count : interval))
            return E_CLI_INCORRECT_CMD;
        (is_count ? seen_count : seen_interval) = true;
    }
    return E_CLI_NO_ERROR;
}

xell_t *ixo_port_first_ioc_of(int ad_idx, int port_idx)
{
    return xell_port_get_first_ioc(xell_adapter_get_port(xell_adapter_get_by_idx(ad_idx), port_idx));
}

// "all": the first port of the lowest adapter that has one to the last
// port of the highest.
int ixo_port_get_port_range(xell_t **first, xell_t **last)
{
    // Adapters are indexed from 1, so an empty table or no adapter at index 1 is rejected before
    // scanning.
    int count = static_cast<int>(xell_adapter_get_count());
    if (count == 0 || xell_adapter_get_by_idx(1) == nullptr)
        return E_CLI_INCORRECT_ADAPTER_ID;
    *first = *last = nullptr;
    // Scans forward for the first port that has an IOC, then backward from the highest adapter for
    // the last one.
    for (int a = 1; a <= count && *first == nullptr; a++) {
        xell_adapter_t *adapter = xell_adapter_get_by_idx(a);
        for (int p = 0; adapter != nullptr && p < adapter->port_count && *first == nullptr; p++)
            *first = ixo_port_first_ioc_of(a, p);
    }
    for (int a = count; a >= 1 && *last == nullptr; a--) {
        xell_adapter_t *adapter = xell_adapter_get_by_idx(a);
        for (int p = adapter != nullptr ? adapter->port_count - 1 : -1; p >= 0 && *last == nullptr; p--)
            *last = ixo_port_first_ioc_of(a, p);
    }
    return *first != nullptr ? E_CLI_NO_ERROR : E_CLI_OPEN_ADAPTER_FAILED;
}

// A range word: FC ports first, then Ethernet ones. A second word that is
// not of the adapter/port form is only looked up: never a second target.
int ixo_perf_range_word(const char *word, xell_t **first, xell_t **last)
{
    // Tries the word as an FC port first and then as an Ethernet one. The first status that
    // succeeds wins.
    int status = ixo_get_port_id(word, IXO_IOC_TYPE_FC, first, last);
    if (status != E_CLI_NO_ERROR)
        status = ixo_get_port_id(word, IXO_IOC_TYPE_ETH, first, last);
    if (status != E_CLI_NO_ERROR)
        return status;
    std::string text = word;
    size_t dash = text.find('-');
    ixo_pcifn_t numbers{};
    // The second target is kept only for a word such as "1/0-2/1". Without a dash or a slash, or
    // when the part after the dash does not parse as adapter/port, last is cleared and the range
    // is the first port alone.
    if (dash == std::string::npos || text.find('/') == std::string::npos ||
        !ixo_get_adapter_port_id(text.substr(dash + 1).c_str(), &numbers, false))
        *last = nullptr;
    return E_CLI_NO_ERROR;
}

// ---- the ports and entries ---------------------------------------------------

std::vector<xell_t *> ixo_perf_get_pio_range(xell_t *first, xell_t *last)
{
    if (first == nullptr) {
        ixo_out_text(IXO_ERROR, "\nInvalid first port_id\n\n");
        return {};
    }
    // The last port must come strictly after the first. An equal or earlier one falls back to a
    // one-port range, with a warning.
    if (last != nullptr &&
        (last->ad_id < first->ad_id || (last->ad_id == first->ad_id && last->port_num <= first->port_num))) {
        ixo_out_text(IXO_WARNING, "\nIgnoring invalid last port_id\n\n");
        last = first;
    }
    if (last == nullptr)
        last = first;
    std::vector<xell_t *> list;
    bool truncated = false;
    // Covers first's port to the end of its adapter, every port of the adapters in between, and
    // ports up to last's port on the last adapter.
    for (int a = first->ad_id; a <= last->ad_id; a++) {
        xell_adapter_t *adapter = xell_adapter_get_by_idx(a);
        if (adapter == nullptr) {
            ixo_out_text(IXO_ERROR, "ERROR: Could not get adapter handle!!\n");
            continue;
        }
        int from = a == first->ad_id ? first->port_num : 0;
        int to = a == last->ad_id ? last->port_num : adapter->port_count - 1;
        for (int p = from; p <= to; p++) {
            xell_t *ioc = xell_port_get_first_ioc(xell_adapter_get_port(adapter, p));
            // A port without an IOC empties the whole list rather than leaving a gap.
            if (ioc == nullptr) {
                ixo_out_text(IXO_ERROR, "\nNull XELL handle, exiting\n\n");
                return {};
            }
            // Once 32 IOCs are listed, every later port breaks out on this check as well, so
            // nothing more is added.
            if (static_cast<int>(list.size()) == ixo_perf_max_ports) {
                truncated = true;
                break;
            }
            list.push_back(ioc);
        }
    }
    if (truncated)
        ixo_out_text(IXO_WARNING, "\nWarning: Port range too high, reduced based on space available.\n\n");
    return list;
}

void ixo_perf_ioc_error(const char *what, const xell_t *ioc)
{
    char text[96];
    std::snprintf(text, sizeof text, "Error: Could not retrieve port %s for %d/%d/%d\n", what, ioc->ad_id, ioc->port_num,
                  ioc->pcifn_id);
    ixo_out_text(IXO_ERROR, text);
}

// The port mode picks the source of the speed. HBA mode reads the port attributes, and any other
// mode reads the CEE link speed. A failed read prints an error and gives 0.
uint32_t ixo_port_get_speed(xell_t *ioc)
{
    xel_mode_t mode = XEL_MODE_HBA;
    if (xell_port_mode_get(ioc, true, &mode) != XEL_STATUS_OK) {
        ixo_perf_ioc_error("mode", ioc);
        return 0;
    }
    uint32_t speed = 0;
    bool read = false;
    if (mode == XEL_MODE_HBA) {
        xel_port_attr_s attr{};
        read = xell_port_get_attr(ioc, &attr) == XEL_STATUS_OK;
        speed = attr.speed;
    } else {
        auto cee = std::make_unique<xel_cee_attr_t>();
        read = xell_cee_get_attr(ioc, cee.get()) == XEL_STATUS_OK;
        speed = cee->link_speed;
    }
    if (!read) {
        ixo_perf_ioc_error("speed", ioc);
        return 0;
    }
    // Auto-negotiation is reported as 0, the same as unknown.
    return speed == XEL_PORT_SPEED_AUTO ? 0 : speed;
}

// The table of column groups; a converged port takes two.
std::vector<ixo_port_perf_attr_t> ixo_perf_get_port_attr(const std::vector<xell_t *> &iocs)
{
    // A converged (FCoE) port yields two entries. The first reads FC counters through the port's
    // first FC IOC, and the second sums all its vNICs with op_type LL.
    std::vector<ixo_port_perf_attr_t> attrs;
    for (xell_t *ioc : iocs) {
        bool fcoe = ioc->ioc_type == XEL_IOC_TYPE_FCoE;
        // A converged port is never split across the cap: if both of its entries do not fit, the
        // loop stops there.
        if (static_cast<int>(attrs.size()) + (fcoe ? 2 : 1) > ixo_perf_max_entries) {
            ixo_out_text(IXO_WARNING, "\nPort range truncated to fit the screen!\n\n");
            break;
        }
        xell_port_t *port = xell_adapter_get_port(xell_adapter_get_by_idx(ioc->ad_id), ioc->port_num);
        if (xell_adapter_get_by_idx(ioc->ad_id) == nullptr) {
            ixo_out_text(IXO_ERROR, "ERROR: Could not get adapter handle!!\n");
            continue;
        }
        if (port == nullptr) {
            ixo_out_text(IXO_ERROR, "ERROR: Could not get port handle!!\n");
            continue;
        }
        ixo_port_perf_attr_t entry;
        entry.xell = fcoe ? xell_port_get_first_fcioc(port) : ioc;
        entry.ad_type = ioc->ioc_type;
        entry.op_type = fcoe ? XEL_IOC_TYPE_FC : ioc->ioc_type;
        entry.ad_id = ioc->ad_id;
        entry.port_id = ioc->port_num;
        entry.speed = ixo_port_get_speed(ioc);
        attrs.push_back(entry);
        if (!fcoe)
            continue;
        ixo_port_perf_attr_t eth = entry;
        eth.xell = xell_port_get_first_ethioc(port);
        // The Ethernet entry takes its speed from the port's first Ethernet IOC, or 0 when the
        // port has none.
        eth.speed = eth.xell != nullptr ? ixo_port_get_speed(eth.xell) : 0;
        eth.op_type = XEL_IOC_TYPE_LL;
        attrs.push_back(eth);
    }
    return attrs;
}

// ---- reading -------------------------------------------------------------------

xel_status_t ixo_perf_get_ethport_stats(ixo_port_perf_attr_t &entry, uint64_t *tx, uint64_t *rx)
{
    // Adds into *tx and *rx across every Ethernet IOC of the port, so it relies on
    // ixo_perf_get_port_stats zeroing them first. The first failing vNIC ends the sum with its
    // status.
    xell_port_t *port = xell_adapter_get_port(xell_adapter_get_by_idx(entry.ad_id), entry.port_id);
    if (port == nullptr)
        return XEL_STATUS_FAILED;
    auto stats = std::make_unique<xel_vnic_stats_t>();
    for (const auto &eth : port->ethioc_list) {
        xell_t *ioc = eth.get();
        const xell_stats_t *desc = nullptr;
        xel_status_t status = xell_vnic_get_stats(ioc, &desc, stats.get());
        if (status != XEL_STATUS_OK) {
            // The index is the IOC's place in its port, FC and Ethernet IOCs alike.
            if (!entry.was_halted) {
                char text[128];
                std::snprintf(text, sizeof text, "\nCould not get vNIC port(%d/%d/%d[%d]) statistics, error code = %d\n",
                              entry.ad_id, entry.port_id, ioc->pcifn_id, ioc->id, status);
                ixo_out_text(IXO_ERROR, text);
            }
            return status;
        }
        // Each transmit function contributes its unicast, multicast and broadcast bytes; the
        // receive loop below does the same.
        for (uint64_t f = 0; f < stats->num_txf; f++) {
            const xel_vnic_stats_txf_t &txf = stats->txf_stats[f];
            *tx += txf.ucast_bytes + txf.mcast_bytes + txf.bcast_bytes;
        }
        for (uint64_t f = 0; f < stats->num_rxf; f++) {
            const xel_vnic_stats_rxf_t &rxf = stats->rxf_stats[f];
            *rx += rxf.ucast_bytes + rxf.mcast_bytes + rxf.bcast_bytes;
        }
    }
    return XEL_STATUS_OK;
}

xel_status_t ixo_perf_get_port_stats(ixo_port_perf_attr_t &entry, uint64_t *tx, uint64_t *rx)
{
    *tx = *rx = 0;
    // An entry with no IOC, such as a converged port without one of its functions, reads as zero
    // traffic with status OK.
    if (entry.xell == nullptr)
        return XEL_STATUS_OK;
    // The Ethernet half of a converged pair goes to the vNIC sum. Every other entry reads a single
    // IOC below.
    if (entry.ad_type == XEL_IOC_TYPE_FCoE && entry.op_type == XEL_IOC_TYPE_LL)
        return ixo_perf_get_ethport_stats(entry, tx, rx);
    const xell_stats_t *desc = nullptr;
    xel_status_t status = XEL_STATUS_OK;
    const char *kind = "FC";
    if (entry.ad_type == XEL_IOC_TYPE_FCoE) {
        kind = "FCOE";
        xel_fcport_stats_t stats{};
        status = xell_fcoe_get_stats(entry.xell, &desc, &stats);
        const xel_fcoe_stats_t &f = stats.fcoe;
        *tx = f.tx_fcoe_unicast_octets + f.tx_fcoe_multicast_octets + f.tx_fcoe_broadcast_octets;
        *rx = f.rx_fcoe_unicast_octets + f.rx_fcoe_multicast_octets + f.rx_fcoe_broadcast_octets;
    } else {
        xel_port_stats_t stats{};
        status = xell_port_get_stats(entry.xell, &desc, &stats);
        bool fc = entry.ad_type == XEL_IOC_TYPE_FC;
        kind = fc ? "FC" : "ETH";
        *tx = fc ? stats.fc.tx_words * 4 : stats.eth.tx_bytes;
        *rx = fc ? stats.fc.rx_words * 4 : stats.eth.rx_bytes;
    }
    if (status != XEL_STATUS_OK) {
        *tx = *rx = 0;
        // Only the first failure of a run is reported. was_halted stays set until a read succeeds,
        // which keeps a port that stays down from printing every interval.
        if (!entry.was_halted) {
            char text[128];
            std::snprintf(text, sizeof text, "\nCould not get %s port(%d/%d) statistics, error code = %d\n", kind,
                          entry.ad_id, entry.port_id, status);
            ixo_out_text(IXO_ERROR, text);
        }
    }
    return status;
}

// ---- rates -------------------------------------------------------------------

// A counter that stood still after moving is skipped for this interval.
bool ixo_perf_port_check_sample(ixo_perf_state &s, size_t i, int dir)
{
    // A counter that did not move last interval (old equals preold, as on the first sample) is
    // always rated. Take preold 100, old 200, new 200. That is a stall: preold catches up to 200
    // and the interval is skipped. If the counter is still at 200 next time, it is rated as a real
    // idle 0.
    s.stalled[i][dir] = false;
    if (s.old_perf_int[i][dir] == s.preold_perf_int[i][dir])
        return true;
    if (s.new_perf_int[i][dir] == s.old_perf_int[i][dir]) {
        s.preold_perf_int[i][dir] = s.old_perf_int[i][dir];
        s.stalled[i][dir] = true;
        return false;
    }
    return true;
}

void ixo_perf_port_process_data(ixo_perf_state &s, size_t i, int dir, uint64_t interval)
{
    // The unit defaults to blank. A halted entry shows "*" and is not rated.
    s.unit[i][dir] = " ";
    if (s.attrs[i].was_halted) {
        s.unit[i][dir] = "*";
        return;
    }
    // A plain unsigned difference is right across a wrap of the counter.
    uint64_t per_second = (s.new_perf_int[i][dir] - s.old_perf_int[i][dir]) / interval;
    // For example, a 3145728-byte change over 2 s gives 1572864 B/s. Shifting by 20 gives 1 MiB,
    // and (1572864 / 104857) % 10 = 15 % 10 = 5, shown as "1.5M".
    uint64_t megabytes = per_second >> 20;
    // A rate above speed * 128 MiB/s is taken as a counter glitch: old resyncs and the entry shows
    // 0. With speed 8 the limit is 1024 MiB/s; with speed 0 any rate of 1 MiB/s or more is
    // dropped.
    if (megabytes > static_cast<uint64_t>(s.attrs[i].speed) * 128) {
        s.old_perf_int[i][dir] = s.new_perf_int[i][dir];
        s.perf_int[i][dir] = 0;
        s.rate[i][dir] = 0;
        return;
    }
    s.rate[i][dir] = per_second;
    if (megabytes != 0) {
        s.perf_int[i][dir] = megabytes;
        s.perf_exp[i][dir] = (per_second / 104857) % 10;
        s.unit[i][dir] = "M";
        return;
    }
    // Under 1 MiB/s, for example 3000 B/s: shifting by 10 gives 2, and (3000 / 102) % 10 = 29 % 10
    // = 9, shown as "2.9K".
    uint64_t kilobytes = per_second >> 10;
    if (kilobytes == 0) {
        // Under 1 KiB/s the bytes are shown as they are, with tenth 0. The unit is "B", or stays
        // blank for zero.
        s.perf_int[i][dir] = per_second;
        if (per_second != 0)
            s.unit[i][dir] = "B";
        return;
    }
    s.perf_int[i][dir] = kilobytes;
    s.perf_exp[i][dir] = (per_second / 102) % 10;
    s.unit[i][dir] = "K";
}

// ---- output -----------------------------------------------------------------

bool ixo_perf_pair(const std::vector<ixo_port_perf_attr_t> &attrs, size_t i)
{
    // This is true for a converged port's FC entry directly followed by its Ethernet entry; the
    // two share one port label.
    return attrs[i].ad_type == XEL_IOC_TYPE_FCoE && i + 1 < attrs.size() &&
           attrs[i + 1].ad_type == XEL_IOC_TYPE_FCoE && attrs[i + 1].op_type == XEL_IOC_TYPE_LL;
}

const char *ixo_perf_type_text(const ixo_port_perf_attr_t &entry)
{
    switch (entry.op_type) {
    case XEL_IOC_TYPE_FC:
        return "      FC        ";
    case XEL_IOC_TYPE_LL:
        return "      ETH       ";
    default:
        return "    UNKNOWN     ";
    }
}

// The Type row's word without its padding.
const char *ixo_perf_traffic(const ixo_port_perf_attr_t &entry)
{
    return entry.op_type == XEL_IOC_TYPE_FC ? "FC" : entry.op_type == XEL_IOC_TYPE_LL ? "ETH" : "UNKNOWN";
}

void ixo_perf_heading(const std::vector<ixo_port_perf_attr_t> &attrs)
{
    std::printf("Port");
    for (size_t i = 0; i < attrs.size(); i++) {
        if (ixo_perf_pair(attrs, i)) {
            // The paired label spans 32 characters, two column groups, and i skips the partner
            // entry.
            std::printf("             %2d/%d               ", attrs[i].ad_id, attrs[i].port_id);
            i++;
        } else {
            std::printf("     %2d/%d       ", attrs[i].ad_id, attrs[i].port_id);
        }
    }
    std::printf("\nType");
    for (size_t i = 0; i < attrs.size(); i++) {
        if (ixo_perf_pair(attrs, i)) {
            std::printf("      FC              ETH       ");
            i++;
        } else {
            std::printf("%s", ixo_perf_type_text(attrs[i]));
        }
    }
    // The rule is 16 '=' per entry, matching the "  TX       RX   " block printed for each entry.
    std::string rule(attrs.size() * ixo_perf_column, '=');
    std::printf("\n    %s\n    ", rule.c_str());
    for (size_t i = 0; i < attrs.size(); i++)
        std::printf("  TX       RX   ");
    std::printf("\n    %s\n", rule.c_str());
}

// Each figure prints as "%4llu.%llu%s ", so 1 MiB and tenth 5 prints as "   1.5M ".
bool ixo_perf_print_sample(const ixo_perf_state &s)
{
    std::printf("    ");
    for (size_t i = 0; i < s.attrs.size(); i++)
        for (int dir = 0; dir < 2; dir++)
            std::printf("%4llu.%llu%s ", static_cast<unsigned long long>(s.perf_int[i][dir]),
                        static_cast<unsigned long long>(s.perf_exp[i][dir]), s.unit[i][dir]);
    std::printf("\n");
    // False when the line could not be written; the caller's loop stops on that.
    return ixo_monitor::flush_line();
}

// One sample as one document: per column group the port, what it carries,
// the status of its read and the bytes per second each way. A rate is null
// where the text shows no measure of this interval: the read failed (the
// text's *, the status says why) or the counter stood still after moving
// (marked stalled; the text repeats its last figure).
bool ixo_perf_sample_json(const ixo_perf_state &s, uint64_t interval, uint64_t index)
{
    ixo_json_t &data = ixo_json_data();
    data["interval_seconds"] = interval;
    data["sample"] = index;
    data["time"] = ixo_json_time(static_cast<int64_t>(std::time(nullptr)));
    ixo_json_t columns = ixo_json_t::array();
    for (size_t i = 0; i < s.attrs.size(); i++) {
        const ixo_port_perf_attr_t &entry = s.attrs[i];
        char port_id[24];
        std::snprintf(port_id, sizeof port_id, "%d/%d", entry.ad_id, entry.port_id);
        ixo_json_t column = {{"port_id", port_id}, {"traffic", ixo_perf_traffic(entry)}, {"status", static_cast<int>(entry.read_status)}};
        for (int dir = 0; dir < 2; dir++) {
            // A direction is measured only when its entry read successfully and its counter did
            // not stall this interval.
            bool measured = entry.was_halted == 0 && !s.stalled[i][dir];
            column[dir == 0 ? "tx_bytes_per_second" : "rx_bytes_per_second"] =
                measured ? ixo_json_t(s.rate[i][dir]) : ixo_json_t(nullptr);
        }
        column["tx_stalled"] = s.stalled[i][0];
        column["rx_stalled"] = s.stalled[i][1];
        columns.push_back(std::move(column));
    }
    data["columns"] = std::move(columns);
    return ixo_json_stream_line();
}

// Reads the baseline; statuses are not kept, and a failed read leaves that entry at zero.
void ixo_perf_read_all(ixo_perf_state &s, ixo_perf_sample *into)
{
    for (size_t i = 0; i < s.attrs.size(); i++)
        ixo_perf_get_port_stats(s.attrs[i], &into[i][0], &into[i][1]);
}

// One interval: read, rate and print. False when the line could not be
// written.
bool ixo_perf_sample_once(ixo_perf_state &s, uint64_t interval, uint64_t index)
{
    // Zeroed first so an entry whose read fails carries zeros.
    std::memset(s.new_perf_int, 0, sizeof s.new_perf_int);
    for (size_t i = 0; i < s.attrs.size(); i++) {
        ixo_port_perf_attr_t &entry = s.attrs[i];
        entry.read_status = ixo_perf_get_port_stats(entry, &s.new_perf_int[i][0], &s.new_perf_int[i][1]);
        // A failed read zeroes all three snapshots and marks the entry halted. The first good read
        // afterwards seeds all three with the same value, so that interval rates 0 instead of a
        // jump from zero.
        if (entry.read_status != XEL_STATUS_OK) {
            for (auto *sample : {&s.new_perf_int[i], &s.old_perf_int[i], &s.preold_perf_int[i]})
                (*sample)[0] = (*sample)[1] = 0;
            entry.was_halted = 1;
        } else if (entry.was_halted) {
            for (int dir = 0; dir < 2; dir++)
                s.preold_perf_int[i][dir] = s.old_perf_int[i][dir] = s.new_perf_int[i][dir];
            entry.was_halted = 0;
        }
    }
    // Tenths reset each interval. A stalled direction keeps its last integer and unit, but its
    // tenth reads 0.
    std::memset(s.perf_exp, 0, sizeof s.perf_exp);
    for (size_t i = 0; i < s.attrs.size(); i++)
        for (int dir = 0; dir < 2; dir++)
            if (ixo_perf_port_check_sample(s, i, dir))
                ixo_perf_port_process_data(s, i, dir, interval);
    // New becomes old for every entry, including stalled and capped ones.
    std::memcpy(s.old_perf_int, s.new_perf_int, sizeof s.old_perf_int);
    return ixo_json_enabled() ? ixo_perf_sample_json(s, interval, index) : ixo_perf_print_sample(s);
}

} // namespace

int ixo_port_perf(char **argv, int argc, ixo_id_t *)
{
    xell_t *first = nullptr, *last = nullptr;
    // argv[3] is either "all" or a range word such as "1/0-2/1".
    int status = std::strcmp(argv[3], "all") == 0 ? ixo_port_get_port_range(&first, &last)
                                                  : ixo_perf_range_word(argv[3], &first, &last);
    if (status != E_CLI_NO_ERROR)
        return status;
    uint64_t count = 0, interval = 1;
    bool unlimited = true;
    // Only the presence of -c limits the run. "-c 0" therefore returns at once without output,
    // while leaving -c out runs until interrupted.
    for (int i = 4; i < argc; i++)
        if (std::strcmp(argv[i], "-c") == 0)
            unlimited = false;
    status = ixo_perf_options(argv, argc, &count, &interval);
    if (status != E_CLI_NO_ERROR)
        return status;
    if (!unlimited && count == 0)
        return XEL_STATUS_OK;
    // A zero interval is rejected because each rate divides by it.
    if (interval == 0)
        return E_CLI_INCORRECT_CMD;
    auto s = std::make_unique<ixo_perf_state>();
    s->attrs = ixo_perf_get_port_attr(ixo_perf_get_pio_range(first, last));
    if (s->attrs.empty()) {
        ixo_out_text(IXO_ERROR, "Invalid port range\n");
        return XEL_STATUS_FAILED;
    }
    for (size_t i = 0; i < s->attrs.size(); i++)
        for (int dir = 0; dir < 2; dir++)
            s->unit[i][dir] = " ";
    if (!ixo_json_enabled())
        ixo_perf_heading(s->attrs);
    // The baseline is read before the first sleep. preold copies old so that the first interval's
    // stall check accepts every counter.
    ixo_perf_read_all(*s, s->old_perf_int);
    std::memcpy(s->preold_perf_int, s->old_perf_int, sizeof s->preold_perf_int);
    // An interrupt ends the monitor between lines, a reader gone (SIGPIPE
    // ignored) at the line it could not take.
    ixo_monitor monitor;
    // Each iteration sleeps one interval and then samples, numbering samples from 1. An interrupt
    // or an unwritable line ends the loop.
    for (uint64_t done = 0; unlimited || done < count; done++)
        if (!monitor.sleep(static_cast<unsigned>(interval)) || !ixo_perf_sample_once(*s, interval, done + 1))
            break;
    monitor.finish();
    if (!ixo_json_enabled())
        std::printf("\n");
    return XEL_STATUS_OK;
}
