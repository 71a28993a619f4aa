// The fcpim class: path time-out, I/O profiling, nexus query and
// statistics, and the I/O throttle. LUN masking, the LUN list and the I/O
// monitor have files of their own.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "ixofcdiag.h"
#include "ixofcpim.h"
#include "ixo_stats_json.h"
#include "xell_fcpim.h"
#include "xell_lport.h"
#include "xell_state.h"
#include "xell_stats.h"

#include <cstdio>
#include <string>
#include <vector>

// Labels share one padded width so the text columns line up. The JSON writer trims them.
const char *const ixo_io_buckets[XEL_IOBUCKET_MAX] = {
    "< 512B               ", "512B to < 1K         ", "1K   to < 2K         ", "2K   to < 4K         ",
    "4K   to < 8K         ", "8K   to < 16K        ", "16K  to < 32K        ", "32K  to < 64K        ",
    "64K  to < 128K       ", "128K to < 256K       ", "256K to < 512K       ", "512K to < 1M         ",
    "1M   to < 2M         ", "> 2M                 "};

namespace {

// Upper bound in seconds for --pathtov. It is used both by the parser and by the usage text.
constexpr int max_path_tov = 60;

// Bucket i holds sizes from 256 << i (0 for the first) up to, not
// including, 512 << i; the last has no upper bound.
ixo_show ixo_show_bucket(const ixo_show &buckets, uint32_t i, uint32_t completions)
{
    // Each bucket is one entry of the buckets list, indented six spaces in the text.
    ixo_show bucket = buckets.entry(nullptr, "      ");
    bucket.member("io_size", ixo_json_trimmed(ixo_io_buckets[i]));
    // Bucket 3 gives 256<<3 = 2048 and below 512<<3 = 4096, which is the "2K to < 4K" row. Bucket
    // 0 starts at 0, not 256.
    bucket.member("min_bytes", i == 0 ? uint64_t{0} : uint64_t{256} << i);
    bucket.member("below_bytes", i + 1 == XEL_IOBUCKET_MAX ? ixo_json_t(nullptr) : ixo_json_t(uint64_t{512} << i));
    // The text line is labelled with the padded bucket name, while the JSON key is completions.
    bucket.number("completions", ixo_io_buckets[i], completions);
    return bucket;
}

// The text gives the buckets twice, their completions and then their
// latencies; the document gives each bucket once with both.
void ixo_show_ioprofile(const ixo_show &profile, const xel_itnim_ioprofile_t &p)
{
    // The driver's index is clamped, so a larger value cannot read past the bucket arrays.
    uint32_t count = p.index < XEL_IOBUCKET_MAX ? p.index : XEL_IOBUCKET_MAX;
    // The start is read as a signed 32-bit second count. A value of 0 means no start and gives
    // null in JSON.
    auto start = static_cast<int32_t>(p.io_profile_start_time);
    profile.text_as("start_time", "IO profile start time", std::to_string(start),
                    start == 0 ? ixo_json_t(nullptr) : ixo_json_t(ixo_json_time(start)));
    profile.member("start_time_seconds", start);
    profile.line("IO completions:");
    ixo_show list = profile.list("buckets");
    // The bucket handles are kept so the latency pass below writes into the same JSON objects
    // while the text prints a second table.
    std::vector<ixo_show> buckets;
    for (uint32_t i = 0; i < count; i++)
        buckets.push_back(ixo_show_bucket(list, i, p.iocomps[i]));
    profile.line("IO latency based in IO size in Millisecond:");
    for (uint32_t i = 0; i < count; i++) {
        buckets[i].line(ixo_io_buckets[i]);
        ixo_show latency = buckets[i].indented("        ");
        // Only the low 32 bits of each latency are shown.
        latency.number("latency_min_ms", "min", p.io_latency.min[i] & 0xffffffffu);
        latency.number("latency_max_ms", "max", p.io_latency.max[i] & 0xffffffffu);
        latency.number("latency_average_ms", "average", p.io_latency.avg[i] & 0xffffffffu);
    }
}

void ixo_show_fcpim_query(const ixo_fcpim_query_data &q)
{
    const xel_itnim_attr_t &attr = q.attr;
    ixo_show fcpim = ixo_show::data("fcp_initiator", "%-34s: ");
    auto state = static_cast<int32_t>(attr.state);
    fcpim.state("state", "FCP IM state", xell_itnim_state_to_string(state), state);
    // Any nonzero flag byte counts as supported.
    auto support = [&fcpim](const char *key, const char *label, uint8_t supported) {
        fcpim.flag(key, label, supported != 0, "Supported", "Not Supported");
    };
    support("data_retransmission_supported", "Data retransmission support", attr.retry);
    support("rec_supported", "REC support", attr.rec_support);
    support("task_retry_id_supported", "Task retry identification support", attr.task_retry_id);
    support("confirmed_completions_supported", "Confirmed completions support", attr.conf_comp);
    // Whether profiling is on is known when the profile was read or the
    // driver said it is off; the text says only the latter.
    bool off = q.profile_status == XEL_STATUS_IOPROFILE_OFF;
    bool read = q.profile_status == XEL_STATUS_OK;
    // JSON gets true when the profile was read, false when profiling is off, and null for any
    // other profile failure. The text line appears only in the off case.
    fcpim.text_when(off).labelled("%-35s").text_as("io_profile_enabled", "IO profile support:", "OFF",
                                                   off || read ? ixo_json_t(read) : ixo_json_t(nullptr));
    // The profile section is shown only when the profile read succeeded.
    ixo_show_ioprofile(fcpim.when(read).section("io_profile", nullptr), q.profile);
}

// Profiling off is no error; another failure of the profile read is.
int ixo_fcpim_query(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint16_t vf_id)
{
    ixo_fcpim_query_data q;
    // A failure here returns before anything is printed.
    xel_status_t status = xell_itnim_get_attr(ioc, vf_id, lpwwn, rpwwn, &q.attr);
    if (status != XEL_STATUS_OK)
        return status;
    q.profile_status = xell_itnim_get_ioprofile(ioc, vf_id, lpwwn, rpwwn, &q.profile);
    ixo_show_fcpim_query(q);
    // Any other profile failure still prints the attributes but returns that failure.
    return q.profile_status == XEL_STATUS_IOPROFILE_OFF ? XEL_STATUS_OK : q.profile_status;
}

int ixo_fcpim_stats(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint16_t vf_id)
{
    const xell_stats_t *desc = nullptr;
    xel_itnim_stats_t stats{};
    // Both reads share desc. The ITNIM block is printed before the second read, so a failure there
    // leaves it already on screen.
    xel_status_t status = xell_itnim_get_itnstats(ioc, vf_id, lpwwn, rpwwn, &desc, &stats);
    if (status != XEL_STATUS_OK)
        return status;
    std::fputs("\nITNIM Stats:\n", stdout);
    ixo_show_stats("itnim", desc, &stats, 0, nullptr);
    xel_itnim_iostats_t iostats{};
    status = xell_itnim_get_iostats(ioc, vf_id, lpwwn, rpwwn, &desc, &iostats);
    if (status != XEL_STATUS_OK)
        return status;
    std::fputs("\nHAL fcpim statistics\n", stdout);
    ixo_show_stats("io", desc, &iostats, 0, nullptr);
    // The throughput is derived from the I/O stats and their descriptor and is printed as a total
    // line.
    ixo_show_io_total("\n", xell_itnim_get_iothroughput(desc, &iostats));
    return status;
}

int ixo_fcpim_statsclr(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint16_t vf_id)
{
    xel_status_t status = xell_itnim_reset_stats(ioc, vf_id, lpwwn, rpwwn);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully reset the fcpim level stats\n");
    return status;
}

// The remote port in argv[4] and "-l <lpwwn>" from argv[5], then run.
int ixo_fcpim_nexus_hdlr(char **argv, int argc, ixo_id_t *id, int (*run)(xell_t *, wwn_t, wwn_t, uint16_t))
{
    wwn_t rpwwn = 0;
    wwn_t lpwwn = 0;
    uint16_t vf_id = 0;
    // Arguments are checked before the IOC, so a bad WWN is reported even when no IOC is open.
    int error = ixo_fcdiag_parse_args(argv, argc, 5, &rpwwn, &lpwwn, &vf_id);
    if (error != E_CLI_NO_ERROR)
        return error;
    // run gets the IOC, then the remote WWN, the local WWN and vf_id, matching the query, stats
    // and statsclr helpers.
    return id->xell == nullptr ? XEL_STATUS_FAILED : run(id->xell, rpwwn, lpwwn, vf_id);
}

} // namespace

