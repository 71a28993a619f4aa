// FC quality of service of a port: enable, disable, query, bandwidth and
// statistics.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "ixoqos.h"
#include "xell_port.h"
#include "ixo_stats_json.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

std::string ixo_qos_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo qos [OPTIONS] [ARGUMENTS] ...\n"
           "Direct Tessary adapter specific commands using this option\n"
           "Example: ixo qos --enable <port_id>\n"
           "Available commands are:\n\n"
           "\t--disable <port_id>\n"
           "\t\tDisable qos for Port if currently enabled\n\n"
           "\t--enable <port_id>\n"
           "\t\tEnable qos for Port if currently disabled\n\n"
           "\t--query <port_id>\n"
           "\t\tQuery the QOS details\n\n"
           "\t--setbw <port_id> -h <high> -m <med> -l <low>\n"
           "\t\tSet the bandwidth for QOS high/medium/low priorities\n\n"
           "\t--stats <port_id>\n"
           "\t\tDisplay the QOS statistics\n\n"
           "\t--statsclr <port_id>\n"
           "\t\tClear the QOS statistics\n\n";
    // The port id forms shared by the port commands close the usage text.
    out += ixo_usage_port_id_forms();
    return out;
}

namespace {

// Notice printed after each successful enable, disable or setbw.
constexpr const char ixo_qos_applied[] = "Setting will be applied after port --disable and port --enable\n";

void ixo_show_qos_bw(const ixo_show &sh, const char *key, const char *title, const xel_qos_bw_t &bw)
{
    // Each bandwidth table is its own keyed section, so the high, medium and low keys repeat under
    // bandwidth_current and bandwidth_configured without clashing.
    ixo_show section = sh.section(key, title, "\t");
    section.number("high", "High priority:\t\t", bw.high);
    section.number("medium", "Medium priority:\t", bw.med);
    section.number("low", "Low priority:\t\t", bw.low);
}

void ixo_show_qos_vc(const ixo_show &sh, const xel_qos_vc_attr_s &vc)
{
    sh.number("total_vc_count", "Total vc_count:\t\t", vc.total_vc_count);
    sh.number("shared_credits", "Shared Credits:\t\t", vc.shared_credit);
    sh.number("elp_opmode_flags", "elp_opmode_flags:\t", vc.elp_opmode_flags);
    ixo_show channels = sh.list("channels");
    // The loop is bounded by ixo_qos_vc_count, not total_vc_count, so a driver count above
    // XEL_QOS_MAX_VC shows only the capped number of channels, while total_vc_count still prints
    // the raw value.
    for (int i = 0; i < ixo_qos_vc_count(vc); i++) {
        ixo_show channel = channels.entry("");
        channel.number("vc_credit", "vc_credit:\t\t", vc.vc_info[i].vc_credit);
        channel.number("borrow_credit", "borrow_credit:\t\t", vc.vc_info[i].borrow_credit);
        channel.number("priority", "priority:\t\t", vc.vc_info[i].priority);
    }
}

void ixo_show_qos_query(const ixo_qos_query_data &q)
{
    ixo_show sh = ixo_show::data("qos", "%s");
    sh.state("state", "QOS State:\t\t", xell_qos_state_to_string(q.qos.state), q.qos.state);
    sh.number("total_bb_credits", "Total bb_credits:\t", q.qos.total_bb_cr);
    ixo_show_qos_bw(sh, "bandwidth_current", "QOS bandwidth (Current):", q.qos.qos_bw_op);
    ixo_show_qos_bw(sh, "bandwidth_configured", "QOS bandwidth (Configured):", q.qos.qos_bw);
    // The virtual-channel block is tied to vc_read through when(), so it stays out when -d was not
    // given, the port was not online, or the channel read failed.
    ixo_show_qos_vc(sh.when(q.vc_read).section("virtual_channels", nullptr), q.vc);
}

// A bandwidth value: decimal digits that fit eight bits.
bool ixo_qos_bw_value(const char *text, uint8_t *value)
{
    uint64_t number = 0;
    // ixo_parse_uint is bounded by UINT8_MAX, so "255" is accepted and "256" fails; the cast below
    // therefore cannot truncate.
    if (!ixo_verify_num(text) || !ixo_parse_uint(text, UINT8_MAX, &number))
        return false;
    *value = static_cast<uint8_t>(number);
    return true;
}

} // namespace

