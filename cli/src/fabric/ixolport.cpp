// The lport commands: the logical ports of a storage function, each one's
// attributes and statistics.
#include "ixo_fixed_text.h"
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_lpwwn.h"
#include "ixo_show.h"
#include "ixolport.h"
#include "ixo_stats_json.h"
#include "ixo_list_json.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xell_lport.h"
#include "xell_port.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Builds the lport usage text; bhelp is ignored, so help and plain usage are the same, and the
// shared pcifn/id form text is appended last.
std::string ixo_lport_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo lport [OPTIONS] [ARGUMENTS] ...\n"
           "Direct RPORT specific commands using this option\n"
           "Example: ixo lport --query <pcifn>\n"
           "Available commands are:\n"
           "\t--list <pcifn>\n"
           "\t\tlists the lports\n\n"
           "\t--query <pcifn> [-l <lpwwn>]\n"
           "\t\tQueries attributes of logical port\n\n"
           "\t--stats <pcifn> [-l <lpwwn>]\n"
           "\t\t Displays lport level statistics\n\n"
           "\t--statsclr <pcifn> [-l <lpwwn>]\n"
           "\t\t clears lport level statistics\n\n";
    out += ixo_usage_pcifn_id_fn_form();
    return out;
}

// Each result is four characters wide so the table columns line up, and the third character is
// what ixo_print_lport_list checks for its legends. A non-virtual port is always "BP  ". For a
// virtual port the pre-boot flag wins over the synthetic flag, so a port with both shows "VP# ".
const char *ixo_lport_type_column(const ixo_lport_row &row)
{
    if (row.port_type != XEL_PORT_TYPE_VPORT)
        return "BP  ";
    if (row.preboot)
        return "VP# ";
    return row.synthetic ? "VP* " : "VP  ";
}

