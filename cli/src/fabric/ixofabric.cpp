// The fabric commands: the statistics of the base fabric.
#include "ixo_commands.h"
#include "ixo_json.h"
#include "ixo_usage.h"
#include "xell_lport.h"
#include "ixo_stats_json.h"

#include <cstdio>

std::string ixo_vf_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo fabric [OPTIONS] [ARGUMENTS] ...\n"
           "Direct Fabric specific commands using this option\n"
           "Example: ixo fabric --stats <port_id>\n"
           "Available commands are:\n"
           "\t--stats <port_id>\n"
           "\t\tPrints the stats of the fabric\n\n"
           "\t--statsclr <port_id>\n"
           "\t\tClears the stats of the fabric\n\n";
    out += ixo_usage_port_id_forms();
    return out;
}

int ixo_vf_stats_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    // Both handlers need an open IOC in id and fail without one. argv and argc are not read.
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    const xell_stats_t *desc = nullptr;
    xel_vf_stats_t stats{};
    // Index 0 is the only fabric read. The descriptor that comes back with the counters is handed
    // with them to ixo_show_stats.
    xel_status_t status = xell_vf_get_stats(id->xell, 0, &desc, &stats);
    if (status != XEL_STATUS_OK)
        return status;
    std::fputs("\nFabric Stats:\n", stdout);
    ixo_show_stats(nullptr, desc, &stats, 0, nullptr);
    return status;
}

int ixo_vf_statsclr_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    xel_status_t status = xell_vf_reset_stats(id->xell, 0);
    // Nothing is printed on failure. The driver status goes back to the caller.
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully reset the fabric level stats\n");
    return status;
}
