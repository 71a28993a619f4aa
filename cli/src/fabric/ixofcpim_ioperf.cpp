// The fcpim I/O monitor: IOPS and throughput of the initiator module, of
// logical ports or of nexuses, over one port or a range of ports, sampled
// every interval.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_monitor.h"
#include "ixo_values.h"
#include "xell.h"
#include "xell_adapter.h"
#include "xell_fcpim.h"
#include "xell_lport.h"
#include "xell_port.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Caps on the number of IOCs in a range and on items per IOC. ixo_max_lports caps one logical-port
// listing.
constexpr size_t ixo_max_iocs = 1024;
constexpr size_t ixo_max_items = 1024;
constexpr int ixo_max_lports = 256;

// What one record samples: the whole initiator module, a logical port, one remote port summed over
// logical ports, or individual nexuses.
enum ixo_perf_type { PERF_IM = 1, PERF_LPORT = 2, PERF_RPORT = 3, PERF_ITN = 4 };

// One output row: the WWNs it samples (0 when unused) and the counter readings of the previous and
// current sample.
struct ixo_fcpim_perf_t {
    wwn_t lpwwn = 0;
    wwn_t rpwwn = 0;
    uint32_t old_ios = 0;
    uint32_t new_ios = 0;
    uint32_t old_perf = 0;
    uint32_t new_perf = 0;
};

// One IOC's record: the adapter, port and function numbers label its rows, perf_type picks the
// read, and perf holds the rows.
struct ixo_fcpim_perf_attr_t {
    int ad_id = 0;
    int port_id = 0;
    int pcifn_id = 0;
    xell_t *xell = nullptr;
    int perf_type = PERF_IM;
    std::vector<ixo_fcpim_perf_t> perf;
};

struct ixo_ioperf_args {
    // -1 means run until interrupted.
    int64_t count = -1;
    uint32_t interval = 1;
    bool lport = false; // "-l" given
    bool rport = false; // "-r" given
    wwn_t lpwwn = 0;
    wwn_t rpwwn = 0;
    // Derived after parsing: whether to list every logical port, or every remote port of each
    // logical port.
    bool all_lports = false;
    bool all_rports = false;
};

int ixo_ioperf_number(char **argv, int argc, int i, uint64_t max, uint64_t *value)
{
    // A -c or -i that ends the words has no value.
    if (i + 1 >= argc)
        return E_CLI_TOO_FEW_ARGS;
    return ixo_parse_uint(argv[i + 1], max, value) ? E_CLI_NO_ERROR : E_CLI_INCORRECT_CMD;
}

// "-l" and "-r" take a WWN when the next word is not an option.
int ixo_ioperf_wwn(char **argv, int argc, int *i, wwn_t *wwn)
{
    // Any '-' in the next word, not only a leading one, makes it an option. The WWN then stays 0,
    // which means all.
    if (*i + 1 >= argc || std::strchr(argv[*i + 1], '-') != nullptr)
        return E_CLI_NO_ERROR;
    ++*i;
    return ixo_get_port_wwn(argv[*i], wwn) ? E_CLI_NO_ERROR : E_CLI_BAD_WWN;
}

int ixo_ioperf_options(char **argv, int argc, ixo_ioperf_args *a)
{
    for (int i = 4; i < argc; i++) {
        uint64_t value = 0;
        int error = E_CLI_NO_ERROR;
        if (std::strcmp(argv[i], "-c") == 0 || std::strcmp(argv[i], "-i") == 0) {
            bool count = argv[i][1] == 'c';
            // i is moved past the value. The value is stored even when its parsing failed, but the
            // error check below then ends the parse.
            error = ixo_ioperf_number(argv, argc, i++, UINT32_MAX, &value);
            if (count)
                a->count = static_cast<int64_t>(value);
            else
                a->interval = static_cast<uint32_t>(value);
        } else if (std::strcmp(argv[i], "-l") == 0) {
            a->lport = true;
            error = ixo_ioperf_wwn(argv, argc, &i, &a->lpwwn);
        } else if (std::strcmp(argv[i], "-r") == 0) {
            a->rport = true;
            error = ixo_ioperf_wwn(argv, argc, &i, &a->rpwwn);
        } else {
            error = E_CLI_INCORRECT_CMD;
        }
        if (error != E_CLI_NO_ERROR)
            return error;
    }
    // With "-r" alone, both flags are set and every nexus is sampled. With "-l W -r", only
    // all_rports is set, so just W's remote ports are listed.
    a->all_lports = (a->lport && a->lpwwn == 0) || (a->rport && !a->lport);
    a->all_rports = a->rport && a->rpwwn == 0;
    return E_CLI_NO_ERROR;
}