std::string ixo_fcpim_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo fcpim [OPTIONS] [ARGUMENTS] ...\n"
           "Direct FCPIM specific commands using this option\n"
           "Example: ixo fcpim --query <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "Available commands are:\n"
           "\t--ioperf <pcifn> [-l [lpwwn]] [-r [rpwwn]] [-c count] [-i interval]\n"
           "\t--ioperf <port_range> [-l | -r] [-c count] [-i interval]\n"
           "\t\tShows IO performance in terms of IOPs and throughput at\n"
           "\t\tdifferent levels viz. Physical port, logical port &\n"
           "\t\tI-T sessions within a logical port\n"
           "\t\t<port_range> is low to high in the form of\n"
           "\t\t<adapter_id/port_id>-<adapter_id/port_id>\n"
           "\t\tCount is number of iterations (default = indefinite)\n"
           "\t\tInterval is sampling period (default = 1 sec)\n\n"
           "\t--lunlist <pcifn> [-l <lpwwn>] [-v verbose]\n"
           "\t\tDisplays info about each LUN connected to <pcifn>\n\n"
           "\t--lunmaskadd <port_id> <rpwwn> <LUN#> [-l <lpwwn>]\n"
           "\t\tAdd the lunmask entry <lun#> on the target <rpwwn>\n"
           "\t\tfor the initiator <lpwwn>\n"
           "\t\t<lun#> is the 64-bit lun number\n"
           "\t\tExample of lun# : 0001-0000-0000-0000\n\n"
           "\t--lunmaskclear <port_id>\n"
           "\t\tClears all the LUN masks for the given port\n\n"
           "\t--lunmaskdelete <port_id> <rpwwn> <LUN#> [-l <lpwwn>]\n"
           "\t\tDeletes the lunmask entry <lun#> on the target <rpwwn>\n"
           "\t\tfor the initiator <lpwwn>\n"
           "\t\t<lun#> is the 64-bit lun number\n"
           "\t\tExample of lun# : 0004-0000-0000-0000\n\n"
           "\t--lunmaskdisable <port_id>\n"
           "\t\tDisables lunmasking feature for the given port\n\n"
           "\t--lunmaskenable <port_id>\n"
           "\t\tEnables lunmasking feature for the given port\n\n"
           "\t--lunmaskquery <port_id> [-r <rpwwn>] [-l <lpwwn>]\n"
           "\t\tDisplays the active LUN masking configuration\n\n"
           "\t--pathtov <pcifn> <tov>\n";
    // The limit is formatted in, so the help text and the parser share max_path_tov.
    out += ixo_format("\t\tSets device path timeout value [tov] in seconds (0..%d)\n\n", max_path_tov);
    out += "\t--profile_off <pcifn>\n"
           "\t\tDisables IO profiling on fcpim\n\n"
           "\t--profile_on <pcifn>\n"
           "\t\tEnables IO profiling on fcpim\n\n"
           "\t--query <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tQueries fcpim attributes\n\n"
           "\t--stats <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tDisplays fcpim statistics\n\n"
           "\t--statsclr <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tClears fcpim statistics\n\n"
           "\t--throttleclear <pcifn>\n"
           "\t\tConfigures IO throttle value in given fcpim to default\n\n"
           "\t--throttlequery <pcifn>\n"
           "\t\tDisplay current IO throttle values in given fcpim\n\n"
           "\t--throttleset <pcifn> <throttle_size>\n"
           "\t\tConfigures IO throttle value (1...2000) in given fcpim\n\n";
    out += ixo_usage_port_id_forms();
    out += ixo_usage_pcifn_id_fn_form();
    return out;
}

