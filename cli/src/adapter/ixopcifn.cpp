// The PCI function table of an adapter: the active and the configured
// functions.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_typed_rows.h"
#include "xell_pcifn.h"
#include "xell_port.h"

#include <cstdio>
#include <string>

// bhelp is unused, so the text is the same either way.
std::string ixo_pcifn_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo pcifn [OPTIONS] [ARGUMENTS] ...\n"
           "Direct PCI Function specific commands using this option\n"
           "Example: ixo pcifn --list 1\n\n"
           "Available commands are:\n"
           "\t--list <adapter_id>\n"
           "\t\tLists all PCI functions configured or visible on an adapter\n\n"
           "\n\tadapter id could be any of:\n"
           "\t\t<adapter_id>\n"
           "\t\t<adapter-sn>\n"
           "\t\t<adapter-name>\n"
           "\t\t<adapter-hwpath>\n\n";
    return out;
}

namespace {

constexpr int ixo_pcifn_rule_width = 75;

void ixo_pcifn_rule()
{
    std::printf("%s\n", std::string(ixo_pcifn_rule_width, '-').c_str());
}

// The valid functions of one instance, in function order; in the
// configured list a disabled function carries a "*".
void ixo_pcifn_rows(const xel_ablk_cfg_inst_t &inst, bool configured)
{
    // Every slot is checked and invalid ones are skipped; the slot index is the function number
    // printed.
    for (int fn = 0; fn < XEL_ABLK_MAX_PFS; fn++) {
        const xel_ablk_cfg_pf_t &pf = inst.pf_cfg[fn];
        if (!pf.valid)
            continue;
        // Only the configured list marks disabled functions, e.g. a disabled function 3 prints
        // "3*" within its 6-column field.
        if (configured && !pf.enabled)
            std::printf("%-6s", (std::to_string(fn) + "*").c_str());
        else
            std::printf("%-6d", fn);
        std::printf("%-6d", pf.port_id);
        std::printf("%-6s", pf.pers == XEL_PCIFN_CLASS_FC ? "FC" : "ETH");
        std::printf("%-10d%-10d", pf.num_qpairs, pf.num_vectors);
        std::printf("%-10s", pf.optrom ? "Enabled" : "Disabled");
        std::printf("%-8s", pf.sriov ? "Y" : "N");
        // The active VFs column always prints "-".
        std::printf("%-8d%-8s\n", pf.max_vfs, "-");
    }
}

} // namespace

int ixo_pcifn_list(char **, int, ixo_id_t *id)
{
    xell_adapter_t *adapter = id->adapter;
    if (adapter == nullptr)
        return E_CLI_INCORRECT_ADAPTER_ID;
    // The configuration is read through the first IOC of port 0.
    xell_port_t *port0 = xell_adapter_get_port(adapter, 0);
    xell_t *ioc = xell_port_get_ioc(port0, 0);
    if (ioc == nullptr)
        return E_CLI_PORT0_ABSENT;
    xel_ablk_cfg_t cfg{};
    xel_status_t status = xell_pcifn_cfg_get(ioc, &cfg);
    if (status != XEL_STATUS_OK)
        return status;
    // In JSON mode the function returns before any part of the table is printed.
    if (ixo_json_enabled()) {
        ixo_pcifn_list_json(cfg);
        return XEL_STATUS_OK;
    }
    ixo_pcifn_rule();
    std::printf("%-6s%-6s%-6s%-10s%-10s%-10s%-8s%-8s%-8s\n", "Fn", "Port", "Type", "QPairs", "MSI-X", "Option",
                "SR-IOV", "Max", "Active");
    // The 28 blank columns are Fn, Port, Type and QPairs (6+6+6+10), so "Resources" lands under
    // MSI-X, "Rom" under Option, and so on.
    std::printf("%28s%-10s%-10s%-8s%-8s%-8s\n", "", "Resources", "Rom", "capable", "VFs", "VFs");
    ixo_pcifn_rule();
    std::printf("Active:\n");
    ixo_pcifn_rows(cfg.inst[XEL_ABLK_ACTIVE], false);
    std::printf("Configured:\n");
    ixo_pcifn_rows(cfg.inst[XEL_ABLK_CONFIGURED], true);
    ixo_pcifn_rule();
    return XEL_STATUS_OK;
}