int ixo_qos_enable(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    // The library decides conflicts: QoS with TRL, or with loop topology, gets its own message,
    // while other failures print nothing here and only return the status.
    xel_status_t status = xell_qos_enable(ioc);
    if (status == XEL_STATUS_OK) {
        ixo_out(IXO_INFO, "qos for port id %d/%d/%d enabled\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
        ixo_out_text(IXO_NOTICE, ixo_qos_applied);
    } else if (status == XEL_STATUS_ERROR_TRL_ENABLED) {
        ixo_out(IXO_ERROR, "QoS and Target Rate Limiting can't be enabled at the same time.\n");
    } else if (status == XEL_STATUS_TOPOLOGY_LOOP) {
        ixo_out(IXO_ERROR, "QoS and Loop topology can't be enabled at the same time.\n");
    }
    return status;
}

int ixo_qos_disable(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    xel_port_attr_s attr{};
    // QoS that is already disabled returns XEL_STATUS_QOS_DISABLED without calling the library; if
    // the attributes cannot be read, the disable is attempted anyway.
    if (xell_port_get_attr(ioc, &attr) == XEL_STATUS_OK && attr.pport_cfg.qos_enabled == 0)
        return XEL_STATUS_QOS_DISABLED;
    xel_status_t status = xell_qos_disable(ioc);
    if (status == XEL_STATUS_OK) {
        ixo_out(IXO_INFO, "qos for port id %d/%d/%d disabled\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
        ixo_out_text(IXO_NOTICE, ixo_qos_applied);
    }
    return status;
}

int ixo_qos_vc_count(const xel_qos_vc_attr_s &vc)
{
    // Caps the driver's count at XEL_QOS_MAX_VC for the vc_info loops in both renderers; a count
    // below the cap passes unchanged.
    return vc.total_vc_count < XEL_QOS_MAX_VC ? vc.total_vc_count : XEL_QOS_MAX_VC;
}

int ixo_qos_query(char **argv, int argc, ixo_id_t *id)
{
    bool details = false;
    // argv[4] holds the optional flag; only "-d" is accepted there, and any later arguments are
    // ignored.
    if (argc > 4) {
        if (std::strcmp(argv[4], "-d") != 0)
            return E_CLI_INCORRECT_ARG;
        details = true;
    }
    ixo_qos_query_data q;
    xel_status_t status = xell_qos_get_attr(id->xell, &q.qos);
    if (status != XEL_STATUS_OK)
        return status;
    // Virtual channels are asked for only with -d and an online QoS state; otherwise status keeps
    // the OK from the attribute read.
    q.vc_asked = details && q.qos.state == XEL_QOS_ONLINE;
    if (q.vc_asked) {
        status = xell_qos_get_vc_attr(id->xell, &q.vc);
        q.vc_read = status == XEL_STATUS_OK;
    }
    // The query is shown even when the channel read failed, and that failure status is then
    // returned.
    ixo_show_qos_query(q);
    return status;
}

int ixo_qos_setbw(char **argv, int argc, ixo_id_t *id)
{
    uint8_t high = 0, med = 0, low = 0;
    // Options come in flag/value pairs from argv[4]; a priority that is not named stays 0, and a
    // repeated flag keeps its last value, e.g. "-h 50 -m 30 -l 20 -h 60" sends 60/30/20.
    for (int i = 4; i < argc; i += 2) {
        uint8_t *value = std::strcmp(argv[i], "-h") == 0   ? &high
                         : std::strcmp(argv[i], "-m") == 0 ? &med
                         : std::strcmp(argv[i], "-l") == 0 ? &low
                                                           : nullptr;
        // An unknown flag, a flag with no value after it, or a value above 255 rejects the whole
        // command before anything is sent to the adapter.
        if (value == nullptr || i + 1 >= argc || !ixo_qos_bw_value(argv[i + 1], value))
            return E_CLI_INCORRECT_CMD;
    }
    xell_t *ioc = id->xell;
    xel_status_t status = xell_qos_set_bw(ioc, high, med, low);
    if (status == XEL_STATUS_OK) {
        ixo_out(IXO_INFO, "qos bandwidth for port id %d/%d/%d set to %d/%d/%d\n", ioc->ad_id, ioc->port_num,
                ioc->pcifn_id, high, med, low);
        ixo_out_text(IXO_NOTICE, ixo_qos_applied);
    }
    return status;
}

int ixo_qos_stats(char **, int, ixo_id_t *id)
{
    const xell_stats_t *desc = nullptr;
    xel_fcport_stats_t stats{};
    // desc comes from the same call as stats and is passed with them to ixo_show_stats under the
    // "qos" key.
    xel_status_t status = xell_qos_get_stats(id->xell, &desc, &stats);
    if (status != XEL_STATUS_OK)
        return status;
    std::printf("\nQoS Stats:\n");
    ixo_show_stats(nullptr, desc, &stats, 0, "qos");
    return XEL_STATUS_OK;
}

int ixo_qos_statsclr(char **, int, ixo_id_t *id)
{
    xel_status_t status = xell_qos_reset_stats(id->xell);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "Successfully reset the QOS stats\n");
    return status;
}
