// The fcdiag commands: FC ping and trace route through the fabric
// configuration server, ECHO to a remote port, the link beacon and the
// SCSI test (ixofcdiag_scsitest.cpp).
#include "ixofcdiag.h"

#include "ixo_commands.h"
#include "ixo_errors.h"
#include "ixo_json.h"
#include "ixo_lpwwn.h"
#include "ixo_usage.h"
#include "ixo_values.h"
#include "xel_ioctl.h"
#include "xell_fcdiag.h"
#include "xell_fcpt.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

uint32_t ixo_be32(const uint8_t (&b)[4])
{
    // A big-endian 32-bit read: {0x00, 0x00, 0x01, 0x02} gives 258.
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

} // namespace

std::string ixo_fcdiag_usage(bool bhelp)
{
    std::string out;
    (void)bhelp;
    out += "\nUsage: ixo fcdiag [OPTIONS] [ARGUMENTS] ...\n"
           "Direct fcdiagnostic commands using this option\n"
           "Example: ixo fcdiag --linkbeacon <port_id> {on | off}\n"
           "Available commands are:\n"
           "\t--fcecho <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tSends an FC Echo Extended Link Services\n"
           "\t\t(ELS) request to a remote port\n\n"
           "\t--fcping <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tDetermines the basic connectivity between\n"
           "\t\ttwo Fibre Channel network points\n\n"
           "\t--fctraceroute <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tReports on a SAN path, including node hops and\n"
           "\t\tlatency data\n\n"
           "\t--linkbeacon <port_id> {on | off}\n"
           "\t\tBlinks the link\n\n"
           "\t--scsitest <pcifn> <rpwwn> [-l <lpwwn>]\n"
           "\t\tTests the SCSI components\n\n";
    // The port id forms and the pcifn forms are appended after the command list.
    out += ixo_usage_port_id_forms();
    out += ixo_usage_pcifn_id_fn_form();
    return out;
}

// ---- the handlers -----------------------------------------------------------

int ixo_fcdiag_parse_args(char **argv, int argc, int first, wwn_t *rpwwn, wwn_t *lpwwn, uint16_t *vf_id)
{
    *lpwwn = 0;
    *vf_id = 0;
    // The remote WWN is always argv[4]; the local WWN and VF id stay zero unless the options from
    // argv[first] set them, and a zero local WWN later means the base port.
    if (!ixo_get_port_wwn(argv[4], rpwwn))
        return E_CLI_BAD_WWN;
    return ixo_fill_vfid_lpwwn(argv, argc, first, vf_id, lpwwn);
}

xel_status_t ixo_fcdiag_base_lpwwn(xell_t *ioc, wwn_t *lpwwn)
{
    // A WWN given with -l is used as is; only a zero one is replaced.
    if (*lpwwn != 0)
        return XEL_STATUS_OK;
    xel_ioctl_ioc_info_t info{};
    xel_status_t status = xell_ioc_get_info(ioc, &info);
    if (status == XEL_STATUS_OK)
        *lpwwn = info.pwwn;
    return status;
}

