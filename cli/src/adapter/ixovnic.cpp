// The vNIC class: create, delete, bandwidth, enable, disable, query and
// statistics of the network functions of a port.
#include "ixovnic.h"

#include "ixo_commands.h"
#include "ixo_fn_state.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xell_port.h"
#include "xell_stats.h"
#include "ixo_stats_json.h"

#include <cstdio>
#include <cstring>
#include <memory>

// Implements the vnic subcommands as handlers that take argv, argc and a parsed id and return a
// status. Create and bandwidth changes go through a shared parser for -bmin and -bmax, and create
// and delete announce that a host reboot is needed; enable and disable go through the generic
// function-state helper. Query gathers an ixo_vnic_query record and hands it to the show
// functions, while stats and statsclr first read or reset the IOC counters and then the vNIC ones.
// The usage text describes the id forms and the bandwidth syntax these handlers accept.
std::string ixo_vnic_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo vnic [OPTIONS] [ARGUMENTS] ...\n"
           "Available commands are:\n\n"
           "\t--bw <pcifn> [-bmin <min bandwidth>] [-bmax <max bandwidth>]\n"
           "\t\t Sets the bandwidth for the vNIC\n\n"
           "\t--create <port_id> [-bmin <min bandwidth>] [-bmax <max bandwidth>]\n"
           "\t\tCreates additional vNIC\n\n"
           "\t--delete <pcifn>\n"
           "\t\tDeletes given vNIC\n\n"
           "\t--disable <pcifn>\n"
           "\t\t Disables the vNIC\n\n"
           "\t--enable <pcifn>\n"
           "\t\t Enables the vNIC\n\n"
           "\t--query <pcifn>\n"
           "\t\tQueries vNIC status\n\n"
           "\t--stats <pcifn>\n"
           "\t\t Displays statistics of the vNIC\n\n"
           "\t--statsclr <pcifn>\n"
           "\t\t Clears statistics of the vNIC\n\n";
    out += ixo_usage_port_id_forms();
    out += "\n\tFor --delete and --bw, pcifn id has to be:\n"
           "\t\t<adapter_id/port_id/pcifn_id>\n"
           "\n\tFor all other commands pcifn id could be any of:\n"
           "\t\t<adapter_id/port_id>\n"
           "\t\t<adapter_id/port_id/pcifn_id>\n"
           "\n\tbandwidth can be specified either as an absolute value\n";
    out += ixo_format("\tor a percentage weight i.e., %s\n", "0% to 100%");
    out += ixo_format("\tAbsolute value could range from %d[M] to %dG\n", 0, 10);
    out += "\twhere M is Mbps and G is Gbps. Default unit is Mbps\n";
    out += ixo_format("\tDefault values for min bandwidth = 0 and max bandwidth = 10000M/%s\n", "100%");
    out += "\tAbsolute bandwidth value has to be in multiples of 100Mbps\n"
           "\tFor eg; 100M, 300M 6.5G, 10G etc are valid entries\n\n"
           "\tHowever please note that -bmax = 0 is not an valid entry\n";
    return out;
}

// The value is in 100 Mbps steps: 3 gives "300 Mbps", 65 gives "6.5 Gbps" and 100 gives "10 Gbps";
// below 10 it stays in Mbps, and a failed status or -1 gives "--".
std::string ixo_vnic_bw_text(xel_status_t status, int value)
{
    char text[32];
    if (status != XEL_STATUS_OK || value == -1)
        return "--";
    if (value < 10)
        std::snprintf(text, sizeof text, "%d Mbps", value * 100);
    else if (value % 10 != 0)
        std::snprintf(text, sizeof text, "%d.%d Gbps", value / 10, value % 10);
    else
        std::snprintf(text, sizeof text, "%d Gbps", value / 10);
    return text;
}