namespace {

// Capacity of the WWN buffer handed to xell_fabric_get_lports; the in/out count starts at this
// value.
constexpr int ixo_max_lports = 256;

// Prints one header line: the label padded to 16 columns, then the WWN and a newline.
void ixo_lport_label_wwn(const char *label, wwn_t wwn)
{
    std::printf("%-16s", label);
    ixo_print_pwwn(wwn);
    std::fputs("\n", stdout);
}

// The options after the target, and a zero local WWN as the IOC's own.
int ixo_lport_target(char **argv, int argc, xell_t *ioc, wwn_t *lpwwn)
{
    // A missing IOC fails before any argument is parsed, leaving *lpwwn untouched.
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    uint16_t vf_id = 0;
    *lpwwn = 0;
    // Options are parsed from argv[4] on; the VF id is read but not used by the lport commands.
    int error = ixo_fill_vfid_lpwwn(argv, argc, 4, &vf_id, lpwwn);
    // The substitution happens only on a clean parse, so an error return leaves whatever the
    // parser stored.
    if (error == E_CLI_NO_ERROR && *lpwwn == 0)
        *lpwwn = xell_ioc_get_pwwn(ioc);
    return error;
}

// Copies the attributes a list row needs; a zero pid stays 0 in fc_id so the printer shows "--"
// instead of an address.
ixo_lport_row ixo_lport_entry(const xel_lport_attr_t &attr)
{
    ixo_lport_row row;
    row.port_type = static_cast<int32_t>(attr.port_type);
    row.preboot = attr.port_cfg.preboot_vp != 0;
    row.synthetic = attr.port_cfg.synth_fc != 0;
    row.fc_id = attr.pid == 0 ? 0 : xel_pid_value(attr.pid);
    row.pwwn = attr.port_cfg.pwwn;
    row.nwwn = attr.port_cfg.nwwn;
    row.roles = attr.port_cfg.roles;
    return row;
}

// Nothing is shown unless the port and its list were read; the rows stop
// at the first port whose attributes could not be.
xel_status_t ixo_gather_lport_list(xell_t *ioc, ixo_lport_list_data &list)
{
    // The IOC info is read first; if it or the lport read fails, list is left untouched and
    // list.count stays 0, which is what ixo_lport_list tests.
    xel_ioctl_ioc_info_t info{};
    xel_status_t status = xell_ioc_get_info(ioc, &info);
    if (status != XEL_STATUS_OK)
        return status;
    // Zero-filled buffer for the logical port WWNs; count goes in as the capacity and comes back
    // as the number reported.
    wwn_t lports[ixo_max_lports] = {};
    int count = ixo_max_lports;
    status = xell_fabric_get_lports(ioc, 0, lports, &count);
    if (status != XEL_STATUS_OK)
        return status;
    // The header fields are filled only after both reads succeed.
    list.adapter = xell_ioc_get_adapter_id(ioc);
    list.port = xell_ioc_get_port_id(ioc);
    list.pcifn = xell_ioc_get_pcifn(ioc);
    list.port_name = ixo_fixed_text(info.port_name);
    list.pwwn = info.pwwn;
    list.nwwn = info.nwwn;
    list.hwpath = ixo_fixed_text(info.hwpath);
    // count is set before any attributes are read, so a later failure leaves rows.size() below
    // count; both printers use that to detect a partial list.
    list.count = count;
    for (int i = 0; i < count; i++) {
        xel_lport_attr_t attr{};
        // The first failed attribute read returns its status at once, keeping the rows already
        // read in order.
        status = xell_lport_get_attr(ioc, 0, lports[i], &attr);
        if (status != XEL_STATUS_OK)
            return status;
        list.rows.push_back(ixo_lport_entry(attr));
    }
    return XEL_STATUS_OK;
}

// An unassigned FC address prints as "--" padded to the same nine columns as "%06x" plus three
// spaces, keeping later columns aligned.
void ixo_print_lport_row(const ixo_lport_row &row)
{
    std::fputs(ixo_lport_type_column(row), stdout);
    if (row.fc_id == 0)
        std::fputs("--       ", stdout);
    else
        std::printf("%06x   ", row.fc_id);
    ixo_print_pwwn(row.pwwn);
    std::fputs("  ", stdout);
    ixo_print_pwwn(row.nwwn);
    std::fputs("  ", stdout);
    std::printf("%s\n", xell_lport_role_to_string(static_cast<int32_t>(row.roles)));
}

// Prints the function's identity block, then a 75-wide table of rows, then legends for the markers
// that actually appeared.
void ixo_print_lport_list(const ixo_lport_list_data &list)
{
    std::printf("%-16s%d/%d/%d\n", "Port ID:", list.adapter, list.port, list.pcifn);
    std::printf("%-16s%s\n", "Port Name:", list.port_name.c_str());
    ixo_lport_label_wwn("Port PWWN:", list.pwwn);
    ixo_lport_label_wwn("Port NWWN:", list.nwwn);
    std::printf("%-16s%s\n", "HW Path:", list.hwpath.c_str());
    std::printf("%-16s%d\n", "Num LPORTs:", list.count);
    ixo_print_header_line(75);
    std::fputs("PT  FC Addr  LPORT PWWN               LPORT NWWN               FC4 Roles\n", stdout);
    ixo_print_header_line(75);
    // The legend flags come from the same type column that is printed, e.g. a row "VP# " sets only
    // preboot and a row "VP* " sets only synthetic.
    bool preboot = false;
    bool synthetic = false;
    for (const ixo_lport_row &row : list.rows) {
        const char *type = ixo_lport_type_column(row);
        preboot = preboot || type[2] == '#';
        synthetic = synthetic || type[2] == '*';
        ixo_print_lport_row(row);
    }
    // A partial list (an attribute read failed) ends right after its rows, with no legends and no
    // closing rule.
    if (static_cast<int>(list.rows.size()) < list.count)
        return;
    if (preboot)
        ixo_out_text(IXO_NOTICE, "\n# indicates operation performed from pre-boot configuration.\n\n");
    if (synthetic)
        ixo_out_text(IXO_NOTICE, "\n* indicates Synthetic-FC virtual port.\n\n");
    ixo_print_header_line(75);
}

// The same requests as the text always sent: the base port's attributes
// twice (its state, then its topology).
void ixo_gather_lport_query(xell_t *ioc, wwn_t lpwwn, ixo_lport_query_data &q, xel_status_t &status)
{
    // The first read fills q.attr directly; if it fails q.got stays nothing and the caller prints
    // nothing.
    status = xell_lport_get_attr(ioc, 0, lpwwn, &q.attr);
    if (status != XEL_STATUS_OK)
        return;
    // q.got is advanced before each further read, so whatever fails next leaves a record of how
    // far the query got.
    q.got = ixo_lport_query_data::reached::type_failed;
    q.vport = q.attr.port_type == XEL_PORT_TYPE_VPORT;
    xel_port_attr_s port{};
    // A virtual port's state comes from its vport attributes, a base port's from the physical port
    // attributes.
    if (q.vport) {
        xel_vport_attr_t vport{};
        status = xell_vport_get_attr(ioc, 0, lpwwn, &vport);
        // The state name and code are stored even when this read failed, but they are only shown
        // once q.got is past type_failed.
        q.state = xell_vport_get_state_name(vport.vport_state);
        q.state_code = static_cast<int>(vport.vport_state);
    } else {
        status = xell_port_get_attr(ioc, &port);
        q.state = xell_port_get_state_name(static_cast<int>(port.port_state));
        q.state_code = static_cast<int>(port.port_state);
    }
    if (status != XEL_STATUS_OK)
        return;
    // port_failed means the state is known but the topology read below failed.
    q.got = ixo_lport_query_data::reached::port_failed;
    // This read runs for both port types, so a virtual port makes its first physical port read
    // here.
    status = xell_port_get_attr(ioc, &port);
    if (status != XEL_STATUS_OK)
        return;
    q.got = ixo_lport_query_data::reached::all;
    // loop and fcoe are set only when every read succeeded; otherwise they stay false.
    q.loop = port.pport_cfg.topology == XEL_PORT_TOPOLOGY_LOOP;
    q.fcoe = xell_ioc_get_ioc_type(ioc) == XEL_IOC_TYPE_FCoE;
}

// The text stops where a read failed; the document holds the logical port
// only when every read succeeded.
void ixo_show_lport_query(const ixo_lport_query_data &q)
{
    using reached = ixo_lport_query_data::reached;
    // In JSON mode a partial query gives a null logical_port rather than a partial object.
    if (ixo_json_enabled() && q.got != reached::all) {
        ixo_json_data()["logical_port"] = nullptr;
        return;
    }
    const xel_lport_attr_t &attr = q.attr;
    // Each call on sh below carries a key and a text label; the FC address line is shown whenever
    // the first read succeeded.
    ixo_show sh = ixo_show::data("logical_port", "%s");
    if (attr.pid == 0)
        sh.none("fc_address", "Port FC Addr:\t", "--");
    else
        sh.text("fc_address", "Port FC Addr:\t", ixo_format("%06x", xel_pid_value(attr.pid)));
    // When the state read failed the text ends with the bare "Port Type:" label; JSON never gets
    // here in that case because of the check above.
    if (q.got == reached::type_failed) {
        std::fputs("Port Type:\t", stdout);
        return;
    }
    auto type = static_cast<int32_t>(attr.port_type);
    // The text combines type and state on one line, while the type, its code, the state and its
    // code are also recorded as separate members.
    sh.line(ixo_format(q.vport ? "Port Type:\tVirtual Port (State: %s)" : "Port Type:\tBase Port (State: %s)", q.state)
                .c_str());
    sh.member("port_type", type == XEL_PORT_TYPE_VPORT ? "virtual" : "base");
    sh.member("port_type_code", type);
    sh.member("state", q.state);
    sh.member("state_code", q.state_code);
    sh.wwn("pwwn", "Port PWWN:\t", attr.port_cfg.pwwn);
    sh.wwn("nwwn", "Port NWWN:\t", attr.port_cfg.nwwn);
    sh.text("symbolic_name", "Symbolic name:\t", ixo_fixed_text(attr.port_cfg.sym_name));
    auto roles = static_cast<int32_t>(attr.port_cfg.roles);
    sh.state("roles", "Role:\t\t", xell_lport_role_to_string(roles), roles);
    sh.member("loop_topology", q.loop);
    // Fabric name, switch IP and MAC appear only when every read succeeded and the topology is not
    // loop; a port_failed query shows everything above but none of these.
    ixo_show fabric = sh.when(q.got == reached::all && !q.loop);
    if (attr.fabric_name == 0)
        fabric.none("fabric_name", "Fabric Name:\t", "--");
    else
        fabric.wwn("fabric_name", "Fabric Name:\t", attr.fabric_name);
    // An empty fixed-size IP text field shows as "--".
    std::string ip = ixo_fixed_text(attr.fabric_ip_addr);
    if (ip.empty())
        fabric.none("switch_ip_address", "Switch IP Addr:\t", "--");
    else
        fabric.text("switch_ip_address", "Switch IP Addr:\t", ip, "%s\t");
    // The MAC line adds a second condition on top of the fabric one, so it needs a complete,
    // non-loop query on an FCoE function.
    fabric.when(q.fcoe).mac("fpma_mac", "FPMA MAC Addr:\t", attr.fpma_mac);
}

} // namespace