// The storage IOCs of the ports from first to last, in adapter, port and
// IOC order.
std::vector<xell_t *> ixo_ioperf_iocs(xell_t *first, xell_t *last)
{
    if (first == nullptr) {
        ixo_out(IXO_ERROR, "\nInvalid first port_id\n\n");
        return {};
    }
    // A last port before the first, compared by adapter and then port, is dropped, and only the
    // first port is used.
    if (last != nullptr &&
        (last->ad_id < first->ad_id || (last->ad_id == first->ad_id && last->port_num < first->port_num))) {
        ixo_out(IXO_WARNING, "\nIgnoring invalid last port_id\n\n");
        last = nullptr;
    }
    // With no range, first is returned as it is, without the storage check applied to ranges.
    if (last == nullptr)
        return {first};
    std::vector<xell_t *> iocs;
    for (int a = first->ad_id; a <= last->ad_id; a++) {
        xell_adapter_t *adapter = xell_adapter_get_by_idx(a);
        if (adapter == nullptr) {
            ixo_err(IXO_ERROR, "ERROR: Could not get adapter handle!!\n");
            continue;
        }
        // The first adapter starts at the first port and the last ends at the last port. Adapters
        // in between cover all their ports.
        int from = a == first->ad_id ? first->port_num : 0;
        int to = a == last->ad_id ? last->port_num : adapter->port_count - 1;
        for (int p = from; p <= to; p++) {
            xell_port_t *port = xell_adapter_get_port(adapter, p);
            for (int n = 0; port != nullptr && n < xell_port_get_ioc_count(port); n++) {
                xell_t *ioc = xell_port_get_ioc(port, n);
                if (ioc == nullptr || !xell_ioc_is_storage(ioc))
                    continue;
                // At ixo_max_iocs the walk stops with a warning and keeps the IOCs gathered so
                // far.
                if (iocs.size() == ixo_max_iocs) {
                    ixo_out(IXO_WARNING, "\nWarning: Port range too high, reduced based on space available.\n\n");
                    return iocs;
                }
                iocs.push_back(ioc);
            }
        }
    }
    return iocs;
}

bool ixo_ioperf_lports(xell_t *ioc, const ixo_ioperf_args &a, std::vector<wwn_t> *lports)
{
    if (!a.all_lports) {
        // Without all_lports, the list is the given WWN, or empty when none was given.
        if (a.lpwwn != 0)
            lports->push_back(a.lpwwn);
        return true;
    }
    // The buffer is sized to the cap. count carries that size in and the number filled out, and
    // the vector is then trimmed to count.
    lports->resize(ixo_max_lports);
    int count = ixo_max_lports;
    if (xell_fabric_get_lports(ioc, 0, lports->data(), &count) != XEL_STATUS_OK) {
        ixo_err(IXO_ERROR, "\nERROR: Could not get port details for %d/%d/%d\n\n", ioc->ad_id, ioc->port_num,
                ioc->pcifn_id);
        return false;
    }
    // A full buffer is taken as a sign the list was cut, and a warning is printed.
    if (count == ixo_max_lports)
        ixo_out(IXO_WARNING, "\nWarning: lport list (%d) reduced for %d/%d/%d\n", count, ioc->ad_id, ioc->port_num,
                ioc->pcifn_id);
    lports->resize(static_cast<size_t>(count));
    return true;
}