namespace {

// Printed after a successful create or delete, but not after a bandwidth change.
constexpr const char ixo_reboot_needed[] = "A host reboot is needed for the changes to be effective\n\n";

// "-bmin" and "-bmax" from argv[4] on, each at most once, each through the
// bandwidth rule.
int ixo_vnic_bw_options(xell_t *ioc, char **argv, int argc, int *bw_min, int *bw_max)
{
    bool seen_min = false, seen_max = false;
    // Options come in pairs from argv[4]; with argc 8, indexes 4 and 6 are the names and 5 and 7
    // their values.
    for (int i = 4; i < argc; i += 2) {
        bool is_min = std::strcmp(argv[i], "-bmin") == 0;
        bool is_max = std::strcmp(argv[i], "-bmax") == 0;
        // An unknown name or a repeated -bmin or -bmax rejects the whole command before any
        // library change is requested.
        if ((!is_min && !is_max) || (is_min && seen_min) || (is_max && seen_max))
            return E_CLI_INCORRECT_CMD;
        if (i + 1 >= argc)
            return E_CLI_TOO_FEW_ARGS;
        // The converted value lands straight in the caller's bw_min or bw_max, so an option left
        // out keeps whatever value the caller started with.
        xel_status_t status = xell_convert_bw(ioc, argv[i + 1], is_min ? bw_min : bw_max);
        if (status != XEL_STATUS_OK)
            return status;
        (is_min ? seen_min : seen_max) = true;
    }
    // A function with no bandwidth at all carries no traffic.
    if (*bw_max == 0 || *bw_min > *bw_max)
        return XEL_STATUS_INVALID_BW;
    return E_CLI_NO_ERROR;
}

int ixo_vnic_set_state(xell_t *ioc, bool enable)
{
    // ixo_fn_set_state gets the name used in its messages and the two library calls it chooses
    // between.
    return ixo_fn_set_state(ioc, enable, "vNIC", xell_vnic_enable, xell_vnic_disable);
}

} // namespace

int ixo_vnic_create_hdlr(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->port_ioc.xell;
    // A new vNIC starts from min 0 and max 100 unless -bmin or -bmax override them.
    int bw_min = 0, bw_max = 100;
    int status = ixo_vnic_bw_options(ioc, argv, argc, &bw_min, &bw_max);
    if (status != E_CLI_NO_ERROR)
        return status;
    int pcifn = 0;
    // The library reports the new function's number through pcifn, which is printed on success.
    status = xell_vnic_create(ioc, bw_min, bw_max, &pcifn, id->port_ioc.port);
    if (status == XEL_STATUS_OK) {
        ixo_out(IXO_INFO, "vNIC %d created successfully\n", pcifn);
        ixo_out_text(IXO_NOTICE, ixo_reboot_needed);
    }
    return status;
}

int ixo_vnic_delete_hdlr(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->pfn_ioc.xell;
    // The id must name a configured PCI function; the delete runs only if that check passes.
    xel_status_t status = xell_verify_cfg_pcifn_id(ioc, id->pfn_ioc.port, id->pfn_ioc.pfn);
    if (status == XEL_STATUS_OK)
        status = xell_vnic_delete(ioc, id->pfn_ioc.port, id->pfn_ioc.pfn);
    if (status == XEL_STATUS_OK) {
        ixo_out(IXO_INFO, "vNIC deleted successfully\n");
        ixo_out_text(IXO_NOTICE, ixo_reboot_needed);
    }
    return status;
}

// A change starts from the configured bandwidth, so that a second change
// before the reboot keeps what the first one set.
int ixo_vnic_bw_hdlr(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->pfn_ioc.xell;
    xell_adapter_t *adapter = xell_adapter_get_by_idx(ioc->ad_id);
    // The function's own IOC is found through its adapter and port so that its configured
    // bandwidth can be read; the verify and set calls below still use the IOC the id resolved to.
    xell_t *fn_ioc = xell_port_get_ioc_by_pcifn(xell_adapter_get_port(adapter, id->pfn_ioc.port), id->pfn_ioc.pfn);
    if (fn_ioc == nullptr)
        return XEL_STATUS_FAILED;
    int bw_min = 0, bw_max = 0;
    xel_status_t bw_status = xell_pcifn_get_cfg_bandwidth(fn_ioc, &bw_min, &bw_max);
    if (bw_status != XEL_STATUS_OK)
        return bw_status;
    // The options overwrite the configured values, so giving -bmax alone keeps the configured
    // minimum.
    int status = ixo_vnic_bw_options(ioc, argv, argc, &bw_min, &bw_max);
    if (status != E_CLI_NO_ERROR)
        return status;
    status = xell_verify_cfg_pcifn_id(ioc, id->pfn_ioc.port, id->pfn_ioc.pfn);
    if (status == XEL_STATUS_OK)
        status = xell_vnic_set_bw(ioc, bw_min, bw_max, id->pfn_ioc.port, id->pfn_ioc.pfn);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "vNIC speed changed\n");
    return status;
}

