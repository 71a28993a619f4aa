// The ipfc commands: IP over FC on a storage function.
#include "ixo_fixed_text.h"
#include "ixo_commands.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_usage.h"
#include "xell_ipfc.h"
#include "ixo_rows_json.h"
#include "ixo_stats_json.h"

#include <cstdio>
#include <cstring>
#include <string>

// The bhelp flag is ignored. The command list is followed by the PCI function forms that
// ixo_usage_pcifn_id_forms accepts.
std::string ixo_ipfc_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo ipfc [OPTIONS] [ARGUMENTS] ...\n"
           "Direct IP over FC specific commands using this option\n"
           "Example: ixo ipfc --query <pcifn>\n"
           "Available commands are:\n"
           "\t--disable <pcifn>\n"
           "\t\tDisable IP over FC\n\n"
           "\t--enable <pcifn>\n"
           "\t\tEnable IP over FC\n\n"
           "\t--query <pcifn>\n"
           "\t\tQuery the IP over FC state, MTU and network device\n\n"
           "\t--stats <pcifn>\n"
           "\t\tDisplay the IP over FC statistics\n\n"
           "\t--statsclr <pcifn>\n"
           "\t\tClear the IP over FC statistics\n\n";
    out += ixo_usage_pcifn_id_forms();
    return out;
}

namespace {

int ixo_ipfc_change(ixo_id_t *id, bool enable)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // The change is only stored here. The notice tells the user that it takes effect after the
    // port is disabled and enabled again.
    xel_status_t status = enable ? xell_ipfc_enable(ioc) : xell_ipfc_disable(ioc);
    if (status == XEL_STATUS_OK) {
        // The function is named as adapter/port/PCI function, for example 1/0/2.
        ixo_out(IXO_INFO, "ipfc for port id %d/%d/%d %s\n", xell_ioc_get_adapter_id(ioc), xell_ioc_get_port_id(ioc),
                xell_ioc_get_pcifn(ioc), enable ? "enabled" : "disabled");
        ixo_out_text(IXO_NOTICE, "Setting will be applied after port --disable and port --enable\n");
    }
    // The IOC taken from id is closed on every path past the null check, whether the change
    // succeeded or not.
    xell_ioc_close(ioc);
    return status;
}

} // namespace

int ixo_ipfc_enable_hdlr(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    return ixo_ipfc_change(id, true);
}

int ixo_ipfc_disable_hdlr(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    return ixo_ipfc_change(id, false);
}

int ixo_ipfc_query_hdlr(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ipfc_attr_t attr{};
    xel_status_t status = xell_ipfc_get_attr(ioc, &attr);
    if (status == XEL_STATUS_OK) {
        // Each line is its label, two tabs and its value.
        ixo_show sh = ixo_show::data("ipfc", "%s\t\t");
        // The state goes to the output both as text and as the raw enabled value, so an output
        // form can keep the number.
        sh.state("state", "IPFC State:", attr.enabled != 0 ? "Enabled" : "Disabled", static_cast<int>(attr.enabled));
        sh.number("mtu", "IPFC MTU  :", attr.mtu);
        // eth_name is a fixed-size field, and ixo_fixed_text turns it into a string. An empty name
        // is shown with an empty value rather than being left out.
        std::string eth_name = ixo_fixed_text(attr.eth_name);
        sh.text_or("eth_device", "Eth  dev  :", eth_name, !eth_name.empty(), "");
    }
    xell_ioc_close(ioc);
    return status;
}

int ixo_ipfc_stats_hdlr(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    const xell_stats_t *desc = nullptr;
    xel_ipfc_stats_t stats{};
    // The library returns a description of the fields in desc together with the values. Nothing is
    // printed when the call fails.
    xel_status_t status = xell_ipfc_get_stats(ioc, &desc, &stats);
    if (status == XEL_STATUS_OK) {
        std::fputs("\nIPFC Stats:\n", stdout);
        ixo_show_stats(nullptr, desc, &stats, 0, nullptr);
    }
    xell_ioc_close(ioc);
    return status;
}

int ixo_ipfc_statsclr_hdlr(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // The reset's status is returned as is, and the IOC is closed after it.
    xel_status_t status = xell_ipfc_reset_stats(ioc);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully reset the IPFC stats\n");
    xell_ioc_close(ioc);
    return status;
}