// Lists the logical ports of the addressed function; argv and argc are not used.
int ixo_lport_list(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    ixo_lport_list_data list;
    xel_status_t status = ixo_gather_lport_list(ioc, list);
    // Output is skipped only when the failure came before any count was known; with count above
    // zero a failed attribute read still prints the partial list and returns that failure.
    if (list.count == 0 && status != XEL_STATUS_OK)
        return status;
    if (ixo_json_enabled())
        ixo_lport_list_json(list);
    else
        ixo_print_lport_list(list);
    return status;
}

// Queries one logical port: the default is the function's own port, or the one named by -l.
int ixo_lport_query(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    wwn_t lpwwn = 0;
    int error = ixo_lport_target(argv, argc, ioc, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    ixo_lport_query_data q;
    xel_status_t status = XEL_STATUS_OK;
    ixo_gather_lport_query(ioc, lpwwn, q, status);
    // Nothing is printed when even the first attribute read failed.
    if (q.got == ixo_lport_query_data::reached::nothing)
        return status;
    ixo_show_lport_query(q);
    return status;
}

// Prints the logical port's statistics, then its ITNIM I/O statistics and throughput if those can
// be read.
int ixo_lport_statistics(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    wwn_t lpwwn = 0;
    int error = ixo_lport_target(argv, argc, ioc, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    const xell_stats_t *desc = nullptr;
    xel_lport_stats_t stats{};
    // desc is set by the library to describe the layout of stats and is passed to ixo_show_stats
    // with it.
    xel_status_t status = xell_lport_get_stats(ioc, 0, lpwwn, &desc, &stats);
    if (status != XEL_STATUS_OK)
        return status;
    std::fputs("\nFCS Logical Port Statistics\n", stdout);
    ixo_show_stats("lport", desc, &stats, 0, nullptr);
    xel_itnim_iostats_t iostats{};
    // desc is reused for the I/O counters; if this read fails the lport section already printed
    // stays, the I/O section is skipped and the failure is returned.
    status = xell_lport_get_iostats(ioc, 0, lpwwn, &desc, &iostats);
    if (status == XEL_STATUS_OK) {
        std::fputs("\nITNIM IO Statistics\n", stdout);
        ixo_show_stats("itnim_io", desc, &iostats, 0, nullptr);
        ixo_show_io_total("\n", xell_itnim_get_iothroughput(desc, &iostats));
    }
    return status;
}

// Clears the logical port's statistics; the success message is printed only on XEL_STATUS_OK.
int ixo_lport_statsclr(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    wwn_t lpwwn = 0;
    int error = ixo_lport_target(argv, argc, ioc, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    xel_status_t status = xell_lport_reset_stats(ioc, 0, lpwwn);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully reset the lport level stats\n");
    return status;
}

// Shows the PWWNs of the function's virtual ports; argv and argc are not used.
int ixo_lport_bfs_list(char **argv, int argc, ixo_id_t *id)
{
    (void)argv;
    (void)argc;
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    wwn_t lports[ixo_max_lports] = {};
    int count = ixo_max_lports;
    std::vector<wwn_t> vports;
    // A read that fails ends the list quietly, with status 0.
    if (xell_fabric_get_lports(ioc, 0, lports, &count) == XEL_STATUS_OK) {
        for (int i = 0; i < count; i++) {
            xel_lport_attr_t attr{};
            // A failed attribute read stops the scan, but the virtual ports found before it are
            // still shown.
            if (xell_lport_get_attr(ioc, 0, lports[i], &attr) != XEL_STATUS_OK)
                break;
            if (attr.port_type == XEL_PORT_TYPE_VPORT)
                vports.push_back(attr.port_cfg.pwwn);
        }
    }
    // The list can be empty, e.g. when no virtual ports exist or the first read failed.
    ixo_show_wwn_list("virtual_port_pwwns", vports);
    return XEL_STATUS_OK;
}
