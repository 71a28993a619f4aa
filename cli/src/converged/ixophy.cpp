// The phy commands: the 10G Ethernet PHY module of a port and its firmware.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_show.h"
#include "ixo_usage.h"
#include "ixomain.h"
#include "xell_adapter.h"
#include "xell_phy.h"
#include "xell_port.h"
#include "ixo_rows_json.h"
#include "ixo_stats_json.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// The bhelp flag is ignored. Both the port id and the adapter id forms are listed, because
// --update takes an adapter while the other commands take a port.
std::string ixo_phy_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo phy [OPTIONS] [ARGUMENTS] ...\n"
           "Direct PHY module specific commands using this option\n"
           "Example: ixo phy --query <port_id>\n"
           "Available commands are:\n"
           "\t--query <port_id>\n"
           "\t\tQuery the PHY module attributes\n\n"
           "\t--read <port_id> <file>\n"
           "\t\tRead the PHY firmware into <file>\n\n"
           "\t--stats <port_id>\n"
           "\t\tDisplay the PHY module statistics\n\n"
           "\t--update {<ad_id> | -a} <fw_file>\n"
           "\t\tUpdate the PHY firmware on every port of the adapter,\n"
           "\t\tor of all the adapters with -a\n"
           "\t\tThe new firmware takes effect after adapter --disable and --enable\n\n";
    out += ixo_usage_port_id_forms();
    out += ixo_usage_ad_id_forms();
    return out;
}

// Any code other than the three known statuses reads as Unknown, so an unexpected status still
// prints.
const char *ixo_phy_status_name(uint32_t status)
{
    switch (status) {
    case XEL_PHY_STATUS_GOOD: return "Good";
    case XEL_PHY_STATUS_NOT_PRESENT: return "Does not exist";
    case XEL_PHY_STATUS_BAD: return "Bad";
    default: return "Unknown";
    }
}

namespace {

// The IOC the PHY of a port is reached through: its first storage
// function, else its first network function.
xell_t *ixo_phy_port_ioc(xell_adapter_t *adapter, int port_idx)
{
    xell_port_t *port = xell_adapter_get_port(adapter, port_idx);
    if (port == nullptr)
        return nullptr;
    // The storage function is tried first, and the network function is used only when the port has
    // none.
    xell_t *ioc = xell_port_get_first_fcioc(port);
    return ioc != nullptr ? ioc : xell_port_get_first_ethioc(port);
}

// What an update of several ports came to: the first failure is the
// command's status.
struct phy_update_run {
    // Set once the PHY firmware of any port has been written successfully.
    bool updated = false;
    // Set when a port reports no PHY. It becomes the command's result only when no port was
    // updated.
    bool absent = false;
    // Holds the first failure. Later failures are printed but do not replace it.
    xel_status_t failure = XEL_STATUS_OK;
};

// Every failure is told on standard error as it happens, after what
// standard output holds so far.
__attribute__((format(printf, 1, 2))) void ixo_phy_error(const char *fmt, ...)
{
    // Standard output is flushed first so that the progress lines printed so far appear ahead of
    // the error.
    std::fflush(stdout);
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    // A message longer than the 512-byte buffer is cut short instead of overrunning it.
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    ixo_err_text(IXO_ERROR, text);
}

void ixo_phy_failed(phy_update_run *run, xel_status_t status, const char *end)
{
    // end is printed after the status text. A failed update passes a newline, which gives the same
    // blank line a successful update leaves.
    ixo_phy_error("ERROR: %s\n%s", xell_status_to_string(status), end);
    if (run->failure == XEL_STATUS_OK)
        run->failure = status;
}

// Updates every port of one adapter; stops at the first port that fails.
void ixo_phy_update_adapter(int ad_idx, const char *file, phy_update_run *run)
{
    // ad_idx is the 1-based index that ixo_phy_update_fw loops over.
    xell_adapter_t *adapter = xell_adapter_get_by_idx(ad_idx);
    if (adapter == nullptr) {
        ixo_phy_error("ERROR: Couldn't find the adapter info\n");
        // A missing adapter is recorded as FAILED unless an earlier failure is already stored.
        run->failure = run->failure != XEL_STATUS_OK ? run->failure : XEL_STATUS_FAILED;
        return;
    }
    for (int port_idx = 0; port_idx < adapter->port_count; port_idx++) {
        // Empty port slots are skipped silently. A port whose IOC can't be found is reported, and
        // the next port is still tried.
        if (xell_adapter_get_port(adapter, port_idx) == nullptr)
            continue;
        xell_t *ioc = ixo_phy_port_ioc(adapter, port_idx);
        if (ioc == nullptr) {
            ixo_phy_error("ERROR: Couldn't find the port %d info\n", port_idx);
            run->failure = run->failure != XEL_STATUS_OK ? run->failure : XEL_STATUS_FAILED;
            continue;
        }
        ixo_out(IXO_INFO, "Updating Phy Firmware on the port %d/%d\n", ad_idx, port_idx);
        xel_phy_attr_t attr{};
        xel_status_t status = xell_phy_get_attr(ioc, &attr);
        // A failed attribute read ends this adapter's loop, and so does a failed update further
        // down. The remaining ports of the adapter are left untouched, but the caller still goes
        // on to other adapters.
        if (status != XEL_STATUS_OK)
            return ixo_phy_failed(run, status, "");
        // A port without a PHY also ends this adapter's loop, but it is recorded as absent, not as
        // a failure.
        if (attr.status == XEL_PHY_STATUS_NOT_PRESENT) {
            ixo_phy_error("ERROR: Phy not present\n");
            run->absent = true;
            return;
        }
        status = xell_phy_update(ioc, file);
        if (status != XEL_STATUS_OK)
            return ixo_phy_failed(run, status, "\n");
        ixo_out_text(IXO_INFO, "Successfully updated the Firmware\n\n");
        run->updated = true;
    }
}

// Each line is its label padded to 32 columns, " : " and its value.
void ixo_show_phy_query(const xel_phy_attr_t &attr)
{
    ixo_show sh = ixo_show::data("phy", "%-32s : ");
    sh.line("Phy Module attributes:");
    sh.state("state", "Phy status", ixo_phy_status_name(attr.status), static_cast<int>(attr.status));
    // The firmware version is printed in hexadecimal, for example 0x1a2b.
    sh.number("firmware_version", "Firmware version", attr.fw_ver, "0x%llx");
    // Both lambdas test one bit of a status word and choose between two words. They differ only in
    // that wording.
    auto yes_no = [&](const char *key, const char *label, uint32_t bits, uint32_t bit) {
        sh.flag(key, label, (bits & bit) != 0, "Yes", "No");
    };
    auto link = [&](const char *key, const char *label, uint32_t bits, uint32_t bit) {
        sh.flag(key, label, (bits & bit) != 0, "Link up", "Link down");
    };
    yes_no("link_partner_autoneg_ability", "Link partner auto-negotiation ability", attr.an_status,
           XEL_PHY_AN_LP_ABLE);
    yes_no("autoneg_ability", "PHY auto-negotiation ability", attr.an_status, XEL_PHY_AN_ABLE);
    yes_no("autoneg_complete", "AN complete", attr.an_status, XEL_PHY_AN_COMPLETE);
    link("pma_pmd_link_up", "PMA/PMD link status", attr.pma_pmd_status, XEL_PHY_PMA_LINK_UP);
    yes_no("pma_pmd_signal_detected", "PMA/PMD signal detected", attr.pma_pmd_signal, XEL_PHY_PMA_SIGNAL);
    link("pcs_link_up", "PCS link status", attr.pcs_status, XEL_PHY_PCS_LINK_UP);
}

} // namespace