namespace {

// argv[4] holds the remote WWN, so the optional -l pairs begin at argv[5].
constexpr int ixo_fcdiag_first_option = 5;

void ixo_print_ct_reject(const char *key, const uint8_t *rsp)
{
    ct_hdr_t ct;
    // The header is copied out rather than cast, so rsp needs no particular alignment for
    // ct_hdr_t.
    std::memcpy(&ct, rsp, sizeof ct);
    char reason[XELL_RJT_TEXT_MAX];
    char expl[XELL_RJT_TEXT_MAX];
    xell_fcct_rjt_reason(ct.reason_code, reason);
    xell_fcct_rjt_reason_expl(ct.exp_code, expl);
    // In JSON mode the reject goes into the document under key and nothing is printed.
    if (ixo_json_enabled()) {
        ixo_fcdiag_reject_json(key, "ct", ct.reason_code, reason, ct.exp_code, expl);
        return;
    }
    std::printf("\n Reason Code 0x%x (%s)\n", ct.reason_code, reason);
    std::printf(" Reason Code Expl 0x%x (%s)\n\n", ct.exp_code, expl);
}

void ixo_print_ls_rjt(const char *key, const uint8_t *rsp)
{
    char reason[XELL_RJT_TEXT_MAX];
    char expl[XELL_RJT_TEXT_MAX];
    // The reason and explanation bytes are read at their offsets within fc_ls_rjt_t in the raw
    // response.
    uint8_t code = rsp[offsetof(fc_ls_rjt_t, reason_code)];
    uint8_t code_expl = rsp[offsetof(fc_ls_rjt_t, reason_code_expl)];
    xell_ls_rjt_reason(code, reason);
    xell_ls_rjt_reason_expl(code_expl, expl);
    // A null key, which the link beacon passes, makes the reject print as text even in JSON mode.
    if (key != nullptr && ixo_json_enabled()) {
        ixo_fcdiag_reject_json(key, "ls_rjt", code, reason, code_expl, expl);
        return;
    }
    ixo_out(IXO_ERROR, "\nLS_RJT reason code: 0x%x (%s)\n", code, reason);
    ixo_out(IXO_ERROR, "LS_RJT reason code expl: 0x%x (%s)\n\n", code_expl, expl);
}

// The outcome of a test in the document, or its line in the text.
void ixo_fcdiag_outcome(const char *key, const char *outcome, const char *line)
{
    // Exactly one of the two is produced: either the JSON outcome or the text line.
    if (ixo_json_enabled())
        ixo_fcdiag_outcome_json(key, outcome);
    else
        std::fputs(line, stdout);
}

bool ixo_ct_rejected(const uint8_t *rsp)
{
    ct_hdr_t ct;
    std::memcpy(&ct, rsp, sizeof ct);
    // Returns true only when the response code in the CT header says reject; other fabric rejects
    // fall through the callers' checks.
    return xell_ct_rsp_code(ct) == CT_RSP_REJECT;
}

int ixo_fcdiag_ping(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint16_t vf_id)
{
    // A zero local WWN is resolved to the base port's own before the request; a failure there ends
    // the ping with that status.
    xel_status_t status = ixo_fcdiag_base_lpwwn(ioc, &lpwwn);
    if (status != XEL_STATUS_OK)
        return status;
    uint8_t rsp[256] = {};
    uint32_t rspsz = sizeof rsp;
    status = xell_fcdiag_fcping(ioc, vf_id, lpwwn, rpwwn, rsp, &rspsz);
    // A fabric reject is treated as a switch reject only when the CT header itself says reject.
    if (status == XEL_STATUS_FABRIC_RJT && ixo_ct_rejected(rsp)) {
        ct_hdr_t ct;
        std::memcpy(&ct, rsp, sizeof ct);
        // An echo timeout is recognised by this reason code paired with the echo-timeout
        // explanation.
        bool timed_out = ct.reason_code == LS_RJT_UNABLE && ct.exp_code == CT_RJT_EXPL_ECHO_TIMEOUT;
        ixo_fcdiag_outcome("fcping", timed_out ? "echo_timeout" : "rejected", "FC Ping Rejected by the Switch:\n");
        // In text mode a timeout prints its own explanation instead of the codes; in JSON mode the
        // codes are always recorded, and the outcome is echo_timeout.
        if (timed_out && !ixo_json_enabled())
            std::fputs("\n FC-ECHO from Switch to RPORT Timed Out.\n RPORT might not support ECHO (which is optional "
                       "as per FC-LS standard)\n\n",
                       stdout);
        else
            ixo_print_ct_reject("fcping", rsp);
    } else if (status == XEL_STATUS_EPROTOCOL) {
        ixo_fcdiag_outcome("fcping", "token_mismatch", "FC Ping completed with Errors: Token Mismatch Occurred\n");
    } else if (status == XEL_STATUS_OK) {
        ixo_fcdiag_outcome("fcping", "success", "FC Ping completed successfully\n");
    }
    // Any status not matched above is returned with no outcome written and no text printed.
    return status;
}

ixo_fcdiag_hop ixo_fcdiag_hop_of(const uint8_t *raw)
{
    fcgs_ftrace_path_info entry;
    // The entry is copied out so the raw offset into rsp needs no alignment; its numeric fields
    // are big-endian.
    std::memcpy(&entry, raw, sizeof entry);
    ixo_fcdiag_hop hop{};
    // The switch name's bytes are copied into the WWN as they stand, with no change of byte order.
    std::memcpy(&hop.switch_wwn, entry.switch_name, sizeof hop.switch_wwn);
    hop.domain_id = static_cast<int>(ixo_be32(entry.domain_id));
    hop.ingress_port = static_cast<int>(ixo_be32(entry.ingress_phys_port_num));
    hop.egress_port = static_cast<int>(ixo_be32(entry.egress_phys_port_num));
    return hop;
}

void ixo_print_path(const std::vector<ixo_fcdiag_hop> &hops)
{
    std::fputs("FC Traceroute completed successfully. Path Info:\n", stdout);
    // The 76-column rules frame the column header above and below.
    ixo_print_header_line(76);
    std::fputs("  Switch WWN                   Switch DomainId  Ingress Port#  Egress Port# \n", stdout);
    ixo_print_header_line(76);
    for (const ixo_fcdiag_hop &hop : hops) {
        ixo_print_pwwn(hop.switch_wwn);
        // ixo_print_pwwn prints the WWN first, then the three numbers follow, padded to line up
        // under their columns.
        std::printf("              %-3d            %-4d            %-4d\n", hop.domain_id, hop.ingress_port,
                    hop.egress_port);
    }
    ixo_print_header_line(76);
    std::fputs("\n", stdout);
}

int ixo_print_trace_route(const uint8_t *rsp, uint32_t rspsz)
{
    // A response too short to hold the CT header and the trace route header fails before anything
    // is read.
    if (rspsz < sizeof(ct_hdr_t) + sizeof(fcgs_ftrace_resp_t))
        return XEL_STATUS_FAILED;
    fcgs_ftrace_resp_t answer;
    std::memcpy(&answer, rsp + sizeof(ct_hdr_t), sizeof answer);
    // A nonzero reject reason is reported as the trace route's failure, but the function still
    // returns OK.
    uint32_t reject = ixo_be32(answer.str_rej_reason_code);
    if (reject != 0) {
        char text[XELL_RJT_TEXT_MAX];
        // Only the low byte of the reason is looked up.
        xell_ftrc_strc_rjt_reason_expl(static_cast<uint8_t>(reject), text);
        if (ixo_json_enabled())
            ixo_fcdiag_path_json(nullptr, 0, text);
        else
            std::printf("FC Traceroute Failed. Reason: %s\n", text);
        return XEL_STATUS_OK;
    }
    uint32_t entries = ixo_be32(answer.num_path_info_entries);
    const size_t first = sizeof(ct_hdr_t) + sizeof answer;
    // Hops are read only as far as complete entries fit in rspsz: with room for 3 entries and 5
    // announced, 3 hops are read.
    uint32_t arrived = static_cast<uint32_t>((rspsz - first) / sizeof(fcgs_ftrace_path_info));
    std::vector<ixo_fcdiag_hop> hops;
    for (uint32_t i = 0; i < std::min(entries, arrived); i++)
        hops.push_back(ixo_fcdiag_hop_of(rsp + first + i * sizeof(fcgs_ftrace_path_info)));
    // In JSON mode the path is written even when it is empty, as an empty array with outcome
    // success.
    if (ixo_json_enabled())
        ixo_fcdiag_path_json(hops.data(), static_cast<uint32_t>(hops.size()), nullptr);
    else if (entries == 0)
        std::fputs("FC Traceroute completed successfully\n0 Path Info Entries returned by the switch\n", stdout);
    else
        ixo_print_path(hops);
    return XEL_STATUS_OK;
}

int ixo_fcdiag_traceroute(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint16_t vf_id)
{
    xel_status_t status = ixo_fcdiag_base_lpwwn(ioc, &lpwwn);
    if (status != XEL_STATUS_OK)
        return status;
    uint8_t rsp[1024] = {};
    uint32_t rspsz = sizeof rsp;
    status = xell_fcdiag_fctraceroute(ioc, vf_id, lpwwn, rpwwn, rsp, &rspsz);
    // After a successful request the parser handles the whole response, and its status, not the
    // request's, is returned.
    if (status == XEL_STATUS_OK)
        return ixo_print_trace_route(rsp, rspsz);
    // As with the ping, only a reject in the CT header is reported as a switch reject; other
    // failures return their status with no outcome.
    if (status == XEL_STATUS_FABRIC_RJT && ixo_ct_rejected(rsp)) {
        ixo_fcdiag_outcome("fctraceroute", "rejected", "FC Traceroute Rejected by the Switch:\n");
        ixo_print_ct_reject("fctraceroute", rsp);
    } else if (status == XEL_STATUS_EPROTOCOL) {
        ixo_fcdiag_outcome("fctraceroute", "token_mismatch",
                           "FC Traceroute completed with Errors: Token Mismatch Occurred\n");
    }
    return status;
}

int ixo_fcdiag_echo(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint16_t vf_id)
{
    xel_status_t status = ixo_fcdiag_base_lpwwn(ioc, &lpwwn);
    if (status != XEL_STATUS_OK)
        return status;
    uint8_t rsp[ELS_ECHO_MAX] = {};
    uint32_t rspsz = sizeof rsp;
    status = xell_fcdiag_fcecho(ioc, vf_id, lpwwn, rpwwn, rsp, &rspsz);
    if (status == XEL_STATUS_OK) {
        ixo_fcdiag_outcome("fcecho", "success", "FC ECHO completed successfully\n");
    } else if (status == XEL_STATUS_ETIMER) {
        ixo_fcdiag_outcome("fcecho", "no_echo_support",
                           "RPORT might not support ECHO (which is optional as per FC-LS standard)\n");
        return XEL_STATUS_OK;
    } else if (status == XEL_STATUS_FCPT_LS_RJT) {
        // The text line is empty here, so in text mode the reject codes printed next are the whole
        // message.
        ixo_fcdiag_outcome("fcecho", "rejected", "");
        ixo_print_ls_rjt("fcecho", rsp);
        // An LS_RJT is reported through its codes and, like the timeout, turns into an OK return.
        return XEL_STATUS_OK;
    }
    return status;
}

int ixo_fcdiag_beacon_swport(xell_t *ioc, bool on)
{
    xel_ioc_attr_t attr{};
    xel_status_t status = xell_ioc_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    // On a mezzanine adapter the command prints a notice and returns OK without sending any
    // request.
    if (attr.adapter_attr.is_mezz != 0) {
        ixo_out_text(IXO_NOTICE, "This command is not applicable to Mezz cards\n");
        return XEL_STATUS_OK;
    }
    link_e2e_beacon_param_t param{};
    // Turning the beacon off sends a zeroed parameter block; the type and frequency are set only
    // for on.
    if (on) {
        param.beacon_type = 2;
        param.beacon_frequency = 3;
    }
    uint8_t rsp[256] = {};
    uint32_t rspsz = sizeof rsp;
    status = xell_fcdiag_beacon_swport(ioc, on, param, rsp, &rspsz);
    if (status == XEL_STATUS_OK) {
        ixo_out_text(IXO_INFO, on ? "Link beacon turned on\n" : "Link beacon turned off\n");
    } else if (status == XEL_STATUS_FCPT_LS_RJT) {
        ixo_out_text(IXO_ERROR, "\nFailed due to a reject\n");
        // The null key makes ixo_print_ls_rjt print the codes even in JSON mode; the reject then
        // returns OK.
        ixo_print_ls_rjt(nullptr, rsp);
        return XEL_STATUS_OK;
    }
    return status;
}

using ixo_fcdiag_fn = int (*)(xell_t *, wwn_t, wwn_t, uint16_t);

int ixo_fcdiag_wwn_hdlr(char **argv, int argc, ixo_id_t *id, ixo_fcdiag_fn run)
{
    wwn_t rpwwn = 0;
    wwn_t lpwwn = 0;
    uint16_t vf_id = 0;
    // Arguments are parsed before the IOC is checked, so a bad WWN is reported even when there is
    // no IOC.
    int error = ixo_fcdiag_parse_args(argv, argc, ixo_fcdiag_first_option, &rpwwn, &lpwwn, &vf_id);
    if (error != E_CLI_NO_ERROR)
        return error;
    // Without an IOC handle the command fails before any request is made.
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    return run(id->xell, rpwwn, lpwwn, vf_id);
}

} // namespace

