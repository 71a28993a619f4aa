// Target rate limiting of an FC port: enable, disable, query and the
// default speed.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "ixoqos.h"
#include "xell_port.h"

#include <cstdio>

std::string ixo_ratelim_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo ratelim [OPTIONS] [ARGUMENTS] ...\n"
           "Direct Tessary adapter specific commands using this option\n"
           "Example: ixo ratelim --enable <port_id>\n"
           "Available commands are:\n"
           "\t--defspeed <port_id> [<1|2|4|8>]\n"
           "\t\tQuery or set the default TRL speed\n"
           "\t\tdefspeed needs to be a supported speed and less than the max speed\n"
           "\t\tat which the card can operate.\n\n"
           "\t--disable <port_id>\n"
           "\t\tDisable ratelim for Port if currently enabled\n\n"
           "\t--enable <port_id>\n"
           "\t\tEnable ratelim for Port if currently disabled\n\n"
           "\t--query <port_id>\n"
           "\t\tQuery the TRL details\n\n";
    out += ixo_usage_port_id_forms();
    return out;
}

namespace {

// Notice printed after each successful enable, disable or default-speed change.
constexpr const char ixo_ratelim_enforced[] = "Setting will be enforced after port --disable and --enable\n";

// The adapter's top speed bounds the default speed.
xel_status_t ixo_ratelim_check_speed(xell_t *ioc, uint32_t speed)
{
    xel_ioc_attr_t attr{};
    xel_status_t status = xell_ioc_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    uint8_t max_speed = attr.adapter_attr.max_speed;
    // The default must lie below the adapter's top speed: with max_speed at the 8 Gbps code, the 8
    // Gbps code itself compares above the 4 Gbps code and fails with XEL_STATUS_8G_SPD, while the
    // 4 Gbps code passes.
    if (max_speed == XEL_PORT_SPEED_4GBPS && speed > XEL_PORT_SPEED_2GBPS)
        return XEL_STATUS_4G_SPD;
    if (max_speed == XEL_PORT_SPEED_8GBPS && speed > XEL_PORT_SPEED_4GBPS)
        return XEL_STATUS_8G_SPD;
    if (max_speed == XEL_PORT_SPEED_16GBPS && speed > XEL_PORT_SPEED_8GBPS)
        return XEL_STATUS_16G_SPD;
    // FCoE IOCs also refuse the 8, 10 and 16 Gbps codes whatever the adapter's top speed, all
    // reported as XEL_STATUS_10G_SPD.
    if (ioc->ioc_type == XEL_IOC_TYPE_FCoE &&
        (speed == XEL_PORT_SPEED_8GBPS || speed == XEL_PORT_SPEED_10GBPS || speed == XEL_PORT_SPEED_16GBPS))
        return XEL_STATUS_10G_SPD;
    return XEL_STATUS_OK;
}

} // namespace

int ixo_ratelim_enable(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    // As with QoS, the library reports the TRL/QoS and loop-topology conflicts; other failures
    // only return their status.
    xel_status_t status = xell_ratelim_enable(ioc);
    if (status == XEL_STATUS_OK) {
        ixo_out(IXO_INFO, "ratelim for port id %d/%d/%d enabled\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
        ixo_out_text(IXO_NOTICE, ixo_ratelim_enforced);
    } else if (status == XEL_STATUS_ERROR_QOS_ENABLED) {
        ixo_out(IXO_ERROR, "Target Rate Limiting and QOS can't be enabled at the same time.\n");
    } else if (status == XEL_STATUS_TOPOLOGY_LOOP) {
        ixo_out(IXO_ERROR, "Target Rate Limiting and Loop topology can't be enabled at the same time.\n");
    }
    return status;
}

int ixo_ratelim_disable(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    xell_trl_attr_t trl{};
    // Unlike qos --disable, a failed attribute read stops here, and any flag other than 1 counts
    // as already disabled.
    xel_status_t status = xell_ratelim_get_attr(ioc, &trl);
    if (status != XEL_STATUS_OK)
        return status;
    if (trl.trlenabled != 1)
        return XEL_STATUS_RLIM_DIS;
    status = xell_ratelim_disable(ioc);
    if (status == XEL_STATUS_OK) {
        ixo_out(IXO_INFO, "ratelim for port id %d/%d/%d disabled\n", ioc->ad_id, ioc->port_num, ioc->pcifn_id);
        ixo_out_text(IXO_NOTICE, ixo_ratelim_enforced);
    }
    return status;
}

int ixo_ratelim_query(char **, int, ixo_id_t *id)
{
    xell_trl_attr_t trl{};
    xel_status_t status = xell_ratelim_get_attr(id->xell, &trl);
    if (status != XEL_STATUS_OK)
        return status;
    ixo_show sh = ixo_show::data("rate_limit", "%s");
    // Shown as enabled only for a flag of exactly 1.
    sh.flag("enabled", "Target Rate Limiting:\t", trl.trlenabled == 1, "enabled", "disabled");
    sh.speed("default_speed", "Default TRL Speed is:\t", trl.trldefspeed);
    return XEL_STATUS_OK;
}

int ixo_ratelim_defspeed(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    xel_port_attr_s attr{};
    // The default speed is read from the port's configuration, not from the TRL attributes that
    // ratelim --query uses.
    xel_status_t status = xell_port_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    // No speed argument after the port id means a query; in JSON mode the speed goes straight into
    // the data root rather than into a "rate_limit" object.
    if (argc <= 4 && ixo_json_enabled()) {
        ixo_json_speed(ixo_json_data(), "trl_default_speed", attr.pport_cfg.trl_def_speed);
        return XEL_STATUS_OK;
    }
    if (argc <= 4) {
        std::printf("Default TRL Speed is:\t%s\n", xell_port_speed_to_string(attr.pport_cfg.trl_def_speed));
        return XEL_STATUS_OK;
    }
    uint32_t speed = 0;
    // Auto is refused as a default speed, as is any text ixo_set_speed cannot parse.
    if (!ixo_set_speed(argv[4], &speed) || speed == XEL_PORT_SPEED_AUTO)
        return E_CLI_INCORRECT_CMD;
    // The speed is sent only after the adapter check passes, and the notice follows only a
    // successful set.
    status = ixo_ratelim_check_speed(ioc, speed);
    if (status == XEL_STATUS_OK)
        status = xell_ratelim_set_speed(ioc, speed);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_NOTICE, ixo_ratelim_enforced);
    return status;
}