int ixo_vnic_enable_hdlr(char **, int, ixo_id_t *id)
{
    return ixo_vnic_set_state(id->xell, true);
}

int ixo_vnic_disable_hdlr(char **, int, ixo_id_t *id)
{
    return ixo_vnic_set_state(id->xell, false);
}

int ixo_vnic_query_hdlr(char **, int, ixo_id_t *id)
{
    ixo_vnic_query query;
    query.ioc = id->xell;
    xell_t *ioc = query.ioc;
    // Only IOCs of type XEL_IOC_TYPE_LL are queried; any other fails before any output.
    if (ioc->ioc_type != XEL_IOC_TYPE_LL)
        return XEL_STATUS_FAILED;
    ixo_show vnic = ixo_show::data("vnic", "%s: ");
    ixo_vnic_show_function(vnic, ioc);
    xel_port_attr_s port_attr{};
    // The three reads run in order, and each runs only if the ones before it succeeded.
    xel_status_t status = xell_ioc_get_attr(ioc, &query.ioc_attr);
    if (status == XEL_STATUS_OK)
        status = xell_port_get_attr(ioc, &port_attr);
    if (status == XEL_STATUS_OK)
        status = xell_vnic_get_attr(ioc, query.attr.get());
    if (status != XEL_STATUS_OK) {
        // The document keeps no part of a display whose reads failed.
        if (ixo_json_enabled())
            ixo_json_data().erase("vnic");
        return status;
    }
    // A failed bandwidth read does not fail the query: its status is kept in the record, and the
    // show functions print "--" for it.
    query.bw_status = xell_pcifn_get_bandwidth(ioc, &query.bw_min, &query.bw_max);
    ixo_vnic_show_query(vnic, query);
    return XEL_STATUS_OK;
}

int ixo_vnic_stats_hdlr(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    const xell_stats_t *desc = nullptr;
    xel_ioc_stats_t ioc_stats{};
    // desc receives the table describing the record's layout, and the same pointer is reused for
    // the vNIC read below.
    xel_status_t status = xell_ioc_get_stats(ioc, &desc, &ioc_stats);
    if (status != XEL_STATUS_OK)
        return status;
    if (!ixo_json_enabled())
        std::printf("\nIOC statistics\n");
    // The IOC counters are emitted before the vNIC read, so a failing vNIC read still leaves them
    // printed or in the document.
    ixo_show_stats("ioc", desc, &ioc_stats, 0, nullptr);
    // The record is held by a unique_ptr, which frees it on every return path.
    auto stats = std::make_unique<xel_vnic_stats_t>();
    status = xell_vnic_get_stats(ioc, &desc, stats.get());
    if (status != XEL_STATUS_OK)
        return status;
    if (ixo_json_enabled()) {
        ixo_vnic_stats_json(*stats);
        return XEL_STATUS_OK;
    }
    std::printf("\n");
    ixo_vnic_print_stats(*stats);
    return XEL_STATUS_OK;
}

int ixo_vnic_statsclr_hdlr(char **, int, ixo_id_t *id)
{
    // The vNIC clear is skipped if the IOC reset fails.
    xel_status_t status = xell_ioc_reset_stats(id->xell);
    if (status == XEL_STATUS_OK)
        status = xell_vnic_clear_stats(id->xell);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "vNIC statistics cleared\n");
    return status;
}