void ixo_ioperf_all_rports(ixo_fcpim_perf_attr_t &rec, const std::vector<wwn_t> &lports)
{
    rec.perf_type = PERF_ITN;
    for (wwn_t lp : lports) {
        // room is what is left of ixo_max_items for this IOC, shared by all of its logical ports.
        int room = static_cast<int>(ixo_max_items - rec.perf.size());
        std::vector<wwn_t> rports(static_cast<size_t>(room));
        int count = room;
        xel_status_t status = room > 0 ? xell_lport_get_rports(rec.xell, 0, lp, rports.data(), &count)
                                       : XEL_STATUS_OK;
        // A logical port with no remote ports, or one reached once room is 0, is reported and
        // skipped. The other logical ports still count.
        if (status != XEL_STATUS_OK || count == 0) {
            ixo_err(IXO_ERROR, "ERROR: Could not get rport details of %d/%d/%d: %s\n", rec.ad_id, rec.port_id,
                    rec.pcifn_id, xell_status_to_string(status));
            continue;
        }
        if (count == room)
            ixo_out(IXO_WARNING, "\nWarning: rport list (%d) reduced for %llx\n\n", count,
                    static_cast<unsigned long long>(lp));
        for (int i = 0; i < count; i++)
            rec.perf.push_back({lp, rports[static_cast<size_t>(i)]});
    }
}

bool ixo_ioperf_items(ixo_fcpim_perf_attr_t &rec, const ixo_ioperf_args &a)
{
    std::vector<wwn_t> lports;
    if (!ixo_ioperf_lports(rec.xell, a, &lports))
        return false;
    xel_rport_attr_t attr{};
    if (a.all_rports) {
        ixo_ioperf_all_rports(rec, lports);
    } else if (a.rpwwn != 0 && a.lpwwn != 0) {
        rec.perf_type = PERF_ITN;
        if (xell_rport_get_attr(rec.xell, 0, a.lpwwn, a.rpwwn, &attr) == XEL_STATUS_OK)
            rec.perf.push_back({a.lpwwn, a.rpwwn});
    } else if (a.rpwwn != 0) {
        // Each logical port that sees the remote port gets an item. If none does, perf stays empty
        // and the IOC is skipped when sampling.
        rec.perf_type = PERF_RPORT;
        for (wwn_t lp : lports)
            if (xell_rport_get_attr(rec.xell, 0, lp, a.rpwwn, &attr) == XEL_STATUS_OK)
                rec.perf.push_back({lp, a.rpwwn});
    } else if (!lports.empty()) {
        rec.perf_type = PERF_LPORT;
        for (wwn_t lp : lports)
            rec.perf.push_back({lp, 0});
    } else {
        // With no WWNs at all, one empty item stands for the whole module.
        rec.perf_type = PERF_IM;
        rec.perf.push_back({});
    }
    return true;
}

// The remote-port sampler names its failure after the remote port, the
// nexus sampler after the nexus.
xel_status_t ixo_ioperf_itn(ixo_fcpim_perf_t &item, xell_t *ioc, ixo_fcpim_perf_t &into, bool rport)
{
    const xell_stats_t *desc = nullptr;
    xel_itnim_iostats_t io{};
    xel_status_t status = xell_itnim_get_iostats(ioc, 0, item.lpwwn, item.rpwwn, &desc, &io);
    if (status != XEL_STATUS_OK) {
        char lp[24];
        char rp[24];
        ixo_err(IXO_ERROR,
                rport ? "ERROR: Failed to get rport %s:%s IO stats, error code = %d\n"
                      : "ERROR: Failed to get itnim %s:%s stats, error code = %d\n",
                ixo_wwn2str(lp, item.lpwwn), ixo_wwn2str(rp, item.rpwwn), static_cast<int>(status));
        return status;
    }
    // The readings are added into into, not stored, so the caller zeroes it first.
    into.new_ios += io.total_io_completions;
    into.new_perf += xell_itnim_get_iothroughput(desc, &io);
    return XEL_STATUS_OK;
}

