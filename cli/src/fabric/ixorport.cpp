// The rport commands: the remote ports a logical port has found, each
// one's attributes, statistics and assigned speed.
#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_lpwwn.h"
#include "ixorport_list.h"
#include "ixorport_query.h"
#include "ixo_show.h"
#include "ixo_stats_json.h"
#include "ixo_list_json.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xell_lport.h"
#include "xell_scsi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Builds the rport usage text; the --speed command and the port id forms are included only when
// bhelp is true.
std::string ixo_rport_usage(bool bhelp)
{
    std::string out;
    out += "\nUsage: ixo rport [OPTIONS] [ARGUMENTS] ...\n"
           "Direct RPORT specific commands using this option\n"
           "Example: ixo rport --list <pcifn>\n"
           "Available commands are:\n"
           "\t--list <pcifn> [-l <lpwwn>]\n"
           "\t\tlist all the rports visible through the local port\n\n"
           "\t--osname <pcifn> [-l <lpwwn>]\n"
           "\t\tThis command is obsolete in driver versions 3.0.0"
           " and above.\n\t\tIt has been"
           " replaced by 'ixo fcpim --lunlist'.Please see the\n\t\t"
           "help section of fcpim for more information on its usage.\n\n"
           "\t--query <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tQueries attributes of remote port\n\n";
    if (bhelp)
        out += "\t--speed <port_id> <rpwwn> <2|4|8> [-l <lpwwn>]\n"
               "\t\tSets the remote port speed\n\n";
    out += "\t--stats <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tDisplay rport level statistics\n\n"
           "\t--statsclr <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tClears rport level statistics\n\n";
    if (bhelp)
        out += ixo_usage_port_id_forms();
    out += ixo_usage_pcifn_id_fn_form();
    return out;
}

// Maps a QoS priority to one letter for the list's QOS-P/F column; any unknown value gives "U".
const char *ixo_rport_qos_letter(uint8_t priority)
{
    switch (priority) {
    case XEL_QOS_HIGH:
        return "H";
    case XEL_QOS_MED:
        return "M";
    case XEL_QOS_LOW:
        return "L";
    default:
        return "U";
    }
}

// Picks one of three strings by SCSI function; the list passes single letters and the query passes
// words, and anything that is neither initiator nor target gets the third.
const char *ixo_rport_function(uint32_t scsi_function, const char *initiator, const char *target, const char *none)
{
    return scsi_function == XEL_RPORT_SCSI_INITIATOR ? initiator
           : scsi_function == XEL_RPORT_SCSI_TARGET  ? target
                                                     : none;
}

// Only class 2, class 3 or exactly both are named; any other combination returns an empty string,
// which the query shows as no value.
const char *ixo_rport_cos_text(uint32_t cos)
{
    switch (cos) {
    case XEL_FC_CLASS_2:
        return "Class-2";
    case XEL_FC_CLASS_3:
        return "Class-3";
    case XEL_FC_CLASS_2 | XEL_FC_CLASS_3:
        return "Class-2, Class-3";
    default:
        return "";
    }
}