int ixo_fcpim_pathtov_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argc;
    uint64_t tov = 0;
    // ixo_parse_uint gets max_path_tov as its limit. A word it refuses is reported as an incorrect
    // command.
    if (!ixo_parse_uint(argv[4], max_path_tov, &tov))
        return E_CLI_INCORRECT_CMD;
    xel_status_t status = xell_fcpim_fast_failover(id->xell, static_cast<uint16_t>(tov));
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "path timeout is set to %u\n", static_cast<unsigned>(tov));
    return status;
}

int ixo_fcpim_prof_on_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xel_status_t status = xell_fcpim_profile_on(id->xell);
    if (status == XEL_STATUS_OK) {
        ixo_out_text(IXO_INFO, "fcpim profile is ON\n");
        // The warning follows the success notice. On failure only the error line is printed, and
        // the driver status is returned.
        ixo_out_text(IXO_WARNING, "Warning: fcpim profile ON will affect IO Performance\n");
    } else {
        ixo_err_text(IXO_ERROR, "fcpim profile can not be turned ON\n");
    }
    return status;
}

int ixo_fcpim_prof_off_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xel_status_t status = xell_fcpim_profile_off(id->xell);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "fcpim profile is OFF\n");
    else
        ixo_err_text(IXO_ERROR, "fcpim profile can not be turned OFF\n");
    return status;
}