// One sample of an IOC's items into their new_ fields.
xel_status_t ixo_ioperf_sample(ixo_fcpim_perf_attr_t &rec)
{
    const xell_stats_t *desc = nullptr;
    xel_itnim_iostats_t io{};
    xel_status_t status = XEL_STATUS_OK;
    // front() needs a non-empty perf; ixo_ioperf_sample_all skips records without items.
    ixo_fcpim_perf_t &first = rec.perf.front();
    char lp[24];
    switch (rec.perf_type) {
    case PERF_IM:
        status = xell_fcpim_get_modstats(rec.xell, &desc, &io);
        if (status != XEL_STATUS_OK)
            ixo_err(IXO_ERROR, "ERROR: Failed to get fcpim stats, error code = %d\n", static_cast<int>(status));
        break;
    case PERF_LPORT:
        status = xell_lport_get_iostats(rec.xell, 0, first.lpwwn, &desc, &io);
        if (status != XEL_STATUS_OK)
            ixo_err(IXO_ERROR, "ERROR: Failed to get lport %s stats, error code = %d\n", ixo_wwn2str(lp, first.lpwwn),
                    static_cast<int>(status));
        break;
    case PERF_RPORT:
        // The nexuses of the remote port through every logical port add up
        // on one line.
        first.new_ios = first.new_perf = 0;
        for (ixo_fcpim_perf_t &item : rec.perf)
            if ((status = ixo_ioperf_itn(item, rec.xell, first, true)) != XEL_STATUS_OK)
                return status;
        // The other items are dropped, leaving the single summed row.
        rec.perf.resize(1);
        return XEL_STATUS_OK;
    default:
        for (ixo_fcpim_perf_t &item : rec.perf) {
            // Each nexus is its own row and holds its own reading.
            item.new_ios = item.new_perf = 0;
            if ((status = ixo_ioperf_itn(item, rec.xell, item, false)) != XEL_STATUS_OK)
                return status;
        }
        return XEL_STATUS_OK;
    }
    if (status == XEL_STATUS_OK) {
        // Module and logical-port reads take total_io, while the nexus reads above take
        // total_io_completions.
        first.new_ios = io.total_io;
        first.new_perf = xell_itnim_get_iothroughput(desc, &io);
        // Only the first item is kept as the row.
        rec.perf.resize(1);
    }
    return status;
}

xel_status_t ixo_ioperf_sample_all(std::vector<ixo_fcpim_perf_attr_t> &recs)
{
    for (ixo_fcpim_perf_attr_t &rec : recs) {
        // Records without an IOC or without items are skipped. The first record that fails ends
        // the pass.
        if (rec.xell == nullptr || rec.perf.empty())
            continue;
        xel_status_t status = ixo_ioperf_sample(rec);
        if (status != XEL_STATUS_OK)
            return status;
    }
    return XEL_STATUS_OK;
}

void ixo_ioperf_header(const ixo_ioperf_args &a)
{
    std::fputs(" Port ", stdout);
    if (a.lport)
        std::fputs("       lport WWN         ", stdout);
    if (a.rport)
        std::fputs("       rport WWN         ", stdout);
    std::fputs("   IOPs     Throughput\n", stdout);
    // The rule matches the header: 7 for the port column, 25 for each WWN column and 23 for the
    // rates. With both -l and -r that is 80.
    int width = 7 + 25 * ((a.lport ? 1 : 0) + (a.rport ? 1 : 0)) + 23;
    for (int i = 0; i < width; i++)
        std::putchar('=');
    std::fputs("\n", stdout);
}

// Bytes per second as whole units and a tenth: MB/s, KB/s, B/s, blank at 0.
void ixo_fcpim_throughput(uint32_t value)
{
    // The tenths come from a second division. For 1572864: 1572864>>20 = 1 and 1572864/104857 =
    // 15, 15%10 = 5, so "1.5 MB/s". For 1536: 1536>>10 = 1 and 1536/102 = 15, 15%10 = 5, so "1.5
    // KB/s".
    if (value >= (1u << 20))
        std::printf("%4u.%u%s ", value >> 20, (value / 104857) % 10, " MB/s");
    else if (value >= 1024)
        std::printf("%4u.%u%s ", value >> 10, (value / 102) % 10, " KB/s");
    else
        std::printf("%4u.%u%s ", value, 0u, value == 0 ? "     " : " B/s ");
}

