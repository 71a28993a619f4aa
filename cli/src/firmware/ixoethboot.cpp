// The ethboot commands: network boot of an Ethernet port and its VLAN.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_values.h"
#include "ixo_rows_json.h"
#include "xell_bios.h"

#include <cstdio>

// bhelp is ignored and the full text is returned either way, unlike the flash usage, which stops
// after its first line without it.
std::string ixo_ethboot_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo ethboot [OPTIONS] [ARGUMENTS] ...\n"
           "Direct network boot specific commands using this option\n"
           "Example: ixo ethboot --query <port_id>\n"
           "Available commands are:\n"
           "\t--disable <port_id>\n"
           "\t\tDisable network boot for the port\n\n"
           "\t--enable <port_id>\n"
           "\t\tEnable network boot for the port\n\n"
           "\t--query <port_id>\n"
           "\t\tQuery the network boot configuration\n\n"
           "\t--vlan <port_id> <vlan_id>\n"
           "\t\tSet the VLAN used for network boot\n"
           "\t\tvlan_id can be between 0-4094\n\n"
           "\n\tport id could be any of:\n"
           "\t\t<adapter_id/port_id>\n"
           "\t\t<port-name>\n"
           "\t\t<port-hwpath>\n";
    return out;
}

namespace {

int ixo_ethboot_enable_disable(xell_t *ioc, bool enable)
{
    // The library's status is returned unchanged, so the caller sees the failure code; the message
    // prints only on success.
    xel_status_t status = enable ? xell_ethboot_enable(ioc) : xell_ethboot_disable(ioc);
    if (status == XEL_STATUS_OK)
        ixo_out(IXO_INFO, "Ethboot configuration %s\n", enable ? "enabled" : "disabled");
    return status;
}

} // namespace

int ixo_ethboot_enable(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    // An id that resolved to no IOC fails with XEL_STATUS_FAILED before any library call; the port
    // comes only through id, so argv and argc go unused.
    return id->xell == nullptr ? XEL_STATUS_FAILED : ixo_ethboot_enable_disable(id->xell, true);
}

int ixo_ethboot_disable(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    return id->xell == nullptr ? XEL_STATUS_FAILED : ixo_ethboot_enable_disable(id->xell, false);
}

// The parser refuses anything above 4094 with -1, which must not reach the
// record as 65535.
int ixo_ethboot_vlan(char **argv, int argc, ixo_id_t *id)
{
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    // The VLAN id is expected at argv[4], so fewer than five words means it is missing.
    if (argc < 5)
        return E_CLI_TOO_FEW_ARGS;
    int vlan = ixo_parse_vlan_id(argv[4]);
    // A rejected VLAN id is reported as E_CLI_INCORRECT_CMD, a CLI error rather than a library
    // status, and nothing is sent to the adapter.
    if (vlan < 0)
        return E_CLI_INCORRECT_CMD;
    // Only values from 0 to 4094 reach this cast, so the narrowing to uint16_t loses nothing.
    xel_status_t status = xell_ethboot_vlan(id->xell, static_cast<uint16_t>(vlan));
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Ethboot vlan configuration successful\n");
    return status;
}

int ixo_ethboot_query(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    xel_ethboot_cfg_t cfg{};
    // On failure the status is returned before anything is shown, so no partial configuration is
    // printed.
    xel_status_t status = xell_ethboot_query(id->xell, &cfg);
    if (status != XEL_STATUS_OK)
        return status;
    // Each line is a tab, its label, a tab and its value.
    ixo_show sh = ixo_show::data("ethboot", "\t%s\t");
    sh.line("Ethernet boot Configuration :");
    // The same show object feeds both the text lines and the document members "boot" and
    // "vlan_id"; state gets the display word and the raw flag.
    sh.state("boot", "Boot Enable:", cfg.enable ? "Enabled" : "Disabled", cfg.enable);
    sh.number("vlan_id", "VLAN ID:", cfg.vlan);
    // Reaching here means the query succeeded, so OK is returned explicitly.
    return XEL_STATUS_OK;
}