int ixo_fcdiag_echo_hdlr(char **argv, int argc, ixo_id_t *id)
{
    // The four WWN handlers differ only in the test they run with the parsed arguments.
    return ixo_fcdiag_wwn_hdlr(argv, argc, id, ixo_fcdiag_echo);
}

int ixo_fcdiag_ping_hdlr(char **argv, int argc, ixo_id_t *id)
{
    return ixo_fcdiag_wwn_hdlr(argv, argc, id, ixo_fcdiag_ping);
}

int ixo_fcdiag_trcrt_hdlr(char **argv, int argc, ixo_id_t *id)
{
    return ixo_fcdiag_wwn_hdlr(argv, argc, id, ixo_fcdiag_traceroute);
}

int ixo_fcdiag_scsitest_hdlr(char **argv, int argc, ixo_id_t *id)
{
    return ixo_fcdiag_wwn_hdlr(argv, argc, id, ixo_fcdiag_scsitest);
}

int ixo_fcdiag_bcn_swport_hdlr(char **argv, int argc, ixo_id_t *id)
{
    (void)argc;
    // on and off are matched case-insensitively; any other word is an incorrect command.
    bool on = strcasecmp(argv[4], "on") == 0;
    if (!on && strcasecmp(argv[4], "off") != 0)
        return E_CLI_INCORRECT_CMD;
    if (id->xell == nullptr)
        return XEL_STATUS_FAILED;
    return ixo_fcdiag_beacon_swport(id->xell, on);
}