// One row of a sample as JSON: the rates the text line shows.
ixo_json_t ixo_ioperf_json(const ixo_fcpim_perf_attr_t &rec, const ixo_fcpim_perf_t &item, const ixo_ioperf_args &a,
                           uint32_t iops, uint32_t perf)
{
    char function_id[40];
    std::snprintf(function_id, sizeof function_id, "%d/%d/%d", rec.ad_id, rec.port_id, rec.pcifn_id);
    return {{"function_id", function_id},
            {"local_port_pwwn", a.lport ? ixo_json_t(ixo_json_wwn(item.lpwwn)) : ixo_json_t(nullptr)},
            {"remote_port_pwwn", a.rport ? ixo_json_t(ixo_json_wwn(item.rpwwn)) : ixo_json_t(nullptr)},
            {"iops", iops},
            {"throughput_bytes_per_second", perf}};
}

void ixo_ioperf_line(const ixo_fcpim_perf_attr_t &rec, ixo_fcpim_perf_t &item, const ixo_ioperf_args &a,
                     ixo_json_t *sample)
{
    // Counters wrap: the differences are taken modulo 2^32.
    uint32_t iops = (item.new_ios - item.old_ios) / a.interval;
    // Throughput wraps the same way. Readings of 4294967290 then 10 over a 2-second interval give
    // a difference of 16 and a rate of 8.
    uint32_t perf = (item.new_perf - item.old_perf) / a.interval;
    // The current reading becomes the baseline, and the new_ fields are zeroed for readers that
    // add into them.
    item.old_ios = item.new_ios;
    item.old_perf = item.new_perf;
    item.new_ios = item.new_perf = 0;
    // With JSON on, the row is collected instead of printed.
    if (sample != nullptr) {
        sample->push_back(ixo_ioperf_json(rec, item, a, iops, perf));
        return;
    }
    // The text row holds the function numbers, the WWN columns chosen by -l and -r, then the IOPS
    // and the throughput.
    std::printf("%2d/%d/%d  ", rec.ad_id, rec.port_id, rec.pcifn_id);
    if (a.lport) {
        ixo_print_pwwn(item.lpwwn);
        std::fputs("  ", stdout);
    }
    if (a.rport) {
        ixo_print_pwwn(item.rpwwn);
        std::fputs("  ", stdout);
    }
    std::printf("%6u%s   ", iops, " ");
    ixo_fcpim_throughput(perf);
    std::fputs("\n", stdout);
}

// The sample's index and time, and its rows: each line of the document
// is one sample.
void ixo_ioperf_json_sample(int64_t index, ixo_json_t rows)
{
    ixo_json_t &data = ixo_json_data();
    data["sample"] = index;
    data["time"] = ixo_json_time(static_cast<int64_t>(std::time(nullptr)));
    data["rows"] = std::move(rows);
}

// One sample of every row: printed, or with -j one document. False when
// the sample could not be written.
bool ixo_ioperf_round(std::vector<ixo_fcpim_perf_attr_t> &recs, const ixo_ioperf_args &a, int64_t index)
{
    ixo_json_t sample = ixo_json_t::array();
    // into is null in text mode, which ixo_ioperf_line takes as a request to print.
    ixo_json_t *into = ixo_json_enabled() ? &sample : nullptr;
    for (ixo_fcpim_perf_attr_t &rec : recs)
        for (ixo_fcpim_perf_t &item : rec.perf)
            ixo_ioperf_line(rec, item, a, into);
    if (into == nullptr)
        return ixo_monitor::flush_line();
    ixo_ioperf_json_sample(index, std::move(sample));
    return ixo_json_stream_line();
}

// A sample that could not be read ends the command: its rows are unknown
// (null), and the document that ends the command carries the status.
void ixo_ioperf_unknown_json(const std::vector<ixo_fcpim_perf_attr_t> &recs, const ixo_ioperf_args &a, int64_t index)
{
    ixo_json_t rows = ixo_json_t::array();
    for (const ixo_fcpim_perf_attr_t &rec : recs)
        for (const ixo_fcpim_perf_t &item : rec.perf) {
            ixo_json_t row = ixo_ioperf_json(rec, item, a, 0, 0);
            // The rates are set to null after the row is built with zeros, so an unknown rate is
            // not mistaken for no traffic.
            row["iops"] = nullptr;
            row["throughput_bytes_per_second"] = nullptr;
            rows.push_back(std::move(row));
        }
    ixo_ioperf_json_sample(index, std::move(rows));
}

