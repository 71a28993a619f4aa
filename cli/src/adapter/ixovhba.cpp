// The vHBA class: enable, disable, interrupt settings, query and
// statistics of the storage functions of a port.
#include "ixo_commands.h"
#include "ixo_fixed_text.h"
#include "ixo_fn_state.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "ixovhba.h"
#include "ixo_stats_json.h"
#include "xell_fcpim.h"
#include "xell_lport.h"
#include "xell_port.h"
#include "xell_stats.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

std::string ixo_vhba_usage(bool bhelp)
{
    // bhelp is unused, so the text is the same either way.
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo vhba [OPTIONS] [ARGUMENTS] ...\n"
           "Available commands are:\n\n"
           "\t--disable <pcifn>\n"
           "\t\t Disables the vHBA\n\n"
           "\t--enable <pcifn>\n"
           "\t\t Enables the vHBA\n\n"
           "\t--intr <pcifn> <-c> {on | off} [<latency> <delay>]\n"
           "\t\t Configures interrupt attributes for the vHBA\n"
           "\t\tLatency can be between 0-225 micro seconds\n"
           "\t\tLatency value of 0 means the minimum latency\n"
           "\t\tvalue supported by the hardware and not literal 0\n"
           "\t\tLatency value 0 disables latency monitor timeout interrupt\n\n"
           "\t\tDelay can be between 0-1125 micro seconds\n"
           "\t\tDelay value of 0 disables the delay timeout interrupt\n"
           "\n\tport id could be any of:\n"
           "\t--query <pcifn>\n"
           "\t\tQueries vHBA status\n\n"
           "\t--stats <pcifn>\n"
           "\t\t Displays statistics of the vHBA\n\n"
           "\t--statsclr <pcifn>\n"
           "\t\t Clears statistics of the vHBA\n\n";
    out += ixo_usage_port_id_forms();
    out += "\n\tpcifn id could be any of:\n"
           "\t\t<adapter_id/port_id>\n"
           "\t\t<adapter_id/port_id/pcifn_id>\n\n";
    return out;
}

namespace {

// Interrupt defaults and bounds, in microseconds.
constexpr unsigned ixo_hba_latency = 225, ixo_hba_delay = 1125;
// The defaults depend on the mode: HBA mode uses 225 and 1125, which are also the bounds, and
// other modes use 5 and 25.
constexpr unsigned ixo_cna_latency = 5, ixo_cna_delay = 25;
constexpr unsigned ixo_max_latency = 225, ixo_max_delay = 1125;

int ixo_vhba_set_state(xell_t *ioc, bool enable)
{
    return ixo_fn_set_state(ioc, enable, "vHBA", xell_vhba_enable, xell_vhba_disable);
}

bool ixo_vhba_hba_mode(xell_t *ioc)
{
    xel_mode_t mode = XEL_MODE_HBA;
    // If the port mode cannot be read, the IOC type decides: an FC IOC counts as HBA.
    if (xell_port_mode_get(ioc, true, &mode) != XEL_STATUS_OK)
        return ioc->ioc_type == XEL_IOC_TYPE_FC;
    return mode == XEL_MODE_HBA;
}

bool ixo_vhba_number(const char *text, unsigned *value)
{
    uint64_t number = 0;
    // Only digits approved by ixo_verify_num that parse to at most UINT32_MAX are accepted; the
    // microsecond bounds are checked by the caller.
    if (!ixo_verify_num(text) || !ixo_parse_uint(text, UINT32_MAX, &number))
        return false;
    *value = static_cast<unsigned>(number);
    return true;
}

} // namespace

// Functions cannot be created, deleted or resized on this platform.
int ixo_vhba_create_hdlr(char **, int, ixo_id_t *)
{
    return E_CLI_CMD_NOT_SUPPORTED;
}

int ixo_vhba_delete_hdlr(char **, int, ixo_id_t *)
{
    return E_CLI_CMD_NOT_SUPPORTED;
}