int ixo_fcpim_query_hdlr(char **argv, int argc, ixo_id_t *id)
{
    return ixo_fcpim_nexus_hdlr(argv, argc, id, ixo_fcpim_query);
}

int ixo_fcpim_stats_hdlr(char **argv, int argc, ixo_id_t *id)
{
    return ixo_fcpim_nexus_hdlr(argv, argc, id, ixo_fcpim_stats);
}

int ixo_fcpim_statsclr_hdlr(char **argv, int argc, ixo_id_t *id)
{
    return ixo_fcpim_nexus_hdlr(argv, argc, id, ixo_fcpim_statsclr);
}

int ixo_fcpim_throttle_query_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xel_defs_fcpim_throttle_t throttle{};
    xel_status_t status = xell_fcpim_throttle_query(id->xell, &throttle);
    if (status != XEL_STATUS_OK)
        return status;
    // Text labels use the "%s\t: " layout, and each member also goes to the io_throttle JSON
    // record.
    ixo_show sh = ixo_show::data("io_throttle", "%s\t: ");
    sh.line("IO Throttle:");
    sh.number("max_allowed", "Max allowed", throttle.max_value);
    sh.number("current", "Current value", throttle.cur_value);
    // The value for the next reboot is in the document always, in the
    // text only when it differs from the one in effect.
    sh.text_when(throttle.cfg_value != throttle.cur_value).number("configured", "Configured", throttle.cfg_value);
    return status;
}

// The value is checked whole against the maximum before it is narrowed
// to the driver's 16 bits.
int ixo_fcpim_throttle_set_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argc;
    uint64_t value = 0;
    // Any 64-bit value is accepted here; the real limit comes from the driver below.
    if (!ixo_parse_uint(argv[4], UINT64_MAX, &value))
        return E_CLI_INCORRECT_CMD;
    // Zero is refused before any driver call. So is any value whose low 16 bits are all zero, such
    // as 65536.
    if ((value & 0xffff) == 0)
        return E_CLI_BAD_ARG;
    xel_defs_fcpim_throttle_t throttle{};
    // The current limits are read first so the request can be checked against max_value.
    xel_status_t status = xell_fcpim_throttle_query(id->xell, &throttle);
    if (status != XEL_STATUS_OK)
        return status;
    // The comparison uses the full 64-bit value, so 70000 is refused against a smaller maximum
    // rather than being taken as 4464.
    if (value > throttle.max_value) {
        ixo_err(IXO_ERROR, "Error: IO Throttle value can not exceed %u\n", throttle.max_value);
        return E_CLI_BAD_ARG;
    }
    // The notice says the stored value takes effect only after a reboot.
    status = xell_fcpim_throttle_set(id->xell, static_cast<uint16_t>(value));
    if (status == XEL_STATUS_OK)
        ixo_out_text(
            IXO_NOTICE,
            "\nIO Throttle value will be effective on next reboot \nand will be subject to number of PFs created.\n");
    return status;
}

int ixo_fcpim_throttle_clear_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xel_defs_fcpim_throttle_t throttle{};
    xel_status_t status = xell_fcpim_throttle_query(id->xell, &throttle);
    if (status == XEL_STATUS_OK)
        status = xell_fcpim_throttle_set(id->xell, throttle.max_value);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_NOTICE, "Default IO Throttle value will be effective on next reboot.\n");
    return status;
}