// After the first sample each reading becomes the baseline, so the first printed rates cover one
// interval.
void ixo_ioperf_keep_old(std::vector<ixo_fcpim_perf_attr_t> &recs)
{
    for (ixo_fcpim_perf_attr_t &rec : recs)
        for (ixo_fcpim_perf_t &item : rec.perf) {
            item.old_ios = item.new_ios;
            item.old_perf = item.new_perf;
            item.new_ios = item.new_perf = 0;
        }
}

xel_status_t ixo_ioperf_build(xell_t *first, xell_t *last, const ixo_ioperf_args &a,
                              std::vector<ixo_fcpim_perf_attr_t> *recs)
{
    for (xell_t *ioc : ixo_ioperf_iocs(first, last)) {
        ixo_fcpim_perf_attr_t rec;
        rec.ad_id = ioc->ad_id;
        rec.port_id = ioc->port_num;
        rec.pcifn_id = ioc->pcifn_id;
        rec.xell = ioc;
        // A logical-port listing failure on any IOC ends the whole build.
        if (!ixo_ioperf_items(rec, a))
            return XEL_STATUS_FAILED;
        recs->push_back(std::move(rec));
    }
    // A range that yields no IOC, such as an invalid first port, fails the command.
    return recs->empty() ? XEL_STATUS_FAILED : XEL_STATUS_OK;
}

} // namespace

int ixo_fcpim_ioperf_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)id;
    xell_t *first = nullptr;
    xell_t *last = nullptr;
    // argv[3] is a port id or a range; last stays null for a single port.
    int error = ixo_get_port_id(argv[3], IXO_IOC_TYPE_FC, &first, &last);
    if (error != E_CLI_NO_ERROR)
        return error;
    ixo_ioperf_args a;
    error = ixo_ioperf_options(argv, argc, &a);
    if (error != E_CLI_NO_ERROR)
        return error;
    if (a.interval == 0)
        return E_CLI_INVALID_INTERVAL;
    // A count of 0 ends at once with success and no output.
    if (a.count == 0)
        return XEL_STATUS_OK;
    // A named WWN is refused with a port range, while -l or -r without a WWN is allowed.
    if (last != nullptr && (a.lpwwn != 0 || a.rpwwn != 0)) {
        ixo_err_text(IXO_ERROR, a.lpwwn != 0 ? "\nERROR: lport WWN is invalid for port range option.\n\n"
                                             : "\nERROR: rport WWN is invalid for port range option.\n\n");
        return XEL_STATUS_FAILED;
    }
    std::vector<ixo_fcpim_perf_attr_t> recs;
    xel_status_t status = ixo_ioperf_build(first, last, a, &recs);
    // The baseline sample is taken before the header, so if this read fails nothing is printed.
    if (status != XEL_STATUS_OK || (status = ixo_ioperf_sample_all(recs)) != XEL_STATUS_OK)
        return status;
    ixo_ioperf_keep_old(recs);
    ixo_ioperf_header(a);
    if (ixo_json_enabled())
        ixo_json_data()["interval_seconds"] = a.interval;
    // An interrupt ends the monitor between samples, a reader gone (SIGPIPE
    // ignored) at the sample it could not take.
    ixo_monitor monitor;
    // round counts down from count. At -1 it never reaches 0, so only the monitor ends the loop.
    // With a count of 3, the loop breaks after the third round.
    for (int64_t round = a.count, index = 1; monitor.sleep(a.interval); index++) {
        if ((status = ixo_ioperf_sample_all(recs)) != XEL_STATUS_OK) {
            if (ixo_json_enabled())
                ixo_ioperf_unknown_json(recs, a, index);
            return status;
        }
        // A failed write also ends the loop.
        if (!ixo_ioperf_round(recs, a, index) || (round > 0 && --round == 0))
            break;
        std::fputs("\n", stdout);
    }
    // finish runs when the loop ends by count, interrupt or failed write. A failed sample returns
    // above without it.
    monitor.finish();
    std::fputs("\n", stdout);
    return XEL_STATUS_OK;
}