// The IOC comes from id and is closed after the query, whether or not it succeeded.
int ixo_phy_query(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_phy_attr_t attr{};
    xel_status_t status = xell_phy_get_attr(ioc, &attr);
    if (status == XEL_STATUS_OK)
        ixo_show_phy_query(attr);
    xell_ioc_close(ioc);
    return status;
}

int ixo_phy_stats(char ** /*argv*/, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    const xell_stats_t *desc = nullptr;
    xel_phy_stats_t stats{};
    xel_status_t status = xell_phy_get_stats(ioc, &desc, &stats);
    if (status == XEL_STATUS_OK) {
        std::fputs("\nPhy Module statistics:\n", stdout);
        ixo_show_stats(nullptr, desc, &stats, 0, nullptr);
    }
    xell_ioc_close(ioc);
    return status;
}

int ixo_phy_read_fw(char **argv, int /*argc*/, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // argv[4] names the file that the PHY firmware read, of XEL_PHY_FW_READ_SIZE, is written to.
    // The IOC is closed afterwards either way.
    xel_status_t status = xell_phy_read(ioc, argv[4], XEL_PHY_FW_READ_SIZE, true);
    xell_ioc_close(ioc);
    return status;
}

int ixo_phy_update_fw(char **argv, int /*argc*/, ixo_id_t * /*id*/)
{
    // With no adapters present there is nothing to update, and argv[3] is not examined.
    int count = static_cast<int>(xell_adapter_get_count());
    if (count == 0)
        return XEL_STATUS_NO_ADAPTER;
    // argv[3] is either -a or an adapter id, and argv[4] is the firmware file. An id that names no
    // adapter is refused before the warning is printed or anything is written.
    bool all = std::strcmp(argv[3], "-a") == 0;
    xell_adapter_t *chosen = all ? nullptr : ixo_get_adapter_id(argv[3]);
    if (!all && chosen == nullptr)
        return E_CLI_INCORRECT_ADAPTER_ID;
    ixo_out_text(IXO_WARNING, "\nPHY firmware update may take longer times to complete, please don't \n"
                              "terminate the command as it could result in undesirable adapter state\n\n");
    phy_update_run run;
    // Adapter indexes run from 1 to count. With one adapter chosen, only the index equal to its id
    // is updated; for example, with count 3 and adapter id 2, only index 2 is updated.
    for (int ad_idx = 1; ad_idx <= count; ad_idx++)
        if (all || chosen->id == ad_idx)
            ixo_phy_update_adapter(ad_idx, argv[4], &run);
    // The notice appears if at least one port was updated, even when other ports failed.
    if (run.updated)
        ixo_out_text(IXO_NOTICE, "\nFirmware update will take into effect after the adapter --disable and --enable\n");
    // A port without a PHY is passed over when others were updated (an FC
    // adapter among all); when none was, nothing was done.
    xel_status_t status = run.failure;
    // Example: with no failure recorded, absent set and updated still false, the result is
    // XEL_STATUS_PHY_NOT_PRESENT. With updated set, the same run returns OK.
    if (status == XEL_STATUS_OK && run.absent && !run.updated)
        status = XEL_STATUS_PHY_NOT_PRESENT;
    // Each failure has already been printed on standard error at the moment it happened.
    if (status != XEL_STATUS_OK)
        ixo_status_reported();
    return status;
}