int ixo_vhba_bw_hdlr(char **, int, ixo_id_t *)
{
    return E_CLI_CMD_NOT_SUPPORTED;
}

int ixo_vhba_enable_hdlr(char **, int, ixo_id_t *id)
{
    return ixo_vhba_set_state(id->xell, true);
}

int ixo_vhba_disable_hdlr(char **, int, ixo_id_t *id)
{
    return ixo_vhba_set_state(id->xell, false);
}

int ixo_vhba_intr_hdlr(char **argv, int argc, ixo_id_t *id)
{
    // argv[4] must be "-c", and argv[5] must be "on" or "off" in any letter case.
    if (std::strcmp(argv[4], "-c") != 0)
        return E_CLI_INCORRECT_ARG;
    bool on = strcasecmp(argv[5], "on") == 0;
    if (!on && strcasecmp(argv[5], "off") != 0)
        return E_CLI_INCORRECT_ARG;
    // Seven arguments would mean a latency without a delay. Six arguments use the mode's defaults,
    // and eight give both values.
    if (argc == 7)
        return E_CLI_INCORRECT_ARG;
    xell_t *ioc = id->xell;
    bool hba = ixo_vhba_hba_mode(ioc);
    // For example, a CNA-mode function turned on without values gets latency 5 and delay 25.
    unsigned latency = hba ? ixo_hba_latency : ixo_cna_latency;
    unsigned delay = hba ? ixo_hba_delay : ixo_cna_delay;
    if (argc == 8) {
        if (!ixo_vhba_number(argv[6], &latency) || !ixo_vhba_number(argv[7], &delay))
            return E_CLI_INCORRECT_CMD;
        // A malformed number gives E_CLI_INCORRECT_CMD, and an out-of-range one gives EINVAL, e.g.
        // latency 226 or delay 1126.
        if (latency > ixo_max_latency || delay > ixo_max_delay)
            return XEL_STATUS_EINVAL;
    }
    // The call takes delay before latency. Every value that reaches it is at most 1125, so it fits
    // in 16 bits.
    xel_status_t status =
        xell_iocfc_intr_set(ioc, on ? 1 : 0, static_cast<uint16_t>(delay), static_cast<uint16_t>(latency));
    if (status != XEL_STATUS_OK)
        return status;
    ixo_out(IXO_INFO, "\nThe intr settings have been configured with value(s):\n\n");
    ixo_out(IXO_INFO, "coalesce\t: %s", on ? "on\n" : "off\n");
    // A zero value is left out of the summary; "0 0" prints only the coalesce line.
    if (latency != 0)
        ixo_out(IXO_INFO, "latency\t\t: %u (micro-seconds)\n", latency);
    if (delay != 0)
        ixo_out(IXO_INFO, "delay\t\t: %u (micro-seconds)\n", delay);
    return XEL_STATUS_OK;
}

namespace {

// Each line is its label, ": " and its value.
void ixo_show_vhba_query(const ixo_vhba_query_data &q)
{
    const xel_vhba_attr_t &attr = q.attr;
    // Each label is followed by ": ".
    ixo_show sh = ixo_show::data("vhba", "%s: ");
    // The function id is adapter/port/pcifn, e.g. "1/0/2".
    sh.text("function_id", "PCI Function Index\t\t", ixo_format("%d/%d/%d", q.adapter, q.port, q.pcifn));
    std::string fw = ixo_fixed_text(q.ioc_attr.adapter_attr.fw_ver);
    sh.text_or("fw_version", "Firmware Ver\t\t\t", fw, !fw.empty(), "");
    sh.text("port_type", "Port type\t\t\t", q.fcoe ? "FCoE" : "FC");
    auto state = static_cast<int32_t>(q.ioc_attr.state);
    sh.state("state", "IOC state\t\t\t", xell_ioc_state_to_string(state), state, "%-8s");
    sh.mac("mac", "MAC\t\t\t\t", q.mac);
    sh.wwn("pwwn", "PWWN\t\t\t\t", attr.pwwn);
    sh.wwn("nwwn", "NWWN\t\t\t\t", attr.nwwn);
    sh.number("path_tov_seconds", "Path TOV\t\t\t", attr.path_tov, "%lld seconds");
    sh.flag("portlog_enabled", "Portlog\t\t\t\t", attr.plog_enabled != 0, "Enabled", "Disabled");
    sh.flag("io_profile_enabled", "IO Profile\t\t\t", attr.io_profile != 0, "On", "Off");
    sh.flag("interrupt_coalescing", "Interrupt coalescing\t\t", attr.coalesce != 0, "on", "off");
    sh.number("interrupt_delay_us", "Interrupt delay\t\t\t", attr.delay, "%lld us");
    sh.number("interrupt_latency_us", "Interrupt latency\t\t", attr.latency, "%lld us");
}

} // namespace