namespace {

// Capacity of the remote port buffers; the in/out count starts at this value.
constexpr int ixo_max_rports = 1024;

// The remote port WWN in argv[4] and the options from argv[first].
int ixo_rport_args(char **argv, int argc, int first, wwn_t *rpwwn, wwn_t *lpwwn)
{
    // The remote WWN is checked before any option, so a bad WWN returns E_CLI_BAD_WWN without
    // parsing the rest.
    if (!ixo_get_port_wwn(argv[4], rpwwn))
        return E_CLI_BAD_WWN;
    uint16_t vf_id = 0;
    *lpwwn = 0;
    // The VF id is parsed but discarded; *lpwwn stays 0 unless -l gives one.
    return ixo_fill_vfid_lpwwn(argv, argc, first, &vf_id, lpwwn);
}

// Prints one remote port row; a '*' after the speed marks an enforced target rate limit.
void ixo_rport_row(const ixo_rport_list_row &row)
{
    std::printf("%06x   ", row.fc_id);
    ixo_print_pwwn(row.pwwn);
    std::fputs("   ", stdout);
    std::printf("  %s", ixo_rport_qos_letter(row.qos_priority));
    std::fputs("/", stdout);
    std::printf("%d", row.qos_flow_id);
    std::fputs("     ", stdout);
    std::printf("%-1s", xell_port_speed_to_string(row.speed));
    std::fputs(row.trl_enforced ? "*    " : "     ", stdout);
    std::printf("%-9s  ", xell_rport_state_to_string(row.state));
    std::fputs(ixo_rport_function(row.scsi_function, "I", "T", "-"), stdout);
    std::fputs("  ", stdout);
    std::printf("%-4d", row.df_sz);
    std::fputs("\n", stdout);
}

// Copies the attributes a list row needs, narrowing the library's types to the row's fields.
ixo_rport_list_row ixo_rport_list_entry(const xel_rport_attr_t &attr)
{
    ixo_rport_list_row row;
    row.fc_id = xel_pid_value(attr.pid);
    row.pwwn = attr.pwwn;
    row.qos_priority = attr.qos_attr.qos_priority;
    row.qos_flow_id = static_cast<int>(attr.qos_attr.qos_flow_id);
    row.speed = static_cast<int32_t>(attr.curr_speed);
    row.trl_enforced = attr.trl_enforced != 0;
    row.state = static_cast<int32_t>(attr.state);
    row.scsi_function = attr.scsi_function;
    row.df_sz = static_cast<int>(attr.df_sz);
    return row;
}

xel_status_t ixo_gather_rport_list(xell_t *ioc, ixo_rport_list_data &list)
{
    // The qualifier buffer is on the heap with room for 1024 remote ports.
    std::vector<xel_rport_qualifier_t> quals(ixo_max_rports);
    int count = ixo_max_rports;
    xel_status_t status = xell_lport_get_rport_qualifiers(ioc, 0, list.lpwwn, quals.data(), &count);
    if (status != XEL_STATUS_OK)
        return status;
    // count is recorded before the attribute reads, so a failure after it leaves fewer rows than
    // count plus the WWN of the port that failed.
    list.count = count;
    for (int i = 0; i < count; i++) {
        xel_rport_attr_t attr{};
        status = xell_rport_get_attr_by_qualifier(ioc, 0, list.lpwwn, quals[static_cast<size_t>(i)], &attr);
        if (status != XEL_STATUS_OK) {
            list.failed = true;
            list.failed_pwwn = quals[static_cast<size_t>(i)].pwwn;
            return status;
        }
        list.rows.push_back(ixo_rport_list_entry(attr));
    }
    return XEL_STATUS_OK;
}

// Prints the remote port table; with no ports only a notice is printed.
void ixo_print_rport_list(const ixo_rport_list_data &list)
{
    if (list.count == 0) {
        ixo_out_text(IXO_NOTICE, "No Remote Ports found...\n");
        return;
    }
    std::printf("Num RPORTs = %d\n\n", list.count);
    ixo_print_header_line(75);
    std::fputs("FC Addr  Remote Port PWWN          QOS-P/F   SPD     State     F  df_sz\n", stdout);
    ixo_print_header_line(75);
    for (const ixo_rport_list_row &row : list.rows)
        ixo_rport_row(row);
    // After a failed attribute read the failing port's WWN is printed below the rows read so far,
    // and the closing rule is left out.
    if (list.failed) {
        ixo_print_pwwn(list.failed_pwwn);
        std::fputs("\n", stdout);
        return;
    }
    ixo_print_header_line(75);
}

// Resolves the local port, gathers the rows and shows them as JSON or text.
int ixo_rport_list(xell_t *ioc, wwn_t lpwwn)
{
    ixo_rport_list_data list;
    list.lpwwn = lpwwn == 0 ? xell_ioc_get_pwwn(ioc) : lpwwn;
    xel_status_t status = ixo_gather_rport_list(ioc, list);
    // A failed qualifier read prints nothing; a failed attribute read still shows the partial list
    // and returns that failure.
    if (status != XEL_STATUS_OK && !list.failed)
        return status;
    if (ixo_json_enabled())
        ixo_rport_list_json(list);
    else
        ixo_print_rport_list(list);
    return status;
}

// The symbolic name comes from the name server only for an online remote
// port that did not bring one; the INQUIRY's failure shows as its absence.
xel_status_t ixo_gather_rport_query(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, ixo_rport_query_data &q)
{
    // attr_read is set only after this read succeeds; the caller prints nothing without it.
    xel_rport_attr_t &attr = q.attr;
    xel_status_t status = xell_rport_get_attr(ioc, 0, lpwwn, rpwwn, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    q.attr_read = true;
    // One byte more than the attribute field, so the copy stays NUL-terminated even when the field
    // is full.
    char symname[sizeof attr.symname + 1] = {};
    std::memcpy(symname, attr.symname, sizeof attr.symname);
    // The fallback's return value is not checked.
    if (symname[0] == '\0' && attr.state == XEL_RPORT_ONLINE)
        xell_get_rport_symname(ioc, 0, attr.pid, lpwwn, rpwwn, symname, sizeof symname);
    q.symname = symname;
    // The INQUIRY goes to LUN 0 with a zero-filled CDB; scsi_status starts at 0xff, so
    // inquiry_read can be true only if the call reports status 0.
    uint8_t cdb[16] = {};
    uint8_t sense[XELL_SENSE_MAX] = {};
    uint32_t snssz = sizeof sense;
    uint8_t scsi_status = 0xff;
    status = xell_scsi_inquiry(ioc, 0, lpwwn, rpwwn, 0, cdb, q.inquiry, sizeof q.inquiry, &scsi_status, sense,
                               &snssz);
    q.inquiry_read = status == XEL_STATUS_OK && scsi_status == 0;
    // The INQUIRY's status is what the query command returns, even though the attributes are
    // always shown once read.
    return status;
}

// Bytes first to last of the INQUIRY data, as far as a NUL; a field of
// blanks has no value.
void ixo_show_inquiry(const ixo_show &sh, const char *key, const char *label, const ixo_rport_query_data &q,
                      size_t first, size_t last)
{
    // For the vendor field, first 8 and last 15 give at most 8 bytes, fewer if a NUL comes
    // earlier; a field of only blanks is marked as having no value.
    const char *field = reinterpret_cast<const char *>(q.inquiry + first);
    std::string value(field, strnlen(field, last - first + 1));
    sh.text_or(key, label, value, value.find_first_not_of(' ') != std::string::npos, value.c_str());
}

// Shows the remote port's attributes; INQUIRY fields are shown only when the INQUIRY succeeded
// with good status.
void ixo_show_rport_query(const ixo_rport_query_data &q)
{
    const xel_rport_attr_t &attr = q.attr;
    ixo_show sh = ixo_show::data("remote_port", "%s");
    sh.text("fc_address", "RPORT FC Address:\t\t", ixo_format("%06x", xel_pid_value(attr.pid)));
    sh.wwn("pwwn", "RPORT port wwn:\t\t\t", attr.pwwn);
    sh.wwn("nwwn", "RPORT node wwn:\t\t\t", attr.nwwn);
    auto state = static_cast<int32_t>(attr.state);
    sh.state("state", "Status:\t\t\t\t", xell_rport_state_to_string(state), state);
    const char *cos = ixo_rport_cos_text(attr.fc_cos);
    // An unnamed class combination shows as no value.
    sh.text_or("supported_classes", "Class of Service:\t\t", cos, cos[0] != '\0', "");
    // A port that is neither initiator nor target shows "--"; otherwise the capitalized word and
    // the lowercase word are both passed to text_as.
    const char *function = ixo_rport_function(attr.scsi_function, "initiator", "target", nullptr);
    if (function == nullptr)
        sh.none("scsi_function", "Function:\t\t\t", "--");
    else
        sh.text_as("scsi_function", "Function:\t\t\t",
                   ixo_rport_function(attr.scsi_function, "Initiator", "Target", "--"), function);
    sh.number("data_field_size", "Data Field size:\t\t", attr.df_sz, "%-4lld");
    sh.flag("cisc_supported", "Cont.Incr.seq_cnt(CISC):\t", attr.cisc != 0, "Supported", "Not Supported");
    sh.speed("speed", "Current Speed:\t\t\t", static_cast<int32_t>(attr.curr_speed));
    sh.text("symbolic_name", "symbolic name:\t\t\t", q.symname);
    // The vendor, product and revision lines go through this conditional view, so a failed INQUIRY
    // leaves all three out.
    ixo_show inquiry = sh.when(q.inquiry_read);
    ixo_show_inquiry(inquiry, "vendor", "Vendor:\t\t\t\t", q, 8, 15);
    ixo_show_inquiry(inquiry, "product", "Product ID:\t\t\t", q, 16, 31);
    ixo_show_inquiry(inquiry, "product_revision", "Product Rev:\t\t\t", q, 32, 35);
    auto priority = static_cast<int32_t>(attr.qos_attr.qos_priority);
    sh.state("qos_priority", "QOS priority:\t\t\t", xell_qos_priority_to_string(priority), priority);
    sh.number("qos_flow_id", "QOS flow id:\t\t\t", attr.qos_attr.qos_flow_id);
    sh.flag("trl_enforced", "TRL enforced:\t\t\t", attr.trl_enforced != 0, "Yes", "No");
    // The assigned speed line appears only when a speed has been assigned, i.e. the field is
    // nonzero.
    sh.when(attr.assigned_speed != 0)
        .speed("assigned_speed", "Rport assigned speed:\t\t", static_cast<int32_t>(attr.assigned_speed));
}

// A failed INQUIRY still shows the rest, with its status.
int ixo_rport_query(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn)
{
    ixo_rport_query_data q;
    xel_status_t status = ixo_gather_rport_query(ioc, rpwwn, lpwwn, q);
    if (!q.attr_read)
        return status;
    ixo_show_rport_query(q);
    return status;
}

// Prints remote port statistics and, only on an FC function, the remote link error status; if the
// statistics read fails nothing is printed, even when the link status was read.
int ixo_rport_statistics(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn)
{
    // The link status goes first: the statistics read makes the library
    // forget the attributes both need, which would then go out twice.
    const xell_stats_t *link_desc = nullptr;
    xel_rport_remote_link_stats_t link{};
    bool fc = xell_ioc_get_ioc_type(ioc) == XEL_IOC_TYPE_FC;
    bool link_read =
        fc && xell_rport_get_remote_link_error_status(ioc, lpwwn, rpwwn, &link_desc, &link) == XEL_STATUS_OK;
    const xell_stats_t *desc = nullptr;
    xel_rport_stats_t stats{};
    xel_status_t status = xell_rport_get_stats(ioc, 0, lpwwn, rpwwn, &desc, &stats);
    if (status != XEL_STATUS_OK)
        return status;
    std::fputs("\nRemote port statistics \n", stdout);
    ixo_show_stats("remote_port", desc, &stats, 0, nullptr);
    if (link_read) {
        std::fputs("\nRemote Link Stats:\n", stdout);
        ixo_show_stats("remote_link", link_desc, &link, 0, nullptr);
    }
    return status;
}

// Assigns a speed to a remote port; a failed attribute read returns XEL_STATUS_FAILED, not the
// library status, and a nonzero current speed returns XEL_STATUS_RPSC_ENABLED without changing
// anything.
int ixo_rport_trlspd(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint32_t speed)
{
    if (lpwwn == 0)
        lpwwn = xell_ioc_get_pwwn(ioc);
    xel_rport_attr_t attr{};
    if (xell_rport_get_attr(ioc, 0, lpwwn, rpwwn, &attr) != XEL_STATUS_OK)
        return XEL_STATUS_FAILED;
    if (attr.curr_speed != 0)
        return XEL_STATUS_RPSC_ENABLED;
    xel_status_t status = xell_rport_set_speed(ioc, 0, lpwwn, rpwwn, speed);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully set the Rport Speed\n");
    return status;
}

} // namespace

// Options start at argv[4]; the missing-IOC check comes after parsing, so a parse error is
// reported first.
int ixo_rport_list_hdlr(char **argv, int argc, ixo_id_t *id)
{
    wwn_t lpwwn = 0;
    uint16_t vf_id = 0;
    int error = ixo_fill_vfid_lpwwn(argv, argc, 4, &vf_id, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    return id->xell == nullptr ? XEL_STATUS_FAILED : ixo_rport_list(id->xell, lpwwn);
}

// The remote WWN is argv[4] and options start at argv[5].
int ixo_rport_query_hdlr(char **argv, int argc, ixo_id_t *id)
{
    wwn_t rpwwn = 0;
    wwn_t lpwwn = 0;
    int error = ixo_rport_args(argv, argc, 5, &rpwwn, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    return id->xell == nullptr ? XEL_STATUS_FAILED : ixo_rport_query(id->xell, rpwwn, lpwwn);
}

int ixo_rport_stats_hdlr(char **argv, int argc, ixo_id_t *id)
{
    wwn_t rpwwn = 0;
    wwn_t lpwwn = 0;
    int error = ixo_rport_args(argv, argc, 5, &rpwwn, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    return id->xell == nullptr ? XEL_STATUS_FAILED : ixo_rport_statistics(id->xell, rpwwn, lpwwn);
}

int ixo_rport_statsclr_hdlr(char **argv, int argc, ixo_id_t *id)
{
    wwn_t rpwwn = 0;
    wwn_t lpwwn = 0;
    int error = ixo_rport_args(argv, argc, 5, &rpwwn, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    // The success message is printed only when the reset returns XEL_STATUS_OK.
    xel_status_t status = xell_rport_reset_stats(id->xell, 0, lpwwn, rpwwn);
    if (status == XEL_STATUS_OK)
        ixo_out_text(IXO_INFO, "Successfully reset the rport level stats\n");
    return status;
}

// The remote WWN is argv[4], the speed argv[5], and options start at argv[6].
int ixo_rport_speed_hdlr(char **argv, int argc, ixo_id_t *id)
{
    wwn_t rpwwn = 0;
    if (!ixo_get_port_wwn(argv[4], &rpwwn))
        return E_CLI_BAD_WWN;
    uint32_t speed = 0;
    // 1 Gbps and auto are rejected along with unparsable text, all as E_CLI_INCORRECT_CMD.
    if (!ixo_set_speed(argv[5], &speed) || speed == XEL_PORT_SPEED_1GBPS || speed == XEL_PORT_SPEED_AUTO)
        return E_CLI_INCORRECT_CMD;
    wwn_t lpwwn = 0;
    uint16_t vf_id = 0;
    int error = ixo_fill_vfid_lpwwn(argv, argc, 6, &vf_id, &lpwwn);
    if (error != E_CLI_NO_ERROR)
        return error;
    return id->xell == nullptr ? XEL_STATUS_FAILED : ixo_rport_trlspd(id->xell, rpwwn, lpwwn, speed);
}

// The local port defaults to the function's PWWN and is replaced only when exactly five arguments
// are given.
int ixo_rport_bfs_list_hdlr(char **argv, int argc, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    wwn_t lpwwn = xell_ioc_get_pwwn(ioc);
    if (argc == 5 && !ixo_get_port_wwn(argv[4], &lpwwn))
        return E_CLI_BAD_WWN;
    std::vector<wwn_t> rports(ixo_max_rports);
    int count = ixo_max_rports;
    // A failed read shows an empty list, with status 0.
    if (xell_lport_get_rports(ioc, 0, lpwwn, rports.data(), &count) != XEL_STATUS_OK)
        count = 0;
    // count is clamped to 0..1024 before the resize, so the list shown never exceeds the buffer,
    // e.g. a count of 3 keeps three WWNs.
    rports.resize(static_cast<size_t>(std::clamp(count, 0, ixo_max_rports)));
    ixo_show_wwn_list("remote_port_pwwns", rports);
    return XEL_STATUS_OK;
}