int ixo_vhba_query_hdlr(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    // A non-storage function is rejected before any attribute is read.
    if (!xell_ioc_is_storage(ioc))
        return XEL_STATUS_FAILED;
    ixo_vhba_query_data q;
    xel_status_t status = xell_ioc_get_attr(ioc, &q.ioc_attr);
    // The vHBA attributes are read only after the IOC attributes succeed; either failure returns
    // before output.
    if (status == XEL_STATUS_OK)
        status = xell_vhba_get_attr(ioc, &q.attr);
    if (status != XEL_STATUS_OK)
        return status;
    q.adapter = ioc->ad_id;
    q.port = ioc->port_num;
    q.pcifn = ioc->pcifn_id;
    q.fcoe = ioc->ioc_type == XEL_IOC_TYPE_FCoE;
    q.mac = xell_ioc_get_mac(ioc);
    ixo_show_vhba_query(q);
    return XEL_STATUS_OK;
}

int ixo_vhba_stats_hdlr(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    // The heading prints before any statistics are read, so a failure leaves only the heading.
    std::printf("\nvHBA IOC statistics\n");
    std::printf("==================\n");
    const xell_stats_t *desc = nullptr;
    xel_ioc_stats_t ioc_stats{};
    // Each getter points desc at the description of the buffer it fills, so desc is reused for
    // each section.
    xel_status_t status = xell_ioc_get_stats(ioc, &desc, &ioc_stats);
    if (status != XEL_STATUS_OK)
        return status;
    std::printf("\nIOC driver statistics:\n");
    ixo_show_stats("ioc_driver", desc, &ioc_stats, 0, nullptr);
    xel_itnim_iostats_t io{};
    status = xell_fcpim_get_modstats(ioc, &desc, &io);
    if (status != XEL_STATUS_OK)
        return status;
    std::printf("\nvHBA active ITN stats\n");
    std::printf("=====================\n");
    ixo_show_stats("active_itn", desc, &io, 0, nullptr);
    ixo_show_io_total("", xell_itnim_get_iothroughput(desc, &io));
    xel_fcpim_del_itn_stats_t deleted{};
    // The deleted ITN stats are optional: a failure skips that section without failing the
    // command.
    if (xell_fcpim_get_del_itn_stats(ioc, &desc, &deleted) == XEL_STATUS_OK) {
        std::printf("\nvHBA deleted ITN Stats\n");
        std::printf("======================\n");
        ixo_show_stats("deleted_itn", desc, &deleted, 0, nullptr);
    }
    return XEL_STATUS_OK;
}

int ixo_vhba_statsclr_hdlr(char **, int, ixo_id_t *id)
{
    // The module stats are cleared only after the IOC stats reset succeeds. On success the warning
    // always follows the confirmation.
    xel_status_t status = xell_ioc_reset_stats(id->xell);
    if (status == XEL_STATUS_OK)
        status = xell_fcpim_clr_modstats(id->xell);
    if (status != XEL_STATUS_OK)
        return status;
    ixo_out(IXO_INFO, "Successfully reset vHBA stats\n");
    ixo_out(IXO_WARNING, "Warning: All active XEL ITN stats are cleared\n");
    return XEL_STATUS_OK;
}
